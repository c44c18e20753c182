import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// One row of the settings list: a leading icon, a title with an optional
// subtitle, and trailing controls (its children). A row with `tappable`
// reacts to a tap anywhere outside its controls.
ItemDelegate {
    id: root

    /// The leading icon's name in icons/.
    property string iconName
    /// The row's title.
    property string title
    /// A line under the title; none when empty.
    property string subtitle
    /// The width of a drop-down among the trailing controls: one for every
    /// row, so the drop-downs of the screen stand in one column.
    readonly property real choiceWidth: 240 * Theme.textScale
    /// Whether a tap on the row does something (then it shows a hover).
    property bool tappable: false
    /// Trailing controls, at the end edge.
    default property alias trailing: trailingRow.data
    /// Content under the title (sliders and the like).
    property alias below: belowColumn.data

    // Read by its title; a row that does nothing itself is an entry of
    // the list, its controls are read on their own.
    Accessible.name: root.title
    Accessible.description: root.subtitle
    Accessible.role: root.tappable ? Accessible.Button : Accessible.ListItem

    hoverEnabled: tappable
    down: tappable && pressed
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    padding: 0
    leftPadding: 0
    rightPadding: 0
    Layout.fillWidth: true

    background: Rectangle {
        color: root.tappable && (root.hovered || root.down)
               ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                         root.down ? 0.10 : 0.05)
               : "transparent"
    }

    contentItem: RowLayout {
        spacing: 16

        TintedIcon {
            iconName: root.iconName
            color: Theme.primary
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 16
            Layout.leftMargin: 20
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 12

            Label {
                text: root.title
                font.pixelSize: 16 * Theme.textScale
                color: Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            Label {
                visible: root.subtitle.length > 0
                text: root.subtitle
                font.pixelSize: 13 * Theme.textScale
                color: Theme.onSurface
                opacity: 0.65
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            ColumnLayout {
                id: belowColumn
                spacing: 2
                visible: children.length > 0
                Layout.fillWidth: true
            }
        }

        RowLayout {
            id: trailingRow
            spacing: 4
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: 12
        }
    }
}
