import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The song's versions as tabs, in their stored order, then a button to add
// a version and one to delete the selected one. The selected tab is the
// version the raw text, the preview and the chord bar work on; a long press
// on a tab renames that version. Tabs wider than the row scroll sideways. A
// song without versions shows no tabs, only the buttons, so it can get one.
RowLayout {
    id: root

    required property SongEditor editor

    spacing: 0

    // The editor holds the choice; the bar shows it, also after its tabs
    // were made anew for other names.
    function showCurrent() {
        const tabs = tabsLoader.item;
        if (tabs && tabs.currentIndex !== root.editor.currentTab)
            tabs.setCurrentIndex(root.editor.currentTab);
    }

    function confirmDelete() {
        const index = root.editor.currentTab;
        const name = root.editor.currentVersion;
        deleteDialog.show(qsTr("מחיקת גרסה"), qsTr("האם למחוק את הגרסה \"") + name + "\"?", qsTr("מחק"), answer => {
            if (answer === true)
                root.editor.deleteVersion(index);
        });
    }

    Connections {
        target: root.editor
        function onCurrentVersionChanged() { root.showCurrent() }
        function onSongChanged() { tabsLoader.remake() }
    }
    Component.onCompleted: tabsLoader.remake()

    // Other names make a new tab bar. Tabs a Repeater remakes inside a
    // right-to-left bar are laid out at stale places, off the row (all of
    // them or all but one), while a bar made with its tabs lays them out
    // right; and a keystroke, which changes no name, keeps the bar.
    Loader {
        id: tabsLoader

        // The names the current bar was made for.
        property list<string> names

        function remake() {
            const fresh = root.editor.versionNames;
            if (fresh.length === names.length && fresh.every((name, at) => name === names[at]))
                return;
            active = false;
            names = fresh;
            active = names.length > 0;
            root.showCurrent();
        }

        active: false
        visible: active
        Layout.fillWidth: true

        sourceComponent: TabBar {
            objectName: "versionTabs"
            Material.background: Theme.scaffoldBackground

            Repeater {
                model: tabsLoader.names

                TabButton {
                    required property string modelData
                    required property int index
                    objectName: "versionTab_" + modelData
                    Accessible.name: modelData
                    Accessible.role: Accessible.PageTab
                    text: modelData
                    width: Math.max(112, implicitWidth)
                    font.pixelSize: 15 * Theme.textScale
                    onClicked: root.editor.currentTab = index
                    onPressAndHold: renameDialog.ask(index, modelData)
                }
            }
        }
    }

    // Keeps the buttons at the end edge while there are no tabs.
    Item {
        visible: !tabsLoader.visible
        Layout.fillWidth: true
        implicitHeight: 48
    }

    ToolIconButton {
        objectName: "addVersionButton"
        iconName: "add"
        tooltip: qsTr("הוסף גרסה")
        onClicked: addDialog.ask(root.editor.versionNames)
    }
    ToolIconButton {
        objectName: "deleteVersionButton"
        // The same bin as deleting the song, one size smaller in meaning.
        icon.source: Qt.resolvedUrl("../performance/icons/delete.svg")
        tooltip: qsTr("מחק גרסה")
        enabled: root.editor.canDeleteVersion
        opacity: enabled ? 1 : 0.38
        onClicked: root.confirmDelete()
    }

    AddVersionDialog {
        id: addDialog
        objectName: "addVersionDialog"
        onVersionChosen: (name, copyFromIndex) => root.editor.addVersion(name, copyFromIndex)
    }
    RenameVersionDialog {
        id: renameDialog
        objectName: "renameVersionDialog"
        onNameChosen: (index, name) => root.editor.renameVersion(index, name)
    }
    ConfirmationDialog {
        id: deleteDialog
        objectName: "deleteVersionDialog"
    }
}
