import QtQuick
import QtQuick.Controls
import Tunevault.App

// A round icon button with a tooltip, the one kind of button in app bars.
// A screen reader reads it by its tooltip, as a button.
ToolButton {
    id: root

    /// The icon's file name in icons/, without ".svg".
    property string iconName
    /// Shown on hover; empty for none.
    property string tooltip

    icon.source: iconName.length > 0 ? Qt.resolvedUrl("../icons/" + iconName + ".svg") : ""
    icon.width: 24
    icon.height: 24
    icon.color: Theme.onSurface
    display: AbstractButton.IconOnly
    text: tooltip

    Accessible.name: tooltip
    Accessible.role: Accessible.Button

    // A click answers what the tooltip said: it goes, and comes back only
    // once the pointer has left and returned.
    property bool tipDismissed: false
    onPressed: tipDismissed = true
    onHoveredChanged: if (!hovered) tipDismissed = false
    ToolTip.visible: hovered && !tipDismissed && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 500
}
