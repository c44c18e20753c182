import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// "/playlists/:id": one set list, put together here. Songs are added from
// the whole library, removed, dragged to a new place and given the version
// to play; the play button performs the whole set. Every change is stored
// at once by the screen's PlaylistSession.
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
            tooltip: "ספר שירים"
            onClicked: AppRouter.push("/songbook", { playlistId: root.playlistId })
        },
        ToolIconButton {
            objectName: "performButton"
            visible: session.loaded
            iconName: "play"
            tooltip: "הפעל רשימת השמעה"
            onClicked: session.perform()
        }
    ]

    PlaylistSession {
        id: session
        playlistId: root.playlistId
    }

    function addSongs() {
        if (!session.loaded)
            return;
        addDialog.choose(session.songChoices(), session.songIds, ticked => session.addSongs(ticked));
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
            text: "הרשימה ריקה"
            font.pixelSize: 16 * Theme.textScale
            color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.6)
            Layout.alignment: Qt.AlignHCenter
        }
        Button {
            objectName: "emptyAddSongsButton"
            text: "הוסף שירים"
            highlighted: true
            icon.source: Qt.resolvedUrl("../icons/add.svg")
            Layout.alignment: Qt.AlignHCenter
            onClicked: root.addSongs()
        }
    }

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
        model: session.entries
        interactive: dragFrom < 0
        ScrollIndicator.vertical: ScrollIndicator {}

        // Rows are all the same height, so a drag's gap follows from its
        // position alone.
        readonly property real pitch: 72 + spacing
        property int dragFrom: -1
        property real dragOffset: 0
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

        delegate: PlaylistEntryRow {
            width: ListView.view.width
            dragOffset: list.dragFrom === index ? list.dragOffset : 0
            onClicked: session.openSong(songId)
            onVersionChosen: name => session.chooseVersion(songId, name)
            onRemoveRequested: session.removeSong(songId)
            onDragStarted: {
                list.dragOffset = 0;
                list.dragFrom = index;
            }
            onDragMoved: offset => list.dragOffset = offset
            onDragEnded: {
                const from = list.dragFrom;
                const to = list.dropGap;
                list.dragFrom = -1;
                list.dragOffset = 0;
                if (from >= 0)
                    session.reorder(from, to);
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
        ToolTip.visible: hovered
        ToolTip.text: "הוסף שירים"
        ToolTip.delay: 500
        onClicked: root.addSongs()
    }

    AddSongsDialog {
        id: addDialog
        objectName: "addSongsDialog"
    }
}
