import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The home screen ("/"): the library's songs as cards under a search field
// and a strip of sort and tag filters. A long press starts selecting; while
// songs are selected the app bar counts them and a bar at the bottom holds
// the bulk actions.
//
// Everything the list shows lives in the `Library` singleton (and the
// application's state beneath it), so it outlives this screen; the screen
// owns only its search field.
Page {
    id: root
    objectName: "LibraryScreen"

    readonly property bool selecting: Library.selectionMode
    // The list, its search and filters stand in one column of a readable
    // width, centred on a wide window.
    readonly property real columnWidth: Math.min(width, 960 * Math.max(1, Theme.textScale))

    background: Rectangle { color: Theme.scaffoldBackground }

    header: AppBar {
        id: bar
        title: root.selecting ? HebrewCount.form(Library.selectedCount, qsTr("נבחר שיר אחד"),
                                                 qsTr("נבחרו %1 שירים"))
                              : "Tunevault"
        titleIcon: root.selecting ? "" : "qrc:/assets/TUNEVAULT_ICON.png"

        leading: [
            ToolIconButton {
                objectName: "closeSelectionButton"
                Accessible.name: qsTr("סיום הבחירה")
                Accessible.role: Accessible.Button
                visible: root.selecting
                iconName: "close"
                onClicked: Library.clearSelection()
            }
        ]

        // Selection mode: one button, select all or none.
        ToolIconButton {
            objectName: "selectAllButton"
            visible: root.selecting
            iconName: Library.allShownSelected ? "deselect" : "select_all"
            tooltip: Library.allShownSelected ? qsTr("בטל בחירת הכל") : qsTr("בחר הכל")
            onClicked: Library.toggleSelectAll()
        }

        // Normal mode, in order from the start edge.
        ToolIconButton {
            objectName: "playlistsButton"
            visible: !root.selecting
            iconName: "playlists"
            tooltip: qsTr("רשימות ניגון")
            onClicked: AppRouter.openPlaylists()
        }
        ToolIconButton {
            objectName: "randomPlayButton"
            visible: !root.selecting
            iconName: "shuffle"
            tooltip: qsTr("ניגון אקראי")
            onClicked: Library.randomPlay()
        }
        ToolIconButton {
            objectName: "importButton"
            visible: !root.selecting
            iconName: "download"
            tooltip: qsTr("ייבוא שירים")
            onClicked: Library.importSongs(exchange)
        }
        ThemeToggle {
            visible: !root.selecting
        }
        ToolIconButton {
            objectName: "settingsButton"
            visible: !root.selecting
            iconName: "settings"
            tooltip: qsTr("הגדרות")
            onClicked: AppRouter.openSettings()
        }
        ToolIconButton {
            objectName: "fullScreenButton"
            visible: !root.selecting
            iconName: WindowControl.fullScreen ? "fullscreen_exit" : "fullscreen"
            tooltip: qsTr("מסך מלא (F11)")
            onClicked: WindowControl.onF11Pressed()
        }
        ToolIconButton {
            objectName: "exitButton"
            visible: !root.selecting
            iconName: "exit"
            tooltip: qsTr("יציאה (Ctrl+Q)")
            onClicked: root.ApplicationWindow.window.confirmAndExit()
        }
    }

    footer: SelectionBar {
        objectName: "selectionBar"
        visible: root.selecting
        contentMaxWidth: root.columnWidth
        onTagRequested: tagDialog.ask()
        onAddToPlaylistRequested: addToPlaylistDialog.openAddToPlaylist(Library.selectedIds)
        onExportRequested: Library.exportSelected(exchange)
        onSongbookRequested: AppRouter.openSongbook(Library.selectedIds)
        onDeleteRequested: root.confirmDeleteSelection()
        onClearRequested: Library.clearSelection()
    }

    function confirmDeleteSelection() {
        const count = Library.selectedCount;
        if (count === 0)
            return;
        confirm.show(qsTr("מחיקת שירים"), HebrewCount.form(count, qsTr("האם למחוק שיר אחד לצמיתות?"),
                                                     qsTr("האם למחוק %1 שירים לצמיתות?")),
                     qsTr("מחק"), answer => {
            if (answer === true)
                Library.deleteSelected();
        });
    }

    ColumnLayout {
        id: column
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.columnWidth
        spacing: 0

        SearchBar {
            id: search
            objectName: "searchBar"
            // The field shows the search the list is filtered by, also when
            // the screen is built again while a search is in force.
            text: Library.searchQuery
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }

        FilterRow {
            objectName: "filterRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            Layout.topMargin: 4
            Layout.leftMargin: 12
            Layout.rightMargin: 12
        }

        // The list itself is laid out below, across the whole width, so
        // the wheel turns it and its scroll bar stands at the window's edge.
        Item {
            id: listSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    SongList {
        objectName: "songListArea"
        anchors.left: parent.left
        anchors.right: parent.right
        y: listSlot.y
        height: parent.height - y
        sideMargin: Math.max(16, (width - root.columnWidth) / 2 + 16)
        onImportRequested: Library.importSongs(exchange)
    }

    RoundButton {
        id: addButton
        objectName: "addSongButton"
        visible: !root.selecting
        // The end edge, as floating buttons are: left in a right-to-left window.
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        width: 56
        height: 56
        radius: 16
        icon.source: Qt.resolvedUrl("../icons/add.svg")
        icon.width: 26
        icon.height: 26
        icon.color: Theme.onPrimary
        Material.background: Theme.primary
        Material.elevation: 6
        property bool tipDismissed: false
        onPressed: tipDismissed = true
        onHoveredChanged: if (!hovered) tipDismissed = false
        ToolTip.visible: hovered && !tipDismissed
        ToolTip.text: qsTr("הוסף שיר")
        ToolTip.delay: 500
        Accessible.name: ToolTip.text
        Accessible.role: Accessible.Button
        onClicked: Library.createSong()
    }

    // The song import's way to this screen's dialogs.
    SongExchangeUi {
        id: exchange
        shown: root.StackView.status === StackView.Active
        onOpenFilesRequested: (title, extension) => chooser.chooseOpenFilesAndFolders(
                                  title, extension, paths => exchange.answerOpenFiles(paths))
        onSaveFileRequested: (title, suggestedName, extension) => chooser.chooseSaveFile(
                                 title, suggestedName, extension, path => exchange.answerSaveFile(path))
        onNoticeRequested: (title, body) => notice.show(title, body)
        onProgressRequested: (title, text, done, total) => progress.update(title, text, done, total)
        onProgressClosed: progress.close()
    }

    ImportProgressDialog {
        id: progress
        objectName: "importProgressDialog"
        onCancelRequested: exchange.cancelProgress()
        onClosed: root.offerOpenedFiles()
    }

    // Song files opened with Tunevault from outside (the file manager, the
    // command line, a later start): asked about once the library is shown
    // and no import runs, then imported as the import button's files are.
    function offerOpenedFiles() {
        if (!exchange.shown || progress.visible || openedFilesDialog.visible
                || OpenedFiles.files.length === 0)
            return;
        const files = OpenedFiles.take();
        const listed = 10;
        let names = files.slice(0, listed).map(path => "\u2022 " + path.substring(path.lastIndexOf("/") + 1));
        if (files.length > listed)
            names.push(qsTr("ועוד %1").arg(files.length - listed));
        openedFilesDialog.show(qsTr("ייבוא שירים"),
                               HebrewCount.form(files.length, qsTr("לייבא את השירים מהקובץ?"),
                                                qsTr("לייבא את השירים מ־%1 הקבצים?"))
                               + "\n" + names.join("\n"),
                               qsTr("ייבא"),
                               answer => {
                                   if (answer === true)
                                       Library.importFiles(exchange, files);
                               });
    }

    Connections {
        target: OpenedFiles
        function onFilesChanged() { root.offerOpenedFiles() }
    }
    Connections {
        target: exchange
        function onShownChanged() { root.offerOpenedFiles() }
    }
    Component.onCompleted: offerOpenedFiles()

    ConfirmationDialog {
        id: openedFilesDialog
        objectName: "openedFilesDialog"
    }

    // The platform's file dialogs where it has them, else the app's own.
    PlatformFileDialogs {
        id: chooser
    }

    MessageDialog {
        id: notice
        objectName: "noticeDialog"
    }

    SelectionTagDialog {
        id: tagDialog
        objectName: "selectionTagDialog"
    }

    ConfirmationDialog {
        id: confirm
        objectName: "deleteSelectionDialog"
    }

    AddToPlaylistDialog {
        id: addToPlaylistDialog
        objectName: "addToPlaylistDialog"
    }
}
