import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/playlists": the set lists.
ScreenPage {
    objectName: "PlaylistListScreen"

    screenTitle: "רשימות השמעה"

    ComingSoon {
        anchors.fill: parent
        heading: "רשימות השמעה"
        detail: "כאן תבנו רשימות שירים להופעה ותנגנו אותן ברצף."
    }
}
