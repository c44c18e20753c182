#pragma once

#include <Qt>

#include <optional>

// What Arrow Left and Arrow Right do in the raw song text: each moves the
// caret by one code unit in its own visual direction in right-to-left text,
// Left towards the end of the text and Right towards its start, whatever the
// direction of the line under the caret (a line of chords alone is laid out
// right to left too). The caret starts from the selection's anchor and the
// selection collapses; Shift does not extend it. Ctrl+arrows are left to the
// editor's chord-nudging shortcuts.
class RawEditorArrowKeys
{
public:
    RawEditorArrowKeys() = delete;

    // The new caret for a key press (or its auto-repeat), or nothing when the
    // key is not the field's to take: another key, Ctrl held, or no caret.
    // The caret is clamped to 0 ... textLength.
    static std::optional<int> caretAfter(int key, Qt::KeyboardModifiers modifiers,
                                         int cursorPosition, int selectionStart, int selectionEnd,
                                         int textLength);
};
