import QtQuick
import QtQuick.Controls
import Tunevault.App

// The frame of every dialog: centred over the window, modal, a dim behind it
// that reads as "dimmed" in both themes (the dark Material dim is a light
// grey that washes the screen out), and a title that follows the text scale
// like everything else (Material's stays at 16 px, smaller than its own
// message at a large scale). Wider when the text is larger, up to the window.
Dialog {
    id: root

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440 * Math.max(1, Theme.textScale), parent ? parent.width - 48 : 440)
    modal: true

    header: Label {
        objectName: "dialogTitle"
        text: root.title
        visible: root.title.length > 0
        elide: Label.ElideRight
        padding: 24
        bottomPadding: 0
        font.pixelSize: 20 * Theme.textScale
        font.weight: Font.Medium
        color: Theme.onSurface
        horizontalAlignment: Text.AlignLeft
    }

    Overlay.modal: Rectangle {
        color: Theme.isDark ? "#99000000" : "#66000000"
    }
}
