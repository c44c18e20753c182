import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/playlists/:id/perform": a whole set list as one continuous view.
ScreenPage {
    objectName: "SetlistPerformanceScreen"

    /// The id of the playlist performed.
    property string playlistId

    screenTitle: "הופעה"

    ComingSoon {
        anchors.fill: parent
        heading: "ניגון רשימה"
        detail: "כל שירי הרשימה ברצף אחד, עם גלילה אוטומטית."
    }
}
