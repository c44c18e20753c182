import QtQuick
import QtQuick.Controls
import Tunevault.App

// The frame of every dialog: centred over the window, modal, a dim behind it
// that reads as "dimmed" in both themes (the dark Material dim is a light
// grey that washes the screen out).
Dialog {
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 48 : 440)
    modal: true

    Overlay.modal: Rectangle {
        color: Theme.isDark ? "#99000000" : "#66000000"
    }
}
