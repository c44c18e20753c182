#pragma once

#include "editor/ChordMark.h"

#include <QList>
#include <QStringView>

#include <optional>

// Finds the chord marks of an edited text: left to right, without overlap,
// each from a "[" to the nearest "]" on the same line. A "[" with no "]" after
// it on its line is plain text, and so is every "]" not closing a mark
// ("[[C]]" holds the one mark "[[C]").
//
// Line breaks are the line feed, the carriage return and the Unicode line
// and paragraph separators, so the marks found in a whole text are the marks
// of each of its lines, as a text document holding it sees them block by
// block. Linear in the length of the text.
class ChordMarkScanner
{
public:
    ChordMarkScanner() = delete;

    static QList<ChordMark> findAll(QStringView text);

    // The first mark, in text order, that the caret touches: just before its
    // "[", inside it, or just after its "]" (start <= caret <= end). Between
    // two adjacent marks that is the earlier one.
    static std::optional<ChordMark> markAtCaret(QStringView text, qsizetype caret);

    static bool isLineBreak(QChar c);
};
