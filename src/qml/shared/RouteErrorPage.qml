import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Shown for a path that matches no route: says so, and offers the way home.
ScreenPage {
    id: root
    objectName: "RouteErrorPage"

    /// The path that matched nothing.
    property string path

    screenTitle: qsTr("הדף לא נמצא")

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        TintedIcon {
            iconName: "search_off"
            size: 64
            opacity: 0.5
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTr("אין בתוכנה דף בכתובת הזו")
            font.pixelSize: 22 * Theme.textScale
            font.weight: Font.Medium
            color: Theme.onBackground
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Label {
            objectName: "errorPath"
            // The path is Latin text; isolate it so the bidi algorithm keeps
            // its slashes where they belong.
            text: String.fromCharCode(0x2066) + root.path + String.fromCharCode(0x2069)
            color: Theme.onBackground
            opacity: 0.6
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Button {
            objectName: "homeButton"
            text: qsTr("חזרה לספרייה")
            highlighted: true
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            onClicked: AppRouter.goHome()
        }
    }
}
