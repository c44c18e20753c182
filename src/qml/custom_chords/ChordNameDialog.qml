import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Asks for a custom chord's name. "שמור" (or Enter) answers with the text as
// typed; the manager trims it and ignores a blank one. "ביטול", Esc or a
// click outside answer nothing.
AppDialog {
    id: root

    signal nameChosen(string name)

    function ask(initial) {
        nameField.text = initial;
        root.open();
    }

    function save() {
        const name = nameField.text;
        root.close();
        root.nameChosen(name);
    }

    title: qsTr("שם האקורד")
    width: Math.min(360, parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        nameField.forceActiveFocus();
        nameField.selectAll();
    }

    contentItem: TextField {
        id: nameField
        objectName: "chordNameField"
        // Written left to right (Latin names): the hint and the caret start
        // at the left.
        LayoutMirroring.enabled: false
        horizontalAlignment: Text.AlignLeft
        placeholderText: qsTr("למשל: Fsus4, C/E, Am7...")
        font.pixelSize: 16 * Theme.textScale
        color: Theme.onSurface
        selectByMouse: true
        Keys.onReturnPressed: root.save()
        Keys.onEnterPressed: root.save()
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
                objectName: "cancelChordButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "saveChordButton"
                text: qsTr("שמור")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.save()
            }
        }
    }
}
