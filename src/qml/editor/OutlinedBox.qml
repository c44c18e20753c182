import QtQuick
import QtQuick.Controls
import Tunevault.App

// The outline of the editor's fields: a rounded frame with its label set
// into the top edge at the start side, in the primary colour while the
// field inside has the focus. The field goes inside as the child.
Item {
    id: root

    /// The label on the frame; none when empty.
    property string label
    /// Whether the label sits on the frame (otherwise the field shows its
    /// own hint in its place).
    property bool labelShown: label.length > 0
    /// The field inside has the keyboard focus.
    property bool focused: false
    property bool hovered: false
    /// What lies behind the box: the label's cut-out in the frame.
    property color backdrop: Theme.scaffoldBackground
    /// The field.
    default property alias content: slot.data

    readonly property color outline: root.focused
                                     ? Theme.primary
                                     : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b,
                                               root.hovered ? 0.6 : 0.3)

    implicitHeight: 52

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 6
        color: "transparent"
        border.width: root.focused ? 2 : 1
        border.color: root.outline
    }

    Item {
        id: slot
        anchors.fill: parent
    }

    // The label's cut-out hides the frame's line behind the text.
    Rectangle {
        visible: root.labelShown
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: frame.top
        width: labelText.implicitWidth + 8
        height: labelText.implicitHeight
        color: root.backdrop

        Label {
            id: labelText
            anchors.centerIn: parent
            text: root.label
            font.pixelSize: 12 * Theme.textScale
            color: root.focused ? Theme.primary
                                : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.65)
        }
    }
}
