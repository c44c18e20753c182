import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/editor/:id": the song editor.
ScreenPage {
    objectName: "SongEditorScreen"

    /// The id of the song being edited.
    property string songId

    screenTitle: "עריכת שיר"

    ComingSoon {
        anchors.fill: parent
        heading: "עורך השירים"
        detail: "כאן תכתבו את מילות השיר והאקורדים, עם תצוגה מקדימה חיה."
    }
}
