import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "הוסף לרשימת ניגון": adds the library's selected songs to a playlist the
// user picks. openAddToPlaylist(ids) starts it: with nothing selected it
// does nothing, with no playlist the snack bar says to create one first;
// otherwise it lists the playlists, and a tap adds the songs the playlist
// lacks and reports how many were added. The rules are Playlists'.
AppDialog {
    id: root

    /// The ids being added, in the selection's order.
    property var songIds: []

    function openAddToPlaylist(ids) {
        if (!Playlists.prepareAddToPlaylist(ids))
            return;
        root.songIds = ids;
        root.open();
    }

    title: qsTr("הוסף לרשימת ניגון")
    width: Math.min(360, parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: ListView {
        objectName: "addToPlaylistList"
        implicitWidth: 300
        implicitHeight: Math.min(360, contentHeight)
        clip: true
        model: Playlists.model
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: ItemDelegate {
            id: row
            required property string playlistId
            required property string name
            required property int songCount

            objectName: "addToPlaylist_" + playlistId
            width: ListView.view.width
            onClicked: {
                const ids = root.songIds;
                root.close();
                Playlists.addToPlaylist(row.playlistId, ids);
            }

            contentItem: RowLayout {
                spacing: 14
                TintedIcon {
                    iconName: "playlists"
                    color: Theme.primary
                    Layout.alignment: Qt.AlignVCenter
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Label {
                        text: row.name
                        font.pixelSize: 15 * Theme.textScale
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    Label {
                        text: HebrewCount.form(row.songCount, qsTr("שיר אחד"), qsTr("%1 שירים"),
                                               qsTr("אין שירים"))
                        font.pixelSize: 12 * Theme.textScale
                        color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: cancel.implicitHeight + 16

        Button {
            id: cancel
            objectName: "addToPlaylistCancelButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            text: qsTr("ביטול")
            flat: true
            onClicked: root.close()
        }
    }
}
