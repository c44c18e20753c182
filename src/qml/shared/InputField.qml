import QtQuick
import QtQuick.Controls

// A text field that starts on the side its text is written: the hint and
// the caret at the right (the start edge of the mirrored window) while it
// is empty or its text starts in Hebrew, and at the left once its text
// starts in Latin letters (a chord, an English title), as that text reads.
// Left to itself a field takes its empty side from the keyboard layout, so
// the hint and the caret could stand at opposite ends.
TextField {
    horizontalAlignment: /^[^A-Za-z\u0590-\u05FF]*[A-Za-z]/.test(text) ? Text.AlignRight
                                                                          : Text.AlignLeft
    // An empty field that takes the window's mirroring only once it is
    // placed (a dialog's, put in the overlay when it opens) shows its hint
    // at the right but leaves the caret at the left until the first
    // keystroke, as only a change of the text lays the line out again.
    function placeCaret() {
        if (text.length > 0)
            return;
        text = " ";
        text = "";
    }
    onEffectiveHorizontalAlignmentChanged: Qt.callLater(placeCaret)
}
