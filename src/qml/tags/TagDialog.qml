import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// A tag's name and colour, new or being edited. "שמור" answers through
// `saveRequested`; the screen's manager says whether the name is accepted
// (a blank one keeps the dialog open). "ביטול", Esc or a click outside
// answer nothing.
AppDialog {
    id: root

    /// The id of the tag being edited; "" for a new tag.
    property string tagId
    /// The colour chosen: a palette text, or "" for none.
    property string chosenColor
    /// The colours offered, in order.
    property var palette: []

    /// Saves; returns whether the name was accepted.
    property var save: (tagId, name, color) => true

    function showFor(tagId, name, color) {
        root.tagId = tagId;
        root.title = tagId.length > 0 ? qsTr("ערוך תגית") : qsTr("תגית חדשה");
        nameField.text = name;
        root.chosenColor = color;
        root.open();
    }

    function trySave() {
        if (root.save(root.tagId, nameField.text, root.chosenColor))
            root.close();
    }

    width: Math.min(420, parent ? parent.width - 48 : 420)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 4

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
            objectName: "tagNameField"
            font.pixelSize: 16 * Theme.textScale
            color: Theme.onSurface
            selectByMouse: true
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("צבע (אופציונלי):")
            font.pixelSize: 13 * Theme.textScale
            color: Theme.onSurface
            opacity: 0.8
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.topMargin: 12
        }
        Flow {
            spacing: 10
            Layout.fillWidth: true
            Layout.topMargin: 4

            // No colour: a grey prohibition sign, ringed in the primary
            // colour while no colour is chosen.
            AbstractButton {
                objectName: "noColorSwatch"
                width: 36
                height: 36
                onClicked: root.chosenColor = ""
                background: Rectangle {
                    radius: width / 2
                    color: "transparent"
                    border.width: root.chosenColor === "" ? 3 : 1
                    border.color: root.chosenColor === "" ? Theme.primary : "#9E9E9E"
                }
                contentItem: Item {
                    TintedIcon {
                        anchors.centerIn: parent
                        iconName: "block"
                        size: 20
                        color: "#9E9E9E"
                    }
                }
            }

            Repeater {
                model: root.palette

                AbstractButton {
                    required property string modelData
                    objectName: "swatch" + modelData
                    width: 36
                    height: 36
                    onClicked: root.chosenColor = modelData
                    background: Rectangle {
                        radius: width / 2
                        color: modelData
                    }
                    // The chosen colour: a thick ring in the text colour, a
                    // gap of the dialog's surface between it and the swatch.
                    Rectangle {
                        visible: root.chosenColor === parent.modelData
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: width / 2
                        color: "transparent"
                        border.width: 3
                        border.color: Theme.onSurface
                    }
                }
            }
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
                objectName: "cancelTagButton"
                text: qsTr("ביטול")
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "saveTagButton"
                text: qsTr("שמור")
                flat: true
                font.weight: Font.Bold
                Material.foreground: Theme.primary
                onClicked: root.trySave()
            }
        }
    }
}
