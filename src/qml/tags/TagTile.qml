import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// One tag of the management list: its colour, its name, edit and delete.
ItemDelegate {
    id: root

    Accessible.name: name
    Accessible.role: Accessible.Button

    required property string tagId
    required property string name
    /// The stored colour text, "" for none.
    required property string tagColor

    signal editRequested()
    signal deleteRequested()

    readonly property bool hasColor: TagColors.hasColor(tagColor)

    hoverEnabled: false
    focusPolicy: Qt.NoFocus
    background: null

    contentItem: RowLayout {
        spacing: 16

        Rectangle {
            objectName: "tagColorSquare"
            implicitWidth: 32
            implicitHeight: 32
            radius: 8
            color: root.hasColor ? TagColors.chipFill(root.tagColor, Theme.primary)
                                 : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.2)
            border.width: 1
            border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.3)
            Layout.leftMargin: 8

            TintedIcon {
                visible: !root.hasColor
                anchors.centerIn: parent
                iconName: "label"
                size: 18
                color: Theme.primary
            }
        }
        Label {
            text: root.name
            font.pixelSize: 16 * Theme.textScale
            color: Theme.onSurface
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        ToolIconButton {
            objectName: "editTagButton"
            iconName: "edit"
            tooltip: qsTr("ערוך")
            onClicked: root.editRequested()
        }
        ToolIconButton {
            objectName: "deleteTagButton"
            iconName: "delete"
            tooltip: qsTr("מחק")
            icon.color: Theme.error
            onClicked: root.deleteRequested()
        }
    }
}
