import QtQuick
import QtQuick.Controls

// A text field that starts on the side its text is written: at the
// interface's start edge while it is empty or its text starts in the
// interface's own script, and at the other edge once it starts in the other
// one, as that text reads: a chord or an English title at the left in the
// Hebrew interface, a Hebrew title at the right in the English one.
// Left to itself a field takes its empty side from the keyboard layout, so
// the hint and the caret could stand at opposite ends.
TextField {
    readonly property bool startsLatin: /^[^A-Za-z\u0590-\u05FF]*[A-Za-z]/.test(text)
    readonly property bool startsHebrew: /^[^A-Za-z\u0590-\u05FF]*[\u0590-\u05FF]/.test(text)
    // AlignLeft is the start edge: mirroring turns it to the right.
    horizontalAlignment: (LayoutMirroring.enabled ? startsLatin : startsHebrew) ? Text.AlignRight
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
