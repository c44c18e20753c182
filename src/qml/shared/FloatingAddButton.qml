import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tunevault.App

// The round "add" button floating at a screen's bottom end corner.
RoundButton {
    id: root

    /// Shown on hover.
    property string tooltip

    // The end edge, as floating buttons are: left in a right-to-left window.
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.margins: 24
    width: 56
    height: 56
    radius: 16
    icon.source: Qt.resolvedUrl("../icons/add.svg")
    icon.width: 26
    icon.height: 26
    icon.color: Theme.onPrimary
    Material.background: Theme.primary
    Material.elevation: 6
    Accessible.name: tooltip
    Accessible.role: Accessible.Button

    // A click answers what the tooltip said: it goes, and comes back only
    // once the pointer has left and returned.
    property bool tipDismissed: false
    onPressed: tipDismissed = true
    onHoveredChanged: if (!hovered) tipDismissed = false
    ToolTip.visible: hovered && !tipDismissed
    ToolTip.text: tooltip
    ToolTip.delay: 500
}
