import QtQuick
import QtQuick.Controls
import Tunevault.App

// The keyboard's mark: one ring around whichever control has the focus,
// shown only when the focus came from the keyboard (the control's
// visualFocus: Tab, Shift+Tab, or a dialog handing it over), in every screen
// and dialog, in both themes. Material's own focus tint is a faint wash that
// disappears on a dark surface; this ring is the theme's primary colour at
// two pixels, drawn above popups.
//
// It lives in the frame's overlay and follows its control each frame, since
// a control in a scrolling list moves without telling anyone.
Item {
    id: root

    /// The control with keyboard focus; null while the mouse is in use.
    readonly property Item target: {
        const item = root.Window.activeFocusItem;
        return item && item.visualFocus === true ? item : null;
    }

    function place() {
        if (!root.target || !root.target.visible) {
            ring.visible = false;
            return;
        }
        const at = root.target.mapToItem(root, 0, 0);
        ring.x = at.x - 3;
        ring.y = at.y - 3;
        ring.width = root.target.width + 6;
        ring.height = root.target.height + 6;
        // Round buttons get a round ring, the rest a rounded rectangle.
        ring.radius = Math.abs(root.target.width - root.target.height) < 4 ? ring.height / 2 : 8;
        ring.visible = true;
    }

    parent: Overlay.overlay
    anchors.fill: parent
    // Above every popup of the overlay.
    z: 100000

    onTargetChanged: place()

    Connections {
        target: root.Window.window
        function onAfterAnimating() {
            root.place();
        }
    }

    Rectangle {
        id: ring
        objectName: "keyboardFocusRing"
        visible: false
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        antialiasing: true
    }
}
