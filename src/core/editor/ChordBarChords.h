#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The chords the chord bar offers, in button order: the seven diatonic
// chords of the key (none when the key is empty or not one of the 24), then
// the user's custom chords in their stored order. Keyboard shortcuts pick
// chords by their index in this list.
class ChordBarChords
{
public:
    ChordBarChords() = delete;

    static QStringList names(const QString &key, const QStringList &customChordNames);

    // The index in names() of the custom chord with this id, given the ids
    // of the custom chords in the same order as their names: the number of
    // diatonic chords of the key plus the chord's position. Nothing when no
    // custom chord has the id.
    static std::optional<qsizetype>
    indexOfCustomChord(const QString &key, const QStringList &customChordIds, const QString &id);
};
