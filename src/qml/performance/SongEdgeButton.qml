import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tunevault.App

// The large previous/next button at a side edge of the stage view: a
// round, slightly tinted target with a chevron, big enough to hit without
// looking. It points outward, the way the song list moves: the next song
// toward the end of a line (left, right to left), the previous one back.
RoundButton {
    id: root

    /// The next song's button; false for the previous one.
    property bool forward: true
    property string tooltip
    // The chevron drawn: toward the reading direction's end when forward.
    readonly property string iconName: forward !== mirrored ? "chevron_right" : "chevron_left"

    focusPolicy: Qt.NoFocus
    implicitWidth: 64
    implicitHeight: 64
    flat: true
    Material.background: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.7)
    icon.source: Qt.resolvedUrl("icons/" + iconName + ".svg")
    icon.width: 40
    icon.height: 40
    icon.color: Theme.onSurface
    display: AbstractButton.IconOnly
    text: tooltip

    background: Rectangle {
        radius: width / 2
        color: root.pressed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
                            : Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b,
                                      root.hovered ? 0.9 : 0.6)
        border.width: 1
        border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
    }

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
