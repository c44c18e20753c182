import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Asks for a version's new name, starting from the current one. "שמור" (or
// Enter) answers with the version's index and the name trimmed; "ביטול",
// Esc or a click outside answer nothing.
AppDialog {
    id: root

    signal nameChosen(int index, string name)

    property int versionIndex: -1

    function ask(index, name) {
        root.versionIndex = index;
        nameField.text = name;
        root.open();
    }

    function save() {
        const name = nameField.text.trim();
        root.close();
        root.nameChosen(root.versionIndex, name);
    }

    title: qsTr("שנה שם גרסה")
    width: Math.min(360, parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: {
        nameField.forceActiveFocus();
        nameField.selectAll();
    }

    contentItem: InputField {
        id: nameField
        objectName: "renameVersionField"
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
                objectName: "cancelRenameVersionButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "saveVersionNameButton"
                text: qsTr("שמור")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.save()
            }
        }
    }
}
