import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tunevault.App

// The frame around every screen: theme, the interface language's layout
// direction, text scale, the window keys (Esc, F11, Ctrl+Q), Backspace as
// "back", and the page stack, which mirrors AppRouter.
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

    // Hebrew mirrors the whole frame to right to left; English does not.
    // Chord sheets lay each line out by its own direction either way.
    LayoutMirroring.enabled: Language.rightToLeft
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
        exitDialog.show(qsTr("יציאה"), qsTr("האם לצאת מהתוכנה?"), qsTr("יציאה"), answer => {
            const exiting = answer === true && WindowControl.exitApplication();
            if (done)
                done(exiting);
        });
    }

    // A page's screen, from the file and parameters the router's table
    // gives for it.
    function screenOf(page) {
        return Qt.resolvedUrl(page.source);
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
                    push(root.screenOf(page), page.properties, StackView.Immediate);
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
            stack.push(root.screenOf(page), page.properties);
        }
        function onPageReplaced(page) {
            stack.replace(root.screenOf(page), page.properties);
        }
        function onPagePopped() {
            stack.pop();
        }
        function onStackReset(page) {
            stack.replace(null, root.screenOf(page), page.properties);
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

    // Song files opened with Tunevault from outside are offered by the
    // library, so it comes forward (every other screen keeps its work
    // stored as it goes).
    Connections {
        target: OpenedFiles
        function onOffered() {
            if (AppRouter.currentPath !== "/" || AppRouter.canPop)
                AppRouter.goHome();
        }
    }

    Connections {
        target: SongDeletionUndo
        function onDeleted(message) { snackBar.show(message, qsTr("בטל")) }
    }
}
