import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/playlists/:id": one set list.
ScreenPage {
    objectName: "PlaylistDetailScreen"

    /// The id of the playlist shown.
    property string playlistId

    screenTitle: "רשימת השמעה"

    ComingSoon {
        anchors.fill: parent
        heading: "רשימת השמעה"
        detail: "השירים של הרשימה, בסדר שתקבעו."
    }
}
