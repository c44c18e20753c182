import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Asks for the name of a font installed on the computer. Only "הוסף"
// answers, with the name trimmed; Enter in the field does nothing.
AppDialog {
    id: root

    signal fontNamed(string name)

    function ask() {
        nameField.text = "";
        root.open();
    }

    title: qsTr("הוסף פונט מותאם")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 4

        Label {
            text: qsTr("שם הפונט")
            font.pixelSize: 12 * Theme.textScale
            color: nameField.activeFocus ? Theme.primary
                                         : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                   Theme.onSurface.b, 0.65)
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        TextField {
            id: nameField
            objectName: "fontNameField"
            // Written left to right (Latin names): the hint and the caret start
            // at the left.
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
            placeholderText: qsTr("למשל: Rubik, Assistant...")
            font.pixelSize: 16 * Theme.textScale
            color: Theme.onSurface
            selectByMouse: true
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("הכנס שם מדויק של פונט המותקן במחשב.")
            font.pixelSize: 12 * Theme.textScale
            color: Theme.onSurface
            opacity: 0.55
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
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
                objectName: "cancelFontButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "confirmFontButton"
                text: qsTr("הוסף")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: {
                    const name = nameField.text.trim();
                    root.close();
                    root.fontNamed(name);
                }
            }
        }
    }
}
