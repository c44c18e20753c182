import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// The song's tags as a field-like box labelled "תגיות": one chip per tag in
// the song's order, or a grey "בחר תגיות..." while it has none. A tap
// anywhere on it opens the picker.
OutlinedBox {
    id: root

    required property SongEditor editor

    label: qsTr("תגיות")
    hovered: tapArea.containsMouse
    focused: picker.visible
    implicitHeight: Math.max(52, chips.implicitHeight + 24)

    MouseArea {
        id: tapArea
        objectName: "tagsSelectorArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: picker.pick()
    }

    Flow {
        id: chips
        objectName: "tagChips"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 6
        visible: root.editor.tags.count > 0

        Repeater {
            model: root.editor.tags

            TagChip {
                required property var model
                name: model.name
                tagColor: model.color
            }
        }
    }

    Label {
        objectName: "noTagsHint"
        visible: root.editor.tags.count === 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("בחר תגיות...")
        font.pixelSize: 15 * Theme.textScale
        color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.5)
        horizontalAlignment: Text.AlignLeft
    }

    TagPickerDialog {
        id: picker
        objectName: "tagPicker"
        editor: root.editor
    }
}
