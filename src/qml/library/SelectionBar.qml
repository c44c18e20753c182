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

        flat: true
        display: AbstractButton.TextBesideIcon
        icon.source: Qt.resolvedUrl("../icons/" + iconName + ".svg")
        icon.width: 22
        icon.height: 22
        icon.color: tint
        Material.foreground: tint
        font.pixelSize: 14 * Theme.textScale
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
            text: "תייג"
            iconName: "label"
            onClicked: root.tagRequested()
        }
        BarButton {
            objectName: "addToPlaylistButton"
            text: "הוסף לרשימה"
            iconName: "playlist_add"
            onClicked: root.addToPlaylistRequested()
        }
        BarButton {
            objectName: "exportSelectionButton"
            text: "ייצא"
            iconName: "upload"
            onClicked: root.exportRequested()
        }
        BarButton {
            objectName: "deleteSelectionButton"
            text: "מחק"
            iconName: "bin"
            tint: Theme.error
            onClicked: root.deleteRequested()
        }
        BarButton {
            objectName: "clearSelectionBarButton"
            text: "בטל"
            iconName: "close"
            onClicked: root.clearRequested()
        }
    }
}
