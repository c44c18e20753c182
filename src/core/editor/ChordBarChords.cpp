/*
 * Builds the chord bar's list of chords. leadingChords gives the key's diatonic chords or, failing
 * that, the distinct chord names marked in the text. names appends the custom chords after them.
 * indexOfCustomChord recomputes the same leading list, so its index lines up with names() for the
 * same key and text.
 */
#include "ChordBarChords.h"

#include "ChordMarkScanner.h"
#include "domain/TransposeEngine.h"
#include "exchange/SheetChordLine.h"

QStringList ChordBarChords::leadingChords(const QString &key, QStringView versionText)
{
    QStringList chords = TransposeEngine::getDiatonicChords(key);
    if (!chords.isEmpty())
        return chords;
    for (const ChordMark &mark : ChordMarkScanner::findAll(versionText)) {
        // The text between the mark's brackets, trimmed: "[Am]" gives "Am". Duplicates are
        // skipped, so each name keeps the place where it first appears.
        const QStringView name = versionText.mid(mark.start + 1, mark.length() - 2).trimmed();
        // A bracketed label ("[Verse 1]") is no chord to offer.
        if (SheetChordLine::isChordName(name) && !chords.contains(name))
            chords.append(name.toString());
    }
    return chords;
}

QStringList ChordBarChords::names(const QString &key, QStringView versionText,
                                  const QStringList &customChordNames)
{
    return leadingChords(key, versionText) + customChordNames;
}

std::optional<qsizetype> ChordBarChords::indexOfCustomChord(const QString &key,
                                                            QStringView versionText,
                                                            const QStringList &customChordIds,
                                                            const QString &id)
{
    const qsizetype position = customChordIds.indexOf(id);
    if (position < 0)
        return std::nullopt;
    // For example, 7 diatonic chords and an id at position 2 give index 9.
    return leadingChords(key, versionText).size() + position;
}
