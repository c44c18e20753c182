import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tunevault.App
import Tunevault.Ui

// The list area: placeholder blocks on the first load, the error, the empty
// state, or the songs as cards. Cards are built only as they scroll into
// view, so a library of 20,000 songs costs what a screenful does.
Item {
    id: root

    /// Space on each side of the cards: the list is as wide as the screen
    /// (its scroll bar at the edge), the cards as wide as the screen's column.
    property real sideMargin: 16

    /// The empty library's import button was pressed.
    signal importRequested()

    readonly property bool loading: Library.status === SongLibrary.Loading
    readonly property bool failed: Library.status === SongLibrary.Error
    readonly property bool empty: Library.status === SongLibrary.Ready && Library.songs.count === 0

    // The first load only: a reload keeps the previous list on screen.
    Column {
        objectName: "songListPlaceholder"
        visible: root.loading
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.leftMargin: root.sideMargin
        anchors.rightMargin: root.sideMargin
        spacing: 8

        Repeater {
            model: 6
            delegate: Rectangle {
                width: parent.width
                height: 72
                radius: 12
                color: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.08)
            }
        }
    }

    ColumnLayout {
        visible: root.failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 16

        TintedIcon {
            iconName: "error"
            size: 56
            color: Theme.error
            opacity: 0.8
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "songListError"
            // The description may be the system's English: isolated, so
            // its punctuation stays at its own end.
            text: Library.errorLine
            font.pixelSize: 16 * Theme.textScale
            color: Theme.error
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }

    EmptyState {
        objectName: "emptyState"
        visible: root.empty
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        searchText: Library.searchQuery
        onImportRequested: root.importRequested()
    }

    ListView {
        id: list
        objectName: "songList"
        visible: !root.loading && !root.failed && !root.empty
        anchors.fill: parent
        // Room at the bottom so the add button never hides the last card.
        topMargin: 8
        bottomMargin: 88
        spacing: 8
        clip: true
        model: Library.songs
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true

        ScrollBar.vertical: ScrollBar {}

        delegate: SongCard {
            // The card's own properties take the model's roles of the same
            // names.
            required property string songId
            required title
            required artist
            required tags
            required versionNames
            required selected

            objectName: "songCard"
            // A vertical list places its delegates' y only: the side
            // margins are the cards' own, and follow a resize at once.
            x: root.sideMargin
            width: ListView.view.width - 2 * root.sideMargin
            height: implicitHeight
            selectionMode: Library.selectionMode
            onTapped: Library.tapSong(songId)
            onLongPressed: Library.toggleSelection(songId)
        }
    }
}
