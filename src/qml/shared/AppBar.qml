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
    /// An image before the title; none when empty or when it cannot be
    /// loaded.
    property url titleIcon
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

        // Written left-to-right; mirroring puts the icon and the title at
        // the start edge, a Latin title like "Tunevault" too.
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.leftMargin: leadingSlot.visibleChildren.length > 0 ? 4 : 12

            Image {
                id: titleImage
                objectName: "appBarTitleIcon"
                source: root.titleIcon
                sourceSize: Qt.size(32, 32)
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                // An icon that cannot be loaded leaves no gap behind.
                visible: status === Image.Ready
            }
            Label {
                objectName: "appBarTitle"
                text: root.title
                font.pixelSize: 21 * Theme.textScale
                font.weight: Font.Medium
                color: Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
            }
        }

        Row {
            id: actionRow
            spacing: 2
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
