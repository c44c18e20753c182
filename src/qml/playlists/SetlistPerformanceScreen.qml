import QtQuick
import QtQuick.Controls
import Tunevault.App
import Tunevault.Ui

// "/playlists/:id/perform": the whole set as one page, every song in the
// version the playlist plays for it under a numbered title bar. Auto-scroll
// runs straight through the set; the side panel marks the song being played
// and jumps to any song. The rules (current song, where a jump lands, page
// turns, the scroll's end) are SetlistSession's; this file lays them out.
//
// Keys: Space plays and pauses, Esc and Backspace leave, Page Down and
// Page Up turn most of a screen; ScreenKeys holds the table and the rule. The
// mouse's back button closes an open panel before it leaves.
Item {
    id: root
    objectName: "SetlistPerformanceScreen"

    /// The id of the playlist performed.
    property string playlistId

    /// The session behind the screen (tests and tools read it).
    readonly property alias session: session

    focus: true

    SetlistSession {
        id: session
        playlistId: root.playlistId
        view: list
        shown: root.StackView.status === StackView.Active
               || root.StackView.status === StackView.Activating
    }

    // Something is moving the list: a hand, a wheel, a jump, a page turn,
    // the auto-scroll.
    readonly property bool scrolling: list.moving || jumpAnimation.running
                                      || pageAnimation.running || session.scroller.active

    // A jump to a song: the list moves over 400 ms, easing out, to where the
    // song's section begins. Sections far away are not laid out yet, so the
    // target is estimated first and made exact as they are built on the way.
    property int jumpIndex: -1
    property real jumpFrom: 0
    property real jumpProgress: 0
    //
    // A far jump does not run through every song on the way (each frame
    // would lay out sheets nobody reads): it cuts to a screen and a half
    // before the song and glides from there.
    function scrollToSong(index) {
        pageAnimation.stop();
        jumpAnimation.stop();
        session.holdCurrentSong(index);
        root.jumpIndex = index;
        const target = session.jumpOffset(index);
        const lead = 1.5 * list.height;
        if (Math.abs(target - list.contentY) > 2 * list.height)
            list.contentY = target > list.contentY ? target - lead : target + lead;
        root.jumpFrom = list.contentY;
        root.jumpProgress = 0;
        jumpAnimation.start();
    }
    onJumpProgressChanged: {
        if (jumpAnimation.running)
            list.contentY = root.jumpFrom + (session.jumpOffset(root.jumpIndex) - root.jumpFrom) * root.jumpProgress;
    }
    NumberAnimation {
        id: jumpAnimation
        target: root
        property: "jumpProgress"
        from: 0
        to: 1
        duration: 400
        easing.type: Easing.OutCubic
        onFinished: {
            if (!session.isLaidOut(root.jumpIndex))
                list.positionViewAtIndex(root.jumpIndex, ListView.Beginning);
            list.contentY = session.jumpOffset(root.jumpIndex);
            session.landJump();
        }
    }

    // Page Down/Up: animated, and a second press during the turn counts from
    // where the first was going.
    function turnPage(pages) {
        if (jumpAnimation.running) {
            jumpAnimation.stop();
            session.landJump();
        }
        const from = pageAnimation.running ? pageAnimation.to : list.contentY;
        pageAnimation.stop();
        pageAnimation.from = list.contentY;
        pageAnimation.to = session.pageOffset(from, pages);
        pageAnimation.start();
    }
    NumberAnimation {
        id: pageAnimation
        objectName: "pageAnimation"
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: session.updateCurrentSong()
    }

    // What the keys do; which key does what is ScreenKeys' table.
    ScreenKeys {
        id: screenKeys
        screen: ScreenKeys.Setlist
        active: session.loaded
        actions: ({
            toggleScroll: () => session.toggleScroll(),
            leave: () => session.leave(),
            pageDown: () => root.turnPage(1),
            pageUp: () => root.turnPage(-1)
        })
    }
    Keys.onPressed: event => screenKeys.press(event)

    Rectangle {
        anchors.fill: parent
        color: Theme.scaffoldBackground
    }

    BusyIndicator {
        objectName: "setlistLoading"
        anchors.centerIn: parent
        visible: !session.loaded
        running: visible
    }

    // The mouse's back button: the panel first, then the page.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: session.back()
    }

    SetlistSidePanel {
        id: panel
        objectName: "setlistSidePanel"
        visible: session.loaded && width > 0
        // The start edge: right in the right-to-left layout.
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: session.panelOpen ? fullWidth : 0
        session: root.session
        onSongChosen: index => root.scrollToSong(index)

        Behavior on width {
            NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
        }
    }

    Item {
        id: stage
        objectName: "setlistStage"
        visible: session.loaded
        anchors.left: panel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        // A tap that no control takes plays or pauses.
        MouseArea {
            objectName: "setlistTapArea"
            anchors.fill: parent
            onClicked: session.toggleScroll()
        }

        SetlistTopBar {
            id: topBar
            objectName: "setlistTopBar"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            session: root.session
            onBackRequested: session.leave()
        }

        ListView {
            id: list
            objectName: "setlistList"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: session.sections
            // Sections are whole songs: a screen of them built beyond each
            // edge lets a page turn land on drawn sheets. A jump builds only
            // what it shows on its way; the cache fills once it has landed.
            cacheBuffer: jumpAnimation.running ? 0 : Math.max(0, height)
            ScrollIndicator.vertical: ScrollIndicator {}

            // The list takes every press (it may become a flick), so the
            // tap area under it never hears one: a tap on the songs is
            // heard here, beside the flick, and a drag is no tap.
            TapHandler {
                objectName: "setlistListTap"
                onTapped: session.toggleScroll()
            }

            // The mark follows scrolling only: while the list builds its
            // first sections its offset moves without anyone scrolling.
            onContentYChanged: if (root.scrolling) session.updateCurrentSong()

            delegate: SetlistSection {
                width: ListView.view.width
                session: root.session
                viewHeight: ListView.view.height
                isLast: index === ListView.view.count - 1
            }

            footer: Item {
                width: list.width
                height: 48
            }
        }

        StartCountdown {
            objectName: "startCountdown"
            anchors.centerIn: list
            scroller: session.scroller
        }
    }
}
