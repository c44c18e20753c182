/*
 * Finds bracketed chord marks, each running from a "[" to the nearest "]" on the same line, and
 * the mark under a caret. markAtCaret rescans the whole text through findAll on every call and
 * relies on findAll giving the marks in ascending start order.
 */
#include "ChordMarkScanner.h"

bool ChordMarkScanner::isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

QList<ChordMark> ChordMarkScanner::findAll(QStringView text)
{
    QList<ChordMark> marks;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (text[i] != u'[') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // The scan stops at the first "]", line break or end of text. A "[" met on the way belongs
        // to the mark, so "[[C]" is one mark starting at the first "[".
        while (j < size && text[j] != u']' && !isLineBreak(text[j]))
            ++j;
        if (j < size && text[j] == u']') {
            marks.append(ChordMark{i, j + 1});
            i = j + 1;
        } else {
            // No "]" before the line break (or the end): no "[" in between
            // can close either, so the scan resumes at the break.
            i = j;
        }
    }
    return marks;
}

std::optional<ChordMark> ChordMarkScanner::markAtCaret(QStringView text, qsizetype caret)
{
    const QList<ChordMark> marks = findAll(text);
    for (const ChordMark &mark : marks) {
        if (mark.start <= caret && caret <= mark.end)
            return mark;
        if (mark.start > caret)
            break;
    }
    return std::nullopt;
}
