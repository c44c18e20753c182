/*
 * Converts between the stored chord-marked text and the shown one, which has an isolate pair
 * around each mark, and maps carets between the two by counting the characters that are not
 * isolates. settlingEdits compares a text with its settled form, and applied replays that list of
 * edits. bracketBehindDeletedIsolate recognises the deletion of a single isolate. Every function
 * is static and none keeps state.
 */
#include "ChordMarkIsolates.h"

#include "editor/ChordMarkScanner.h"

#include <algorithm>

QString ChordMarkIsolates::displayText(QStringView stored)
{
    const QList<ChordMark> marks = ChordMarkScanner::findAll(stored);
    QString display;
    // Each mark adds exactly two characters: its isolate and its pop.
    display.reserve(stored.size() + 2 * marks.size());
    qsizetype from = 0;
    for (const ChordMark &mark : marks) {
        display.append(stored.mid(from, mark.start - from));
        display.append(QChar(kLeftToRightIsolate));
        display.append(stored.mid(mark.start, mark.length()));
        display.append(QChar(kPopIsolate));
        from = mark.end;
    }
    display.append(stored.mid(from));
    return display;
}

QString ChordMarkIsolates::storedText(QStringView display)
{
    QString stored;
    stored.reserve(display.size());
    for (const QChar c : display) {
        if (!isIsolate(c))
            stored.append(c);
    }
    return stored;
}

int ChordMarkIsolates::storedOffset(QStringView display, int displayOffset)
{
    // A caret below zero counts nothing, and one past the end counts the whole text. For a display
    // beginning isolate then "[", caret 1 gives stored 0 and caret 2 gives 1.
    const qsizetype end = std::clamp<qsizetype>(displayOffset, 0, display.size());
    return int(std::count_if(display.begin(), display.begin() + end,
                             [](QChar c) { return !isIsolate(c); }));
}

int ChordMarkIsolates::displayOffset(QStringView display, int storedOffset)
{
    qsizetype i = 0;
    for (int passed = 0; i < display.size() && passed < storedOffset; ++i) {
        if (!isIsolate(display[i]))
            ++passed;
    }
    // Skipping pops puts the caret after a mark that ends here, but never past an isolate. For a
    // display of isolate, "[C]", pop, stored 0 gives 0 and stored 3 gives 5.
    while (i < display.size() && display[i] == QChar(kPopIsolate))
        ++i;
    return int(i);
}

QList<ChordMarkIsolates::Edit> ChordMarkIsolates::settlingEdits(QStringView display)
{
    const QString wanted = displayText(storedText(display));
    QList<Edit> edits;
    // Both texts hold the same characters apart from isolates, so a walk
    // through both finds every difference; the text being edited always
    // reads as wanted[0, j) + display[i, end).
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < display.size() || j < wanted.size()) {
        if (i < display.size() && j < wanted.size() && display[i] == wanted[j]) {
            ++i;
            ++j;
        } else if (i < display.size() && isIsolate(display[i])) {
            edits.append({Edit::Remove, int(j), display[i]});
            ++i;
        } else if (j < wanted.size()) {
            edits.append({Edit::Insert, int(j), wanted[j]});
            ++j;
        } else {
            break; // unreachable: the texts differ in isolates only
        }
    }
    return edits;
}

QString ChordMarkIsolates::applied(QStringView display, const QList<Edit> &edits)
{
    QString text = display.toString();
    for (const Edit &edit : edits) {
        if (edit.kind == Edit::Insert)
            text.insert(edit.position, edit.character);
        else
            text.remove(edit.position, 1);
    }
    return text;
}

std::optional<int> ChordMarkIsolates::bracketBehindDeletedIsolate(QStringView before,
                                                                  QStringView after)
{
    if (after.size() != before.size() - 1)
        return std::nullopt;
    const auto mismatch = std::mismatch(after.begin(), after.end(), before.begin());
    const qsizetype at = mismatch.first - after.begin();
    // The remainders must agree, so exactly one character was removed, at `at`. When `after` is a
    // prefix of `before`, `at` is its length.
    if (before.mid(at + 1) != after.mid(at))
        return std::nullopt;
    const QChar removed = before[at];
    if (removed == QChar(kPopIsolate) && at > 0 && after[at - 1] == u']')
        return int(at - 1);
    if (removed == QChar(kLeftToRightIsolate) && at < after.size() && after[at] == u'[')
        return int(at);
    return std::nullopt;
}
