import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App

// The bar at the top of a screen: an optional leading item (a back button),
// the title, and the screen's actions at the end edge.
ToolBar {
    id: root

    /// The title text.
    property string title
    /// Shown at the start edge, before the title (usually a back button).
    property alias leading: leadingSlot.data
    /// The action buttons, in order from the start of the action area.
    default property alias actions: actionRow.data

    // The Material ToolBar turns grey in the dark theme; the bar keeps the
    // surface colour of the theme in both.
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.elevation: 2
    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        Row {
            id: leadingSlot
            Layout.alignment: Qt.AlignVCenter
        }

        Label {
            objectName: "appBarTitle"
            text: root.title
            font.pixelSize: 21 * Theme.textScale
            font.weight: Font.Medium
            color: Theme.onSurface
            elide: Text.ElideRight
            // Written for left-to-right; mirroring puts a Latin title like
            // "Tunevault" at the start edge too, not beside the actions.
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.leftMargin: leadingSlot.children.length > 0 ? 4 : 12
        }

        Row {
            id: actionRow
            spacing: 2
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
