import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tunevault.App

// The frame around every screen: theme, right-to-left layout, text scale,
// the window keys (Esc, F11, Ctrl+Q), Backspace as "back", and the page
// stack, which mirrors AppRouter.
ApplicationWindow {
    id: root

    // Shown by WindowControl once start-up reaches the window step.
    visible: false
    width: 1280
    height: 800
    minimumWidth: 720
    minimumHeight: 480
    title: "Tunevault"
    color: Theme.scaffoldBackground

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Material.theme: Theme.materialDark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.foreground: Theme.onBackground
    Material.background: Theme.surface

    font.family: Theme.fontFamily
    font.pixelSize: 15 * Theme.textScale

    // Asks, then closes the store and ends the program. `done` (optional)
    // receives whether the program is ending.
    function confirmAndExit(done) {
        exitDialog.show("יציאה", "האם לצאת מהתוכנה?", "יציאה", answer => {
            const exiting = answer === true && WindowControl.exitApplication();
            if (done)
                done(exiting);
        });
    }

    function componentFor(screen) {
        switch (screen) {
        case "LibraryScreen": return libraryScreen;
        case "SongEditorScreen": return songEditorScreen;
        case "PerformanceScreen": return performanceScreen;
        case "PlaylistListScreen": return playlistListScreen;
        case "PlaylistDetailScreen": return playlistDetailScreen;
        case "SetlistPerformanceScreen": return setlistPerformanceScreen;
        case "SettingsScreen": return settingsScreen;
        case "TagManagementScreen": return tagManagementScreen;
        case "CustomChordsScreen": return customChordsScreen;
        case "ShortcutsSettingsScreen": return shortcutsSettingsScreen;
        case "SongbookScreen": return songbookScreen;
        default: return routeErrorPage;
        }
    }

    // The parameters each screen is built with; see AppRouter for the map.
    function propertiesFor(page) {
        switch (page.screen) {
        case "SongEditorScreen":
            return { songId: page.id, isNewSong: page.isNewSong };
        case "PerformanceScreen":
            return {
                songId: page.id,
                hasSongList: page.hasSongList,
                songIds: page.songIds,
                currentIndex: page.currentIndex,
                isShuffleMode: page.isShuffleMode,
                autoStart: page.autoStart,
                startVersion: page.startVersion,
                startTransposition: page.startTransposition
            };
        case "PlaylistDetailScreen":
        case "SetlistPerformanceScreen":
            return { playlistId: page.id };
        case "SongbookScreen":
            return { songIds: page.songIds, playlistId: page.playlistId };
        case "RouteErrorPage":
            return { path: page.path };
        default:
            return {};
        }
    }

    // Above every screen, and only while the data folder is gone.
    header: StorageLostBanner {}

    WindowKeyBindings {
        id: windowKeys
        anchors.fill: parent

        onEscapePressed: WindowControl.onEscPressed()
        onFullScreenToggled: WindowControl.onF11Pressed()
        onQuitRequested: root.confirmAndExit()

        GlobalKeyboardHandler {
            anchors.fill: parent
            router: AppRouter

            StackView {
                id: stack
                objectName: "pageStack"
                anchors.fill: parent
                focus: true

                Component.onCompleted: {
                    const page = AppRouter.currentPage;
                    push(root.componentFor(page.screen), root.propertiesFor(page), StackView.Immediate);
                }
                // Keys go to the screen on top, then bubble out through
                // Backspace handling to the window keys.
                onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()
            }
        }
    }

    Connections {
        target: AppRouter

        function onPagePushed(page) {
            stack.push(root.componentFor(page.screen), root.propertiesFor(page));
        }
        function onPageReplaced(page) {
            stack.replace(root.componentFor(page.screen), root.propertiesFor(page));
        }
        function onPagePopped() {
            stack.pop();
        }
        function onStackReset(page) {
            stack.replace(null, root.componentFor(page.screen), root.propertiesFor(page));
        }
    }

    ConfirmationDialog {
        id: exitDialog
        objectName: "exitDialog"
    }

    // Every failure the user must hear of arrives here, from whichever
    // action caused it; so does every deletion of songs, with the undo
    // offered for as long as the bar shows.
    SnackBar {
        id: snackBar
        objectName: "messageSnackBar"
        onActionTriggered: SongDeletionUndo.undo()
        onActionWithdrawn: SongDeletionUndo.forget()
    }

    // Where the keyboard is, in every screen and dialog.
    KeyboardFocusRing {}

    Connections {
        target: UserMessages
        function onReported(message) { snackBar.show(message) }
    }

    Connections {
        target: SongDeletionUndo
        function onDeleted(message) { snackBar.show(message, "בטל") }
    }

    Component { id: libraryScreen; LibraryScreen {} }
    Component { id: songEditorScreen; SongEditorScreen {} }
    Component { id: performanceScreen; PerformanceScreen {} }
    Component { id: playlistListScreen; PlaylistListScreen {} }
    Component { id: playlistDetailScreen; PlaylistDetailScreen {} }
    Component { id: setlistPerformanceScreen; SetlistPerformanceScreen {} }
    Component { id: settingsScreen; SettingsScreen {} }
    Component { id: tagManagementScreen; TagManagementScreen {} }
    Component { id: customChordsScreen; CustomChordsScreen {} }
    Component { id: shortcutsSettingsScreen; ShortcutsSettingsScreen {} }
    Component { id: songbookScreen; SongbookScreen {} }
    Component { id: routeErrorPage; RouteErrorPage {} }
}
