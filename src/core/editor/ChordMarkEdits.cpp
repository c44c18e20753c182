/*
 * Carries out the chord bar's text edits as pure functions that return a new text and caret.
 * insertChord and nudgeChord change the raw text. directionOnScreen turns an on-screen left or
 * right into the -1 or +1 that nudgeChord takes, reading the line's direction from its text with
 * the marks cut out. mendMirroredMark turns round a pair of brackets typed backwards. Mark bounds
 * come from ChordMarkScanner and chord names are judged by SheetChordLine.
 */
#include "ChordMarkEdits.h"

#include "editor/ChordMarkScanner.h"
#include "exchange/SheetChordLine.h"
#include "text/BidiText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A mark trades places with a whole character: splitting a surrogate pair
// would leave two lone halves, which the store cannot encode and would turn
// into replacement characters. Everything else is one code unit.
qsizetype neighbourWidthBefore(QStringView text, qsizetype markStart)
{
    // The markStart >= 2 test keeps both reads in range. For example, an emoji at 3..4 before a
    // mark at 5 trades 2 units.
    if (markStart >= 2 && text[markStart - 1].isLowSurrogate()
        && text[markStart - 2].isHighSurrogate())
        return 2;
    return 1;
}

qsizetype neighbourWidthAfter(QStringView text, qsizetype markEnd)
{
    // markEnd + 1 < size keeps the second read in range; nudgeChord has already made sure markEnd
    // < size.
    if (markEnd + 1 < text.size() && text[markEnd].isHighSurrogate()
        && text[markEnd + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

EditedText ChordMarkEdits::insertChord(const QString &text, qsizetype caret, const QString &name)
{
    const qsizetype at = (caret < 0 || caret > text.size()) ? text.size() : caret;
    const QString mark = u'[' + name + u']';
    // For example, "Hello" with caret 3 and "Am" gives "Hel[Am]lo" with caret 3 + 4 = 7.
    return EditedText{text.first(at) + mark + text.sliced(at), at + mark.size()};
}

std::optional<EditedText> ChordMarkEdits::nudgeChord(const QString &text, qsizetype caret,
                                                     int direction)
{
    if (direction != -1 && direction != 1)
        return std::nullopt;
    if (caret < 0 || caret > text.size())
        return std::nullopt;
    const std::optional<ChordMark> found = ChordMarkScanner::markAtCaret(text, caret);
    if (!found)
        return std::nullopt;

    const ChordMark mark = *found;
    const QStringView all(text);
    const QStringView markText = all.sliced(mark.start, mark.length());
    EditedText edit;
    if (direction < 0) {
        if (mark.start < 1)
            return std::nullopt;
        const qsizetype width = neighbourWidthBefore(all, mark.start);
        // For example, "ab[C]" with mark 2..5 and direction -1 gives "a" + "[C]" + "b" + "" =
        // "a[C]b", and the caret moves back one.
        edit.text = all.first(mark.start - width) + markText + all.sliced(mark.start - width, width)
                  + all.sliced(mark.end);
        edit.caret = caret - width;
    } else {
        if (mark.end >= text.size())
            return std::nullopt;
        const qsizetype width = neighbourWidthAfter(all, mark.end);
        // For example, "ab[C]de" with mark 2..5 and direction +1 gives "ab" + "d" + "[C]" + "e" =
        // "abd[C]e", and the caret moves forward one.
        edit.text = all.first(mark.start) + all.sliced(mark.end, width) + markText
                  + all.sliced(mark.end + width);
        edit.caret = caret + width;
    }
    return edit;
}

int ChordMarkEdits::directionOnScreen(const QString &text, qsizetype caret, bool leftwards)
{
    const qsizetype at = std::clamp<qsizetype>(caret, 0, text.size());
    // The caret's line runs from just after the last line feed before the caret up to the next
    // line feed at or after it.
    const qsizetype lineStart = at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
    qsizetype lineEnd = text.indexOf(u'\n', at);
    if (lineEnd < 0)
        lineEnd = text.size();
    // The marks' Latin names do not make a Hebrew line left to right.
    const QStringView line = QStringView(text).sliced(lineStart, lineEnd - lineStart);
    QString lyrics;
    qsizetype copied = 0;
    for (const ChordMark &mark : ChordMarkScanner::findAll(line)) {
        lyrics += line.sliced(copied, mark.start - copied);
        copied = mark.end;
    }
    lyrics += line.sliced(copied);
    const bool rightToLeft = BidiText::directionOf(lyrics, Qt::RightToLeft) == Qt::RightToLeft;
    // Moving left in a right-to-left line and moving right in a left-to-right line both go towards
    // the end of the text, so both give +1.
    return leftwards == rightToLeft ? 1 : -1;
}

std::optional<EditedText> ChordMarkEdits::mendMirroredMark(const QString &text, qsizetype typedAt)
{
    if (typedAt < 2 || typedAt >= text.size())
        return std::nullopt;
    const QChar typed = text.at(typedAt);
    if (typed != u'[' && typed != u']')
        return std::nullopt;
    // Walks back from just before the typed bracket to the nearest "]". A "[", a space or a line
    // break on the way means the run is no mirrored mark.
    qsizetype opening = typedAt - 1;
    while (opening >= 0 && text.at(opening) != u']') {
        const QChar c = text.at(opening);
        if (c == u'[' || c.isSpace() || ChordMarkScanner::isLineBreak(c))
            return std::nullopt;
        --opening;
    }
    // This rejects the case where no "]" was found, and the case where nothing lies between it and
    // the typed bracket, as in "]]".
    if (opening < 0 || opening == typedAt - 1)
        return std::nullopt;
    const QStringView name = QStringView(text).sliced(opening + 1, typedAt - opening - 1);
    if (!SheetChordLine::isChordName(name))
        return std::nullopt;
    if (opening > 0) {
        const QChar before = text.at(opening - 1);
        const bool hebrew = before.direction() == QChar::DirR || before.direction() == QChar::DirAL;
        if (!before.isSpace() && !ChordMarkScanner::isLineBreak(before) && !hebrew)
            return std::nullopt;
    }
    // A "]" that closes a mark of its line is that mark's.
    qsizetype lineStart = opening;
    while (lineStart > 0 && !ChordMarkScanner::isLineBreak(text.at(lineStart - 1)))
        --lineStart;
    const QStringView line = QStringView(text).sliced(lineStart, typedAt - lineStart);
    for (const ChordMark &mark : ChordMarkScanner::findAll(line)) {
        // A mark found in the line that ends exactly at the "]" means that bracket already closes
        // a real mark, so it is left alone.
        if (lineStart + mark.end == opening + 1)
            return std::nullopt;
    }
    EditedText mended{text, typedAt + 1};
    mended.text[opening] = u'[';
    mended.text[typedAt] = u']';
    return mended;
}
