import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The home screen ("/"). The song list, search, filters and selection
// arrive with the library; the app bar already leads everywhere else.
ScreenPage {
    id: root
    objectName: "LibraryScreen"

    screenTitle: "Tunevault"
    showBack: false

    actions: [
        ToolIconButton {
            objectName: "playlistsButton"
            iconName: "playlists"
            tooltip: "רשימות ניגון"
            onClicked: AppRouter.push("/playlists")
        },
        ThemeToggle {},
        ToolIconButton {
            objectName: "settingsButton"
            iconName: "settings"
            tooltip: "הגדרות"
            onClicked: AppRouter.push("/settings")
        },
        ToolIconButton {
            objectName: "fullScreenButton"
            iconName: WindowControl.fullScreen ? "fullscreen_exit" : "fullscreen"
            tooltip: "מסך מלא (F11)"
            onClicked: WindowControl.onF11Pressed()
        },
        ToolIconButton {
            objectName: "exitButton"
            iconName: "exit"
            tooltip: "יציאה (Ctrl+Q)"
            onClicked: root.ApplicationWindow.window.confirmAndExit()
        }
    ]

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 460)
        spacing: 16

        TintedIcon {
            iconName: "music_note"
            size: 64
            opacity: 0.45
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: "ספריית השירים שלך"
            font.pixelSize: 24 * Theme.textScale
            font.weight: Font.Medium
            color: Theme.onBackground
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Label {
            text: "כאן יופיעו השירים שלך, עם חיפוש, תגיות ומיון."
            wrapMode: Text.Wrap
            color: Theme.onBackground
            opacity: 0.6
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
