import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Asks for a new version's name and, optionally, a version to copy the text
// from. "הוסף" (or Enter in the field) answers with the name trimmed and the
// source's index (-1 for "ריק"); "ביטול", Esc or a click outside answer
// nothing. Whether the name makes a version is the editor's rule.
AppDialog {
    id: root

    /// The name as typed, trimmed, and the index of the version to copy
    /// (-1: start empty).
    signal versionChosen(string name, int copyFromIndex)

    property list<string> versionNames

    function ask(names) {
        root.versionNames = names;
        nameField.text = "";
        sourceChoice.currentIndex = 0;
        root.open();
    }

    function add() {
        const name = nameField.text.trim();
        const source = sourceChoice.currentIndex - 1;
        root.close();
        root.versionChosen(name, source);
    }

    title: qsTr("הוסף גרסה")
    width: Math.min(400, parent ? parent.width - 48 : 400)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 2

        Label {
            text: qsTr("שם הגרסה")
            font.pixelSize: 12 * Theme.textScale
            color: nameField.activeFocus ? Theme.primary
                                         : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                   Theme.onSurface.b, 0.65)
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        InputField {
            id: nameField
            objectName: "versionNameField"
            Accessible.name: qsTr("שם הגרסה")
            Accessible.role: Accessible.EditableText
            placeholderText: qsTr("למשל: קל, מקורי...")
            font.pixelSize: 16 * Theme.textScale
            color: Theme.onSurface
            selectByMouse: true
            Layout.fillWidth: true
            Keys.onReturnPressed: root.add()
            Keys.onEnterPressed: root.add()
        }

        Label {
            text: qsTr("העתק מגרסה קיימת (אופציונלי)")
            font.pixelSize: 12 * Theme.textScale
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.topMargin: 14
        }
        ComboBox {
            id: sourceChoice
            objectName: "copySourceChoice"
            Accessible.name: qsTr("העתק מגרסה")
            Accessible.role: Accessible.ComboBox
            model: [qsTr("ריק")].concat(root.versionNames)
            font.pixelSize: 15 * Theme.textScale
            Layout.fillWidth: true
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
                objectName: "cancelAddVersionButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "confirmAddVersionButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("הוסף")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.add()
            }
        }
    }
}
