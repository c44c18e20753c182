import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The bottom bar of the library while songs are selected. The bulk actions
// join it with the playlists; for now it leaves selection mode.
ToolBar {
    id: root

    signal clearRequested()

    position: ToolBar.Footer
    implicitHeight: 56
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.elevation: 4

    RowLayout {
        anchors.fill: parent

        Button {
            objectName: "clearSelectionBarButton"
            text: "בטל"
            flat: true
            icon.source: Qt.resolvedUrl("../icons/close.svg")
            icon.color: Theme.onSurface
            font.pixelSize: 13 * Theme.textScale
            Layout.fillWidth: true
            Layout.fillHeight: true
            onClicked: root.clearRequested()
        }
    }
}
