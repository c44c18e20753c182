import QtQuick
import Tunevault.App
import Tunevault.Ui

// The editing area: the current version's raw text on the start side
// (right), its live preview on the end side, equal halves with a one-pixel
// line between them. Empty for a song without versions.
Item {
    id: root

    required property SongEditor editor

    /// The raw field (tests reach it here).
    readonly property alias rawEditor: raw

    Row {
        anchors.fill: parent
        visible: root.editor.hasCurrentVersion

        RawEditor {
            id: raw
            objectName: "rawEditor"
            editor: root.editor
            width: (root.width - 1) / 2
            height: root.height
        }

        Rectangle {
            width: 1
            height: root.height
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
        }

        LivePreview {
            objectName: "livePreview"
            text: raw.text
            width: root.width - 1 - raw.width
            height: root.height
        }
    }
}
