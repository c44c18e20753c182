import QtQuick
import QtQuick.Controls
import Tunevault.App

// The start delay of an auto-scroll counting down over the page: the whole
// seconds left, large and faint enough to read the first lines through it.
// Shown by the stage view and the set-list page alike, so both look the
// same; each centres it on its page.
Label {
    /// The scroller whose start delay is counted.
    required property AutoScroller scroller

    visible: scroller.countdown > 0
    text: scroller.countdown
    font.pixelSize: 160
    font.weight: Font.Bold
    color: Theme.primary
    opacity: 0.55
}
