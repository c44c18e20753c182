import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// A titled group of the template's fields, in a card. The title row folds
// the group away, so the long list of fields stays short to scroll.
Pane {
    id: root

    /// The group's title.
    property string title
    /// The leading icon's name in icons/.
    property string iconName
    /// Whether the fields are shown.
    property bool expanded: true
    /// The fields (the group's children).
    default property alias fields: body.data

    Layout.fillWidth: true
    padding: 0
    Material.elevation: 1
    Material.background: Theme.surface

    ColumnLayout {
        width: parent.width
        spacing: 0

        ItemDelegate {
            objectName: "groupHeader"
            Accessible.name: root.title
            Accessible.role: Accessible.Button
            Layout.fillWidth: true
            onClicked: root.expanded = !root.expanded
            contentItem: RowLayout {
                spacing: 12
                TintedIcon {
                    iconName: root.iconName
                    size: 22
                    color: Theme.primary
                }
                Label {
                    text: root.title
                    font.pixelSize: 16 * Theme.textScale
                    font.weight: Font.Medium
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
                TintedIcon {
                    // Toward the reading direction's end, and down once open.
                    iconName: Language.rightToLeft ? "chevron_left" : "chevron_right"
                    size: 20
                    color: Theme.onSurface
                    opacity: 0.6
                    rotation: root.expanded ? (Language.rightToLeft ? -90 : 90) : 0
                    Behavior on rotation { NumberAnimation { duration: 120 } }
                }
            }
        }

        ColumnLayout {
            id: body
            visible: root.expanded
            spacing: 4
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
        }
    }
}
