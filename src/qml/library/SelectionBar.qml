import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The bottom bar of the library while songs are selected: one action for
// every selected song at once. The bar only says what was asked for; the
// screen holds the dialogs and carries the actions out.
ToolBar {
    id: root

    /// The widest the row of buttons grows: it lines up with the list.
    property real contentMaxWidth: width

    signal tagRequested()
    signal addToPlaylistRequested()
    signal exportRequested()
    signal songbookRequested()
    signal deleteRequested()
    signal clearRequested()

    position: ToolBar.Footer
    implicitHeight: 56
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.elevation: 4

    component BarButton: Button {
        id: button

        property string iconName
        property color tint: Theme.onSurface
        readonly property bool cramped: width < fullSize.advanceWidth + icon.width + spacing
                                                + leftPadding + rightPadding + 2

        TextMetrics {
            id: fullSize
            text: button.text
            font.family: button.font.family
            font.weight: Font.Medium
            font.pixelSize: 14 * Theme.textScale
        }

        Accessible.name: text
        Accessible.role: Accessible.Button

        flat: true
        display: AbstractButton.TextBesideIcon
        // Six to a bar: at the smallest window and a large text scale the
        // longest label only fits with less than Material's side padding.
        leftPadding: 6
        rightPadding: 6
        spacing: 6
        icon.source: Qt.resolvedUrl("../icons/" + iconName + ".svg")
        icon.width: 22
        icon.height: 22
        icon.color: tint
        Material.foreground: tint
        // A label that would not fit its sixth of a narrow bar at a large
        // text scale takes a smaller size rather than an ellipsis.
        font.pixelSize: (cramped ? 12 : 14) * Theme.textScale
        font.weight: Font.Medium
        // Hebrew labels: not the Material capitals' letter spacing.
        font.capitalization: Font.MixedCase
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
    }

    RowLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, root.contentMaxWidth)
        height: parent.height
        spacing: 0

        // In reading order, from the right.
        BarButton {
            objectName: "tagSelectionButton"
            text: qsTr("תייג")
            iconName: "label"
            onClicked: root.tagRequested()
        }
        BarButton {
            objectName: "addToPlaylistButton"
            text: qsTr("הוסף לרשימה")
            iconName: "playlist_add"
            onClicked: root.addToPlaylistRequested()
        }
        BarButton {
            objectName: "exportSelectionButton"
            text: qsTr("ייצא")
            iconName: "upload"
            onClicked: root.exportRequested()
        }
        BarButton {
            objectName: "songbookSelectionButton"
            text: qsTr("ספר שירים")
            iconName: "book"
            onClicked: root.songbookRequested()
        }
        BarButton {
            objectName: "deleteSelectionButton"
            text: qsTr("מחק")
            iconName: "bin"
            tint: Theme.error
            onClicked: root.deleteRequested()
        }
        BarButton {
            objectName: "clearSelectionBarButton"
            text: qsTr("בטל")
            iconName: "close"
            onClicked: root.clearRequested()
        }
    }
}
