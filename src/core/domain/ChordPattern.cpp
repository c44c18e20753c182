/*
 * Finds bracketed chords for the parser and the transposer. findAll first passes the text through
 * matchable, then runs the one shared compiled pattern over the result. For each match it records
 * the whole match's offsets and the inner capture's offsets. These offsets apply to the caller's
 * own text, because the repair keeps every index.
 */
#include "ChordPattern.h"

using namespace Qt::StringLiterals;

const QRegularExpression &ChordPattern::bracketed()
{
    // Compiled once, on first use, and shared by every caller and thread.
    static const QRegularExpression pattern(u"\\[([^\\]]*)\\]"_s);
    return pattern;
}

QStringView ChordPattern::matchable(QStringView text, QString &storage)
{
    // Well-formed text is matched in place: nothing is copied and storage is left untouched.
    if (text.isValidUtf16())
        return text;

    storage = text.toString();
    QChar *units = storage.data();
    const qsizetype size = storage.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (units[i].isHighSurrogate() && i + 1 < size && units[i + 1].isLowSurrogate()) {
            ++i; // a well-formed pair
            continue;
        }
        // Each lone surrogate is swapped one unit for one unit, so the copy keeps the original's
        // length and every offset found in it fits the original.
        if (units[i].isSurrogate())
            units[i] = QChar::ReplacementCharacter;
    }
    return storage;
}

QList<ChordPattern::Match> ChordPattern::findAll(QStringView text)
{
    QString storage;
    const QStringView subject = matchable(text, storage);

    QList<Match> matches;
    QRegularExpressionMatchIterator it = bracketed().globalMatch(subject);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        matches.append(Match{match.capturedStart(0), match.capturedEnd(0), match.capturedStart(1),
                             match.capturedEnd(1)});
    }
    return matches;
}
