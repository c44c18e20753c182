import QtQuick
import Tunevault.App
import Tunevault.Ui

// "/performance/:id": one song full screen, with the list it steps through.
ScreenPage {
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

    screenTitle: "הופעה"

    ComingSoon {
        anchors.fill: parent
        heading: "תצוגת הופעה"
        detail: "השיר במסך מלא, עם גלילה אוטומטית ומעבר לשיר הבא."
    }
}
