import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// Picks the song's tags: a check row per tag, ticked for the tags of the
// working selection (which starts as the song's tags), and a button that
// makes a new tag and ticks it. Only "אישור" stores the selection; closing
// any other way changes nothing (a tag made meanwhile stays made).
AppDialog {
    id: root

    required property SongEditor editor

    // Opens the picker on the song's tags.
    function pick() {
        root.editor.tagPicker.start();
        root.open();
    }

    width: Math.min(300 + leftPadding + rightPadding, parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Item {
        implicitHeight: titleRow.implicitHeight + 24

        RowLayout {
            id: titleRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 6
            spacing: 8

            Label {
                text: qsTr("בחר תגיות")
                font.pixelSize: 20 * Theme.textScale
                font.weight: Font.Medium
                color: Theme.onSurface
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            ToolIconButton {
                objectName: "newTagButton"
                iconName: "add_circle"
                tooltip: qsTr("תגית חדשה")
                icon.color: Theme.primary
                onClicked: newTag.ask()
            }
        }
    }

    contentItem: ListView {
        id: rows
        objectName: "tagPickerList"
        implicitWidth: 300
        implicitHeight: Math.min(contentHeight, 360)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.editor.tagPicker.tags

        delegate: CheckDelegate {
            id: row
            required property string tagId
            required property string name
            objectName: "tagRow_" + name
            width: ListView.view.width
            text: name
            font.pixelSize: 15 * Theme.textScale
            checked: root.editor.tagPicker.pickedTagIds.indexOf(tagId) >= 0
            onToggled: root.editor.tagPicker.setPicked(tagId, checked)
        }

        ScrollIndicator.vertical: ScrollIndicator {}

        Label {
            anchors.centerIn: parent
            visible: rows.count === 0
            text: qsTr("אין תגיות עדיין")
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
        }
    }

    footer: Item {
        implicitHeight: confirm.implicitHeight + 16

        Button {
            id: confirm
            objectName: "confirmTagsButton"
            // Written left-to-right; mirroring puts it at the dialog's end edge.
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            text: qsTr("אישור")
            flat: true
            font.weight: Font.Medium
            Material.foreground: Theme.primary
            onClicked: {
                root.editor.tagPicker.confirm();
                root.close();
            }
        }
    }

    NewTagDialog {
        id: newTag
        objectName: "newTagDialog"
        onNameChosen: name => root.editor.tagPicker.createTag(name)
    }
}
