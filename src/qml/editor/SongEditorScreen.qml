import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/editor/:id": the song editor. Top to bottom: the app bar, the header
// (title, artist, key, tags, scroll speed), the version tabs, the raw text
// beside its live preview, and the chord bar. There is no save step: every
// change is stored as it is made, so saving and leaving are the same thing.
//
// All state and rules live in SongEditor; this file lays them out.
Page {
    id: root
    objectName: "SongEditorScreen"

    /// The id of the song being edited.
    property string songId
    /// Made by the library's "+" for this screen; left unchanged, it goes.
    property bool isNewSong

    /// The editor behind the screen (tests and tools read it).
    readonly property alias editor: editor

    background: Rectangle { color: Theme.scaffoldBackground }

    // Off the stack by any way out (back, done, Escape, the library's
    // own button): an untouched new song is not kept.
    StackView.onRemoved: editor.discardIfUnchanged()

    SongEditor {
        id: editor
        songId: root.songId
        isNewSong: root.isNewSong
        // Replaced, covered by another page, or closing: not shown, and a
        // deletion then does not navigate.
        shown: root.StackView.status === StackView.Active
               || root.StackView.status === StackView.Activating
    }

    function confirmDelete() {
        deleteDialog.show(qsTr("מחיקת שיר"), qsTr("האם למחוק את השיר לצמיתות?"), qsTr("מחק"), answer => {
            if (answer === true)
                editor.deleteSong();
        });
    }

    // Until the song is there the page is only a progress indicator.
    header: AppBar {
        objectName: "editorAppBar"
        visible: editor.loaded
        title: editor.appBarTitle
        leading: [
            ToolIconButton {
                objectName: "backButton"
                iconName: Language.rightToLeft ? "back" : "back_left"
                tooltip: qsTr("חזור")
                onClicked: AppRouter.leave()
            }
        ]

        ToolIconButton {
            objectName: "deleteSongButton"
            // The stage view's bin, so the two screens delete alike.
            icon.source: Qt.resolvedUrl("../performance/icons/delete.svg")
            tooltip: qsTr("מחק שיר")
            onClicked: root.confirmDelete()
        }
        // Everything is stored as it is typed, so there is nothing to save
        // or to cancel: this only says the work is done, and leaves.
        ToolIconButton {
            objectName: "doneButton"
            iconName: "check"
            tooltip: qsTr("סיום")
            Accessible.name: tooltip
            onClicked: AppRouter.leave()
        }
    }

    BusyIndicator {
        objectName: "editorLoading"
        anchors.centerIn: parent
        visible: !editor.loaded
        running: visible
    }

    // The editor's keyboard shortcuts (nudging, chords by number, custom
    // chords) wrap the whole body: they see the keys of every field in it
    // and reach the editor's pending actions.
    EditorKeyboardHandler {
        objectName: "editorKeyboardHandler"
        anchors.fill: parent
        visible: editor.loaded
        editor: editor

        ColumnLayout {
            id: body
            objectName: "editorBody"
            anchors.fill: parent
            spacing: 0

            HeaderArea {
                objectName: "headerArea"
                editor: editor
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                Layout.bottomMargin: 4
            }

            VersionTabBar {
                objectName: "versionTabBar"
                editor: editor
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
            }

            VerticalSplit {
                id: split
                objectName: "verticalSplit"
                editor: editor
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            ChordBar {
                objectName: "chordBar"
                visible: editor.hasCurrentVersion
                editor: editor
                Layout.fillWidth: true
            }
        }
    }

    ConfirmationDialog {
        id: deleteDialog
        objectName: "deleteSongDialog"
    }

    // A sheet of chords over lyrics went in with its chords inline; the
    // bar offers it as it was written instead.
    SnackBar {
        id: pasteSnackBar
        objectName: "sheetPasteSnackBar"
        // Above the chord bar, which stays in reach while the bar shows.
        bottomGap: 52 + 16
        onActionTriggered: editor.pasteAsPlainText()
    }
    Connections {
        target: editor
        function onSheetPasted() { pasteSnackBar.show(qsTr("האקורדים הודבקו בתוך השורות"), qsTr("הדבק כטקסט רגיל")) }
    }
}
