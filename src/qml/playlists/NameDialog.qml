import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Asks for a playlist's name: one field (focused, holding the current
// name), "ביטול" and "שמור".
//
// ask(title, initial, callback): the callback receives the text trimmed of
// surrounding white space for "שמור" (or Enter), and null for "ביטול" or
// any other way of closing. Callers treat "" as nothing to do.
AppDialog {
    id: root

    property var pendingCallback: null

    function ask(title, initial, callback) {
        root.title = title;
        field.text = initial ?? "";
        root.pendingCallback = callback ?? null;
        root.open();
    }

    function finish(answer) {
        const callback = root.pendingCallback;
        root.pendingCallback = null;
        root.close();
        if (callback)
            callback(answer);
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        field.forceActiveFocus();
        field.selectAll();
    }
    onClosed: finish(null)

    contentItem: InputField {
        id: field
        objectName: "nameField"
        Accessible.name: qsTr("שם הרשימה")
        Accessible.role: Accessible.EditableText
        placeholderText: qsTr("שם הרשימה")
        font.pixelSize: 16 * Theme.textScale
        onAccepted: root.finish(text.trim())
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
                objectName: "nameCancelButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("ביטול")
                flat: true
                onClicked: root.finish(null)
            }
            Button {
                objectName: "nameSaveButton"
                Accessible.name: text
                Accessible.role: Accessible.Button
                text: qsTr("שמור")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.finish(field.text.trim())
            }
        }
    }
}
