import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// A short message at the bottom of the window that goes away by itself.
// A new message replaces the one shown. With an action, a text button at
// its end offers it (and closes the bar when pressed).
Popup {
    id: root

    /// How long a message stays, in milliseconds.
    property int duration: 4000
    property string message
    /// A refusal or failure: shown on the theme's error colour.
    property bool error: false
    /// The action's button text; none while empty.
    property string actionText
    /// The gap below the bar: more where a screen has a strip of its own
    /// along the bottom that must stay usable.
    property real bottomGap: 24

    signal actionTriggered()

    function show(message) {
        root.message = message;
        hideTimer.restart();
        root.open();
    }

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - root.bottomGap : 0
    width: Math.min(560, parent ? parent.width - 32 : 560)
    padding: 14
    leftPadding: 20
    rightPadding: 20
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 6
        // The inverse of the surface, as snack bars are in both themes.
        color: root.error ? Theme.error : Theme.isDark ? "#E6E1E5" : "#323232"
    }

    contentItem: RowLayout {
        spacing: 12

        Label {
            objectName: "snackBarText"
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.Wrap
            color: root.error ? Theme.onError : Theme.isDark ? "#1C1B1F" : "#F4EFF4"
            font.pixelSize: 14 * Theme.textScale
        }

        // On the inverse surface the primary colour reads as the inverse
        // primary of both themes.
        Button {
            objectName: "snackBarAction"
            visible: root.actionText.length > 0
            flat: true
            focusPolicy: Qt.NoFocus
            text: root.actionText
            font.pixelSize: 14 * Theme.textScale
            font.weight: Font.Medium
            Material.foreground: root.error ? Theme.onError : Theme.isDark ? "#6750A4" : "#D0BCFF"
            onClicked: {
                root.close();
                root.actionTriggered();
            }
        }
    }

    Timer {
        id: hideTimer
        interval: root.duration
        onTriggered: root.close()
    }
}
