#pragma once

#include <QtGlobal>

// One chord mark of the text being edited: a "[", the fewest characters up to
// the next "]", and that "]", all on one line. Offsets are UTF-16 code units
// of the text that was scanned, as a text field counts its caret.
//
// Not the chord pattern the renderer and the transposer read (that one runs
// across line breaks): while typing, a "[" left open on one line must not
// colour everything up to a "]" several lines further down.
struct ChordMark
{
    qsizetype start = 0; // the "["
    qsizetype end = 0;   // just after the "]"

    qsizetype length() const { return end - start; }

    friend bool operator==(const ChordMark &, const ChordMark &) = default;
};
