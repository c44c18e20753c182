import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Asks for a new tag's name. "צור" (or Enter) answers with the name as
// typed; "ביטול", Esc or a click outside answer nothing. Whether the name
// makes a tag is the editor's rule, not the dialog's.
AppDialog {
    id: root

    /// The name as typed.
    signal nameChosen(string name)

    function ask() {
        nameField.text = "";
        root.open();
    }

    function create() {
        const name = nameField.text;
        root.close();
        root.nameChosen(name);
    }

    title: qsTr("תגית חדשה")
    width: Math.min(360, parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 2

        Label {
            text: qsTr("שם התגית")
            font.pixelSize: 12 * Theme.textScale
            color: nameField.activeFocus ? Theme.primary
                                         : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                   Theme.onSurface.b, 0.65)
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        InputField {
            id: nameField
            objectName: "newTagName"
            font.pixelSize: 16 * Theme.textScale
            color: Theme.onSurface
            selectByMouse: true
            Layout.fillWidth: true
            Keys.onReturnPressed: root.create()
            Keys.onEnterPressed: root.create()
        }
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
                objectName: "cancelNewTagButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "createTagButton"
                text: qsTr("צור")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.create()
            }
        }
    }
}
