import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// One playlist in the list: an icon, the name, "{n} שירים", and a menu
// with rename and delete. A tap opens the playlist.
ItemDelegate {
    id: root

    Accessible.name: name
    Accessible.role: Accessible.Button

    required property string playlistId
    required property string name
    required property int songCount

    signal renameRequested()
    signal deleteRequested()

    implicitHeight: 72
    onClicked: AppRouter.openPlaylist(root.playlistId)

    background: Rectangle {
        radius: 12
        color: root.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)
                            : Theme.surface
        border.width: 1
        border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                              Theme.isDark ? 0.10 : 0.12)
    }

    contentItem: RowLayout {
        spacing: 16

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
            Layout.alignment: Qt.AlignVCenter

            TintedIcon {
                anchors.centerIn: parent
                iconName: "playlists"
                color: Theme.primary
            }
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Label {
                objectName: "playlistName"
                text: root.name
                font.pixelSize: 17 * Theme.textScale
                font.weight: Font.Medium
                color: Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            Label {
                objectName: "playlistSongCount"
                text: HebrewCount.form(root.songCount, qsTr("שיר אחד"), qsTr("%1 שירים"),
                                       qsTr("אין שירים"))
                font.pixelSize: 13 * Theme.textScale
                color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
        }

        ToolIconButton {
            id: menuButton
            objectName: "playlistMenuButton"
            Accessible.name: qsTr("פעולות לרשימה")
            Accessible.role: Accessible.ButtonMenu
            iconName: "more_vert"
            Layout.alignment: Qt.AlignVCenter
            onClicked: menu.open()

            Menu {
                id: menu
                objectName: "playlistMenu"
                y: menuButton.height

                MenuItem {
                    objectName: "renameItem"
                    text: qsTr("שנה שם")
                    onTriggered: root.renameRequested()
                }
                MenuItem {
                    objectName: "deleteItem"
                    text: qsTr("מחק")
                    onTriggered: root.deleteRequested()
                }
            }
        }
    }
}
