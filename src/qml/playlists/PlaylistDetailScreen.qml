import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/playlists/:id": one set list, put together here. Songs are added from
// a search of the library, removed, moved (dragged, from the row's menu,
// Alt+Up and Alt+Down), given the version to play, a key and a note; the
// play button performs the whole set. Every change is stored at once by
// the screen's PlaylistSession.
ScreenPage {
    id: root
    objectName: "PlaylistDetailScreen"

    /// The id of the playlist shown.
    property string playlistId

    /// The session behind the screen (tests and tools read it).
    readonly property alias session: session

    screenTitle: session.name

    actions: [
        ToolIconButton {
            objectName: "songbookButton"
            visible: session.loaded
            iconName: "book"
            tooltip: qsTr("ספר שירים")
            onClicked: AppRouter.openSongbook([], root.playlistId)
        },
        ToolIconButton {
            objectName: "performButton"
            visible: session.loaded
            iconName: "play"
            tooltip: qsTr("הפעל רשימת השמעה")
            onClicked: session.perform()
        }
    ]

    PlaylistSession {
        id: session
        playlistId: root.playlistId
    }

    // The keys of the list work as soon as the page shows it.
    StackView.onActivated: list.forceActiveFocus()

    function addSongs() {
        if (!session.loaded)
            return;
        addDialog.choose(session.songIds, ticked => session.addSongs(ticked));
    }

    BusyIndicator {
        objectName: "playlistLoading"
        anchors.centerIn: parent
        visible: !session.loaded
        running: visible
    }

    ColumnLayout {
        objectName: "playlistEmpty"
        anchors.centerIn: parent
        visible: session.loaded && session.entries.count === 0
        spacing: 16

        TintedIcon {
            iconName: "playlists"
            size: 64
            color: Theme.onSurface
            opacity: 0.3
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTr("הרשימה ריקה")
            font.pixelSize: 16 * Theme.textScale
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
        Button {
            objectName: "emptyAddSongsButton"
            text: qsTr("הוסף שירים")
            highlighted: true
            icon.source: Qt.resolvedUrl("../icons/add.svg")
            Layout.alignment: Qt.AlignHCenter
            onClicked: root.addSongs()
        }
    }

    // Keys on the list, wherever the focus is inside it: Up and Down choose
    // a row, Home and End the first and the last, Alt+Up and Alt+Down move
    // the chosen row, Enter opens it.
    ListView {
        id: list
        objectName: "entryList"
        visible: session.loaded && session.entries.count > 0
        anchors.fill: parent
        anchors.leftMargin: Math.max(16, (parent.width - 960) / 2)
        anchors.rightMargin: anchors.leftMargin
        topMargin: 16
        bottomMargin: 96
        spacing: 6
        clip: true
        focus: true
        model: session.entries
        interactive: dragFrom < 0
        keyNavigationEnabled: true
        // While a row is dragged every row is kept built: the dragged one
        // must outlive a scroll that takes its place far out of sight.
        cacheBuffer: dragFrom >= 0 ? Math.max(320, count * pitch) : 320
        onVisibleChanged: if (visible) forceActiveFocus()
        highlightMoveDuration: 0
        ScrollIndicator.vertical: ScrollIndicator {}

        // Rows are all the same height, so a drag's gap follows from its
        // position alone.
        readonly property real pitch: 72 + spacing
        property int dragFrom: -1
        // How far the pointer moved since the press, and how far the list
        // scrolled under it: the row follows both.
        property real pointerDelta: 0
        property real dragStartContentY: 0
        property real pointerSceneY: 0
        readonly property real dragOffset: dragFrom < 0 ? 0 : pointerDelta + contentY - dragStartContentY
        // The chosen row is drawn only once the keyboard or a move chose it.
        property bool showCurrent: false
        // The gap the dragged row would drop into, counted before it is
        // taken out (0 is above the first row, count below the last): past
        // every row whose middle its middle has passed.
        readonly property int dropGap: {
            if (dragFrom < 0)
                return -1;
            const middle = dragFrom * pitch + pitch / 2 + dragOffset;
            let passed = 0;
            for (let k = 0; k < count; ++k) {
                const other = k * pitch + pitch / 2;
                if (k !== dragFrom && (dragOffset > 0 ? other <= middle : other < middle))
                    ++passed;
            }
            return passed < dragFrom ? passed : passed + 1;
        }

        // Near the top or the bottom edge a dragged row scrolls the list,
        // faster the closer it gets, so a song can go anywhere in a long set.
        readonly property real edgeZone: 72
        readonly property real edgeSpeed: {
            if (dragFrom < 0)
                return 0;
            const y = pointerSceneY - mapToItem(null, 0, 0).y;
            if (y < edgeZone)
                return -Math.min(1, (edgeZone - y) / edgeZone) * 24;
            if (y > height - edgeZone)
                return Math.min(1, (y - height + edgeZone) / edgeZone) * 24;
            return 0;
        }
        Timer {
            objectName: "dragScrollTimer"
            interval: 16
            repeat: true
            running: list.edgeSpeed !== 0
            onTriggered: {
                const top = list.originY - list.topMargin;
                const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height);
                list.contentY = Math.max(top, Math.min(bottom, list.contentY + list.edgeSpeed));
            }
        }

        // Brings a row into sight above the add button, which stands over
        // the list's bottom margin.
        function reveal(index) {
            positionViewAtIndex(index, ListView.Contain);
            const item = itemAtIndex(index);
            if (!item)
                return;
            const needed = item.y + item.height + bottomMargin - height;
            const last = originY + contentHeight + bottomMargin - height;
            if (contentY < needed)
                contentY = Math.min(last, needed);
        }

        // Moves the row at `from` by the session's rule and keeps it chosen
        // where it lands.
        function moveRow(from, landing, move) {
            if (from < 0 || from >= count)
                return;
            move();
            showCurrent = true;
            currentIndex = Math.max(0, Math.min(count - 1, landing));
            reveal(currentIndex);
        }

        // What the list's keys do; which key does what is ScreenKeys' table.
        // A drag in progress, or an empty list, leaves every key to others.
        ScreenKeys {
            id: listKeys
            screen: ScreenKeys.PlaylistSongs
            active: list.dragFrom < 0 && list.count > 0
            actions: ({
                // The list's own navigation moves the choice; then it is
                // brought above the add button.
                followChoice: () => {
                    list.showCurrent = true;
                    Qt.callLater(() => list.reveal(list.currentIndex));
                },
                firstRow: () => {
                    list.showCurrent = true;
                    list.currentIndex = 0;
                    list.positionViewAtBeginning();
                },
                lastRow: () => {
                    list.showCurrent = true;
                    list.currentIndex = list.count - 1;
                    list.reveal(list.currentIndex);
                },
                moveRowUp: () => {
                    const from = list.currentIndex;
                    list.moveRow(from, from - 1, () => session.moveBy(from, -1));
                },
                moveRowDown: () => {
                    const from = list.currentIndex;
                    list.moveRow(from, from + 1, () => session.moveBy(from, 1));
                },
                openChosen: () => {
                    if (!list.showCurrent || !list.currentItem)
                        return false;
                    session.openSong(list.currentItem.songId);
                    return true;
                }
            })
        }
        Keys.onPressed: event => listKeys.press(event)

        delegate: PlaylistEntryRow {
            id: row
            width: ListView.view.width
            current: list.showCurrent && ListView.isCurrentItem
            keyLabel: session.setKeyLabel(writtenKey, transposition, Settings.chordSpelling)
            dragOffset: list.dragFrom === index ? list.dragOffset : 0
            onClicked: session.openSong(songId)
            onVersionChosen: name => session.chooseVersion(songId, name)
            onRemoveRequested: session.removeSong(songId)
            onMoveToTopRequested: list.moveRow(index, 0, () => session.moveToTop(index))
            onMoveToBottomRequested: list.moveRow(index, list.count - 1, () => session.moveToBottom(index))
            onKeyAndNoteRequested: {
                const id = songId;
                list.currentIndex = index;
                keyDialog.edit(title, transposition, note,
                               steps => session.setKeyLabel(writtenKey, steps, Settings.chordSpelling),
                               (steps, text) => {
                                   session.setTransposition(id, steps);
                                   session.setNote(id, text);
                               });
            }
            onDragStarted: {
                list.pointerDelta = 0;
                list.dragStartContentY = list.contentY;
                list.dragFrom = index;
            }
            onDragMoved: offset => list.pointerDelta = offset
            onDragPointerMoved: sceneY => list.pointerSceneY = sceneY
            onDragEnded: {
                const from = list.dragFrom;
                const to = list.dropGap;
                list.dragFrom = -1;
                list.pointerDelta = 0;
                if (from >= 0 && to >= 0)
                    list.moveRow(from, from < to ? to - 1 : to, () => session.reorder(from, to));
            }
        }

        // Where the dragged row will land.
        Rectangle {
            objectName: "dropMarker"
            visible: list.dragFrom >= 0 && list.dropGap !== list.dragFrom && list.dropGap !== list.dragFrom + 1
            width: list.width
            height: 3
            radius: 1.5
            color: Theme.primary
            y: list.dropGap * list.pitch - list.spacing / 2 - 1.5
            z: 20
        }
    }

    RoundButton {
        objectName: "addSongsButton"
        Accessible.name: ToolTip.text
        Accessible.role: Accessible.Button
        visible: session.loaded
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
        ToolTip.text: qsTr("הוסף שירים")
        ToolTip.delay: 500
        onClicked: root.addSongs()
    }

    AddSongsDialog {
        id: addDialog
        objectName: "addSongsDialog"
        session: root.session
    }

    SetKeyDialog {
        id: keyDialog
        objectName: "setKeyDialog"
    }
}
