import QtQuick
import QtQuick.Controls
import Tunevault.App

// A menu entry of a one-of-many choice: a round mark, filled for the
// chosen entry, where a check box would say that several may be ticked.
MenuItem {
    id: root

    /// Whether this is the entry chosen now.
    property bool chosen

    checkable: true
    checked: chosen
    // A click flips `checked` on its own, which would cut it loose from
    // `chosen` (and could untick the chosen entry): tie it back.
    onToggled: checked = Qt.binding(() => root.chosen)

    indicator: Rectangle {
        objectName: "radioMark"
        x: root.mirrored ? root.width - width - root.rightPadding : root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: root.checked ? Theme.primary
                                   : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g,
                                             Theme.onSurface.b, 0.6)

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: Theme.primary
            visible: root.checked
        }
    }
}
