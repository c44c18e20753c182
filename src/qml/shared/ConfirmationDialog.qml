import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// The shared yes/no question asked before anything destructive.
//
// show(title, message, confirmText, callback) opens it; the callback (and
// the answered signal) receive true for the confirm button, false for
// "ביטול", and null when the dialog was dismissed (a click outside, Esc).
// Callers treat anything but true as "no". The confirm button holds the
// initial focus, so Enter or Space confirms at once.
AppDialog {
    id: root

    /// The body text.
    property string message
    /// The label of the confirming button.
    property string confirmText

    signal answered(var answer)

    property var pendingCallback: null
    property bool hasAnswered: true

    function show(title, message, confirmText, callback) {
        root.title = title;
        root.message = message;
        root.confirmText = confirmText;
        root.pendingCallback = callback ?? null;
        root.hasAnswered = false;
        root.open();
    }

    function finish(answer) {
        if (root.hasAnswered)
            return;
        root.hasAnswered = true;
        const callback = root.pendingCallback;
        root.pendingCallback = null;
        root.close();
        root.answered(answer);
        if (callback)
            callback(answer);
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: confirmButton.forceActiveFocus()
    onClosed: finish(null)

    contentItem: Label {
        text: root.message
        wrapMode: Text.Wrap
        color: Theme.onSurface
        opacity: 0.8
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons
            // Written left-to-right; mirroring puts the buttons at the
            // dialog's end edge with "ביטול" first in reading order.
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Button {
                id: cancelButton
                objectName: "cancelButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("ביטול")
                flat: true
                onClicked: root.finish(false)
            }
            Button {
                id: confirmButton
                objectName: "confirmButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: root.confirmText
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.error
                Keys.onReturnPressed: root.finish(true)
                Keys.onEnterPressed: root.finish(true)
                onClicked: root.finish(true)
            }
        }
    }
}
