import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// A tag in the filter strip: outlined while it does not filter, filled with
// a light tint of the primary colour and a check while it does.
AbstractButton {
    id: root

    Accessible.name: label
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected

    /// The tag's name.
    property string label
    /// This tag filters the list.
    property bool selected: false

    readonly property color tint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)

    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: root.selected ? root.tint
                             : root.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                                      Theme.onSurface.b, 0.06)
                                            : "transparent"
        border.width: root.selected ? 0 : 1
        border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.3)
    }

    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 6

            TintedIcon {
                visible: root.selected
                iconName: "check"
                size: 16
                color: Theme.primary
            }
            Label {
                text: root.label
                font.pixelSize: 13 * Theme.textScale
                font.weight: Font.Medium
                color: root.selected ? Theme.primary : Theme.onSurface
            }
        }
    }
}
