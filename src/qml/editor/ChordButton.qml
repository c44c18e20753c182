import QtQuick
import QtQuick.Controls
import Tunevault.App

// One chord of the chord bar: the chord's name in an outlined button. It
// never takes the keyboard focus, so the raw field keeps its caret.
AbstractButton {
    id: root

    Accessible.name: text
    Accessible.role: Accessible.Button

    /// The outline: grey for the key's chords, the secondary colour for the
    /// user's own.
    property color outline: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.3)

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    implicitHeight: 34
    implicitWidth: Math.max(48, name.implicitWidth + 24)

    background: Rectangle {
        radius: 8
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                       root.pressed ? 0.18 : root.hovered ? 0.08 : 0)
        border.width: 1
        border.color: root.outline
    }

    contentItem: Label {
        id: name
        text: root.text
        font.pixelSize: 13 * Theme.textScale
        font.weight: Font.Medium
        color: Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
