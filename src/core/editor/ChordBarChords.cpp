#include "ChordBarChords.h"

#include "domain/TransposeEngine.h"

QStringList ChordBarChords::names(const QString &key, const QStringList &customChordNames)
{
    return TransposeEngine::getDiatonicChords(key) + customChordNames;
}

std::optional<qsizetype> ChordBarChords::indexOfCustomChord(const QString &key,
                                                            const QStringList &customChordIds,
                                                            const QString &id)
{
    const qsizetype position = customChordIds.indexOf(id);
    if (position < 0)
        return std::nullopt;
    return TransposeEngine::getDiatonicChords(key).size() + position;
}
