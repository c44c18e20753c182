import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "סולם והערה": a song's key in this set, in semitones from the key it is
// written in (the singer's key), and a short note for the stage. "שמור"
// hands both to the callback; "ביטול" or any other way out changes nothing.
//
// edit(title, steps, note, labelFor, callback): labelFor(steps) says what a
// key reads as ("" for as written); callback(steps, note).
AppDialog {
    id: root

    property int steps: 0
    property var labelFor: null
    property var pendingCallback: null
    readonly property int maxSteps: 11

    function edit(songTitle, steps, note, labelFor, callback) {
        root.title = qsTr("סולם והערה: %1").arg(songTitle);
        root.steps = steps;
        root.labelFor = labelFor;
        noteField.text = note;
        root.pendingCallback = callback ?? null;
        root.open();
    }

    function finish(save) {
        const callback = root.pendingCallback;
        root.pendingCallback = null;
        root.close();
        if (save && callback)
            callback(root.steps, noteField.text.trim());
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: noteField.forceActiveFocus()
    onClosed: finish(false)

    contentItem: ColumnLayout {
        spacing: 16

        RowLayout {
            spacing: 12
            Layout.fillWidth: true

            Label {
                text: qsTr("סולם ברשימה")
                font.pixelSize: 15 * Theme.textScale
                color: Theme.onSurface
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }
            RoundButton {
                objectName: "keyDownButton"
                text: "−"
                flat: true
                enabled: root.steps > -root.maxSteps
                font.pixelSize: 20 * Theme.textScale
                onClicked: root.steps -= 1
            }
            Label {
                objectName: "keyStepsLabel"
                readonly property string keyName: root.labelFor ? root.labelFor(root.steps) : ""
                text: root.steps === 0
                      ? qsTr("כמו שנכתב")
                      : (root.steps > 0 ? "+" : "") + root.steps
                        + (keyName.length > 0 && !keyName.startsWith("+") && !keyName.startsWith("-")
                           ? " (" + String.fromCharCode(0x2066) + keyName + String.fromCharCode(0x2069) + ")" : "")
                font.pixelSize: 16 * Theme.textScale
                font.weight: Font.Bold
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                Layout.preferredWidth: 120 * Theme.textScale
            }
            RoundButton {
                objectName: "keyUpButton"
                text: "+"
                flat: true
                enabled: root.steps < root.maxSteps
                font.pixelSize: 20 * Theme.textScale
                onClicked: root.steps += 1
            }
        }

        InputField {
            id: noteField
            objectName: "noteField"
            placeholderText: qsTr("הערה (קאפו 2, מתחילים בפזמון)")
            maximumLength: 200
            font.pixelSize: 16 * Theme.textScale
            Layout.fillWidth: true
            onAccepted: root.finish(true)
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Button {
                objectName: "keyCancelButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.finish(false)
            }
            Button {
                objectName: "keySaveButton"
                text: qsTr("שמור")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.finish(true)
            }
        }
    }
}
