import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// A short message at the bottom of the window that goes away by itself,
// with at most one action beside it ("בטל"). A new message replaces the one
// shown; an action that goes unused, because the bar timed out or another
// message took its place, is withdrawn.
Popup {
    id: root

    /// How long a message stays, in milliseconds.
    property int duration: 4000
    /// How long a message with an action stays: long enough to reach it.
    property int actionDuration: 8000
    property string message
    /// A refusal or failure: shown on the theme's error colour.
    property bool error: false
    /// The action's button text; none while empty. Set by show().
    property string actionText
    /// The gap below the bar: more where a screen has a strip of its own
    /// along the bottom that must stay usable.
    property real bottomGap: 24

    /// The action was pressed; the bar closes.
    signal actionTriggered()
    /// The action can no longer be pressed.
    signal actionWithdrawn()

    function show(message, actionText) {
        withdrawAction();
        root.message = message;
        root.actionText = actionText || "";
        hideTimer.interval = root.actionText !== "" ? root.actionDuration : root.duration;
        hideTimer.restart();
        root.open();
    }

    function withdrawAction() {
        if (root.actionText === "")
            return;
        root.actionText = "";
        root.actionWithdrawn();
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

    onClosed: withdrawAction()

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

        Button {
            objectName: "snackBarAction"
            visible: root.actionText !== ""
            flat: true
            text: root.actionText
            focusPolicy: Qt.NoFocus
            // The inverse primary, readable on the bar in both themes.
            Material.foreground: root.error ? Theme.onError : Theme.isDark ? "#6750A4" : "#D0BCFF"
            font.pixelSize: 14 * Theme.textScale
            font.bold: true
            onClicked: {
                // Taken first, so closing does not withdraw it.
                root.actionText = "";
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
