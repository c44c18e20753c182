import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tunevault.App
import Tunevault.Ui

// The song's versions as tabs, in their stored order; the selected tab is
// the version the raw text, the preview and the chord bar work on. No tabs
// for a song without versions. Wider than the screen, they scroll sideways.
TabBar {
    id: root

    required property SongEditor editor

    visible: count > 0
    Material.background: Theme.scaffoldBackground

    // The editor holds the choice; the bar shows it, also after its tabs
    // were made anew for other names.
    function showCurrent() {
        if (root.currentIndex !== root.editor.currentTab)
            root.setCurrentIndex(root.editor.currentTab);
    }
    onCountChanged: showCurrent()
    Connections {
        target: root.editor
        function onCurrentVersionChanged() { root.showCurrent() }
    }

    Repeater {
        model: root.editor.versionNames

        TabButton {
            required property string modelData
            required property int index
            objectName: "versionTab_" + modelData
            text: modelData
            width: Math.max(112, implicitWidth)
            font.pixelSize: 15 * Theme.textScale
            onClicked: root.editor.currentTab = index
        }
    }
}
