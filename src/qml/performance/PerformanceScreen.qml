import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// "/performance/:id": the stage view of one song. The chord sheet fills the
// page under a compact header; a floating toolbar and two side buttons
// (previous, next) fade away while the song scrolls by itself. All state and
// rules live in PerformanceSession; this file lays them out and turns keys
// and taps into its operations.
//
// Keys: Space plays and pauses, Backspace and Esc leave, Left and Right
// step to the next and previous song as the edge buttons sit (right to left
// the next one is at the left), Down and Up move 80 px, Page Down and Page Up
// most of a screen; ScreenKeys holds the table and the rule (once the song
// is shown, a held key acts once, the rest goes on to the window).
Item {
    id: root
    objectName: "PerformanceScreen"

    /// The id of the song shown.
    property string songId
    /// Whether a list to step through was given.
    property bool hasSongList: false
    /// The ids that previous, next and auto-advance step through.
    property var songIds: []
    /// This song's position in songIds; -1 when not given.
    property int currentIndex: -1
    /// The list is a shuffled play-through.
    property bool isShuffleMode: false
    /// Scrolling starts as soon as the song is shown.
    property bool autoStart: false
    /// The version a set list plays the song in; "" for its first.
    property string startVersion
    /// The semitones a set list moves the song by (its set key).
    property int startTransposition: 0

    /// The session behind the screen (tests and tools read it).
    readonly property alias session: session

    // Arrow keys step this far; Page Down/Up this share of the view.
    readonly property real arrowStep: 80
    readonly property real pageShare: 0.85

    focus: true

    PerformanceSession {
        id: session
        songId: root.songId
        hasSongList: root.hasSongList
        songIds: root.songIds
        currentIndex: root.currentIndex
        isShuffleMode: root.isShuffleMode
        autoStart: root.autoStart
        startVersion: root.startVersion
        startTransposition: root.startTransposition
        // Replaced, covered by another page, or closing: not shown, and no
        // wait that ends then may act.
        shown: root.StackView.status === StackView.Active
               || root.StackView.status === StackView.Activating
    }

    Binding {
        target: session.scroller
        property: "view"
        value: songArea
    }

    property bool autoStartArmed: false
    function armAutoStart() {
        if (root.autoStartArmed || !root.Window.window)
            return;
        root.autoStartArmed = true;
        session.runAutoStartAfterNextFrame(root.Window.window);
    }
    StackView.onActivating: armAutoStart()
    StackView.onActivated: armAutoStart()

    // Animated, clamped to the song; a second press during the animation
    // counts from where the first one was going.
    function scrollBy(delta, durationMs) {
        if (songArea.height <= 0)
            return;
        const from = scrollAnimation.running ? scrollAnimation.to : songArea.contentY;
        scrollTo(from + delta, durationMs);
    }
    function scrollTo(target, durationMs) {
        const end = Math.max(0, songArea.contentHeight - songArea.height);
        scrollAnimation.stop();
        scrollAnimation.from = songArea.contentY;
        scrollAnimation.to = Math.max(0, Math.min(end, target));
        scrollAnimation.duration = durationMs;
        scrollAnimation.start();
    }

    function confirmDelete() {
        deleteDialog.show(qsTr("מחיקת שיר"), qsTr("האם למחוק את השיר לצמיתות?"), qsTr("מחק"), answer => {
            if (answer !== true)
                return;
            session.deleteSong();
        });
    }

    // What the keys do; which key does what is ScreenKeys' table.
    ScreenKeys {
        id: screenKeys
        screen: ScreenKeys.Song
        active: session.loaded
        mirrored: root.LayoutMirroring.enabled
        actions: ({
            toggleScroll: () => session.toggleScroll(),
            leave: () => session.leave(),
            nextSong: () => session.goToNext(),
            previousSong: () => session.goToPrev(),
            lineDown: () => root.scrollBy(root.arrowStep, 150),
            lineUp: () => root.scrollBy(-root.arrowStep, 150),
            pageDown: () => root.scrollBy(root.pageShare * songArea.height, 300),
            pageUp: () => root.scrollBy(-root.pageShare * songArea.height, 300)
        })
    }
    Keys.onPressed: event => screenKeys.press(event)

    Rectangle {
        anchors.fill: parent
        color: Theme.scaffoldBackground
    }

    BusyIndicator {
        objectName: "performanceLoading"
        anchors.centerIn: parent
        visible: !session.loaded
        running: visible
    }

    Item {
        id: stage
        objectName: "performanceStage"
        anchors.fill: parent
        visible: session.loaded

        // A tap that no control takes plays or pauses.
        MouseArea {
            objectName: "pageTapArea"
            anchors.fill: parent
            onClicked: session.toggleScroll()
        }

        PerformanceHeader {
            id: header
            objectName: "performanceHeader"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            session: session
            onBackRequested: session.leave()
            onDeleteRequested: root.confirmDelete()
            onVersionMenuClosed: root.forceActiveFocus()
        }

        Flickable {
            id: songArea
            objectName: "songArea"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            // Kept free for the floating toolbar.
            anchors.bottomMargin: 64
            // Fitted: the song in columns over the whole width.
            readonly property bool fitted: Settings.fitToScreen && fitter.fontSize > 0
            // Otherwise only as wide as the drawn song, centred; the rows
            // keep to their start (right) edge inside it.
            width: fitted ? fitter.areaWidth : Math.min(parent.width, sheet.implicitWidth)
            x: (parent.width - width) / 2
            contentWidth: width
            contentHeight: fitted ? fittedColumns.height : sheet.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            MouseArea {
                width: songArea.width
                height: Math.max(songArea.height, songArea.contentHeight)
                onClicked: session.toggleScroll()
            }

            SheetFitter {
                id: fitter
                objectName: "sheetFitter"
                active: Settings.fitToScreen
                text: session.text
                transposeSteps: session.sheetSteps
                chordSpelling: Settings.chordSpelling
                songKey: session.writtenKey
                lyricsOnly: session.lyricsOnly
                fontFamily: Settings.fontFamily
                textScale: Theme.textScale
                chordRatio: session.chordFontSize / session.fontSize
                areaWidth: Math.max(0, stage.width - 48)
                areaHeight: songArea.height
            }

            // Columns from the right edge, the first part of the song first.
            Row {
                id: fittedColumns
                objectName: "fittedColumns"
                visible: songArea.fitted
                width: songArea.width
                spacing: fitter.columnGap

                Repeater {
                    model: songArea.fitted ? fitter.columns : []

                    // A lone column is centred, as the sheet is when not fitted; the
                    // sheet draws at its start edge, so the item moves by half the room.
                    Item {
                        id: column
                        required property string modelData
                        width: (songArea.width - (fitter.columns.length - 1) * fitter.columnGap)
                               / fitter.columns.length
                        height: columnSheet.height

                        ChordSheetItem {
                            id: columnSheet
                            width: column.width
                            x: fitter.columns.length === 1 ? -Math.max(0, width - sheetWidth) / 2 : 0
                            text: column.modelData
                            transposeSteps: session.sheetSteps
                            chordSpelling: Settings.chordSpelling
                            songKey: session.writtenKey
                            lyricsOnly: session.lyricsOnly
                            fontSize: fitter.fontSize
                            chordFontSize: fitter.fontSize * fitter.chordRatio
                            fontFamily: Settings.fontFamily
                            textScale: Theme.textScale
                            textColor: Theme.onBackground
                            chordColor: Theme.chordColor
                        }
                    }
                }
            }

            ChordSheetItem {
                id: sheet
                objectName: "songSheet"
                visible: !songArea.fitted
                width: songArea.width
                text: session.text
                transposeSteps: session.sheetSteps
                chordSpelling: Settings.chordSpelling
                songKey: session.writtenKey
                lyricsOnly: session.lyricsOnly
                fontSize: session.fontSize
                chordFontSize: session.chordFontSize
                fontFamily: Settings.fontFamily
                textScale: Theme.textScale
                textColor: Theme.onBackground
                chordColor: Theme.chordColor
            }

            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // Lines run out softly into the strip kept for the toolbar rather
        // than being cut at a hard edge.
        Rectangle {
            anchors.left: songArea.left
            anchors.right: songArea.right
            anchors.bottom: songArea.bottom
            height: 24
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.scaffoldBackground }
            }
        }

        NumberAnimation {
            id: scrollAnimation
            objectName: "scrollAnimation"
            target: songArea
            property: "contentY"
            easing.type: Easing.OutCubic
        }

        StartCountdown {
            objectName: "startCountdown"
            anchors.centerIn: songArea
            scroller: session.scroller
        }

        // The toolbar and the side buttons: shown while scrolling is off,
        // faded out while it runs. While they fade they already let taps
        // through to the page, as if they were gone.
        Item {
            id: controls
            objectName: "performanceControls"
            anchors.fill: parent
            opacity: session.scroller.controlsVisible ? 1 : 0
            visible: opacity > 0
            Behavior on opacity {
                NumberAnimation { duration: 200 }
            }

            Item {
                // The list reads as the page does: the previous song at the
                // start edge, the next one at the end edge (the left, right
                // to left), each button pointing the way it goes.
                anchors.fill: parent
                anchors.bottomMargin: 64

                SongEdgeButton {
                    id: prevButton
                    objectName: "prevSongButton"
                    visible: session.hasPrev
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    forward: false
                    tooltip: qsTr("שיר קודם")
                    onClicked: session.goToPrev()
                }
                SongEdgeButton {
                    id: nextButton
                    objectName: "nextSongButton"
                    visible: session.hasNext
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    forward: true
                    tooltip: qsTr("שיר הבא")
                    onClicked: session.goToNext()
                }
                MouseArea {
                    anchors.fill: prevButton
                    enabled: prevButton.visible && !session.scroller.controlsVisible
                    onClicked: session.toggleScroll()
                }
                MouseArea {
                    anchors.fill: nextButton
                    enabled: nextButton.visible && !session.scroller.controlsVisible
                    onClicked: session.toggleScroll()
                }
            }

            PerformanceToolbar {
                id: toolbar
                objectName: "performanceToolbar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 4
                session: session
                onBackToTopRequested: root.scrollTo(0, 400)
            }

            MouseArea {
                anchors.fill: toolbar
                enabled: !session.scroller.controlsVisible
                onClicked: session.toggleScroll()
            }
        }
    }

    ConfirmationDialog {
        id: deleteDialog
        objectName: "deleteSongDialog"
    }

    // A dialog or the version list had the keys; the page takes them back.
    Connections {
        target: deleteDialog
        function onClosed() { root.forceActiveFocus() }
    }
}
