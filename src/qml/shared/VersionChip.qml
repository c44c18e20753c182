import QtQuick
import QtQuick.Controls
import Tunevault.App

// One version name of a song, as an outlined label without fill, so that it
// reads apart from the coloured tags beside it.
Rectangle {
    id: root

    /// The version's name.
    property string name

    radius: 8
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.3)
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6

    Label {
        id: label
        anchors.centerIn: parent
        text: root.name
        font.pixelSize: 11 * Theme.textScale
        font.weight: Font.Medium
        color: Theme.onSurface
    }
}
