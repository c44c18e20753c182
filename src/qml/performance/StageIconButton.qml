import QtQuick
import QtQuick.Controls
import Tunevault.App

// A round icon button of the stage view, icons from performance/icons. It
// never takes the keyboard focus: Space, the arrows and Page Up/Down must
// keep reaching the page after a click (a focused button would eat Space).
ToolButton {
    id: root

    /// The icon's file name in performance/icons, without ".svg".
    property string iconName
    /// Any other icon file.
    property url iconSource: iconName.length > 0 ? Qt.resolvedUrl("icons/" + iconName + ".svg") : ""
    /// Shown on hover; empty for none.
    property string tooltip
    property int iconSize: 24
    property color iconColor: Theme.onSurface

    focusPolicy: Qt.NoFocus
    icon.source: iconSource
    icon.width: iconSize
    icon.height: iconSize
    icon.color: iconColor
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
