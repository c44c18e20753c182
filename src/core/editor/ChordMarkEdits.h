#pragma once

#include "editor/EditedText.h"

#include <QString>

#include <optional>

// The two edits the chord bar makes to a version's raw text: putting a chord
// in at the caret, and moving the chord mark at the caret by one character.
// Offsets are UTF-16 code units, as the text field counts them. Pure.
class ChordMarkEdits
{
public:
    ChordMarkEdits() = delete;

    // "[" + name + "]" put in at the caret, the caret just after it. A caret
    // that is negative (none reported yet) or past the end means the end of
    // the text.
    static EditedText insertChord(const QString &text, qsizetype caret, const QString &name);

    // Moves the chord mark the caret touches (the first one whose start <=
    // caret <= end) past its neighbouring character: direction -1 trades
    // places with the character before the mark, +1 with the one after it;
    // the caret moves along with the mark. The neighbour may be anything, a
    // line break or a bracket of an adjacent mark included; it is one code
    // unit, except that a surrogate pair (an emoji) moves whole, never split
    // into two halves the store could not encode.
    //
    // Nothing (std::nullopt) when nothing changes: a caret outside the text,
    // no mark at the caret, the mark already at that end of the text, or a
    // direction other than -1 or +1. A trade always changes the text: a mark
    // begins with "[" and ends with "]", so it never equals its neighbour
    // moved to its other side.
    static std::optional<EditedText> nudgeChord(const QString &text, qsizetype caret,
                                                int direction);

    // The direction nudgeChord takes to move the mark at the caret one
    // character to the left on screen (`leftwards`) or to the right: a
    // line reads in the direction of its first letter outside the marks,
    // right to left when it has none (BidiText::directionOf), so in a
    // Hebrew line the left is towards the end of the text (+1) and in an
    // English line towards its start (-1).
    static int directionOnScreen(const QString &text, qsizetype caret, bool leftwards);

    // A chord typed between brackets of a right-to-left keyboard layout.
    // The Hebrew layout gives "]" on the key that a Latin one gives "["
    // (and the other way round), so a writer who presses that key before
    // switching to Latin for the chord types "]Am[" or "]Am]". When the
    // bracket just typed at `typedAt` closes such a run (a "]" that closes
    // no mark, at the line's start or after a space or a Hebrew letter,
    // then a chord name), the two brackets are put the right way round:
    // the mark "[Am]", the caret after it. Nothing otherwise.
    static std::optional<EditedText> mendMirroredMark(const QString &text, qsizetype typedAt);
};
