#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The chords the chord bar offers, in button order: the bar's leading
// chords, then the user's custom chords in their stored order. Keyboard
// shortcuts pick chords by their index in this list.
class ChordBarChords
{
public:
    ChordBarChords() = delete;

    // The seven diatonic chords of the key; when the key is empty or not one
    // of the 24, the chords the version's text already uses instead (each
    // mark's name once, in the order they first appear, what is not a chord
    // name left out), so a version without a key still has its chords at
    // hand.
    static QStringList leadingChords(const QString &key, QStringView versionText);

    static QStringList names(const QString &key, QStringView versionText,
                             const QStringList &customChordNames);

    // The index in names() of the custom chord with this id, given the ids
    // of the custom chords in the same order as their names: the number of
    // leading chords plus the chord's position. Nothing when no custom chord
    // has the id.
    static std::optional<qsizetype> indexOfCustomChord(const QString &key, QStringView versionText,
                                                       const QStringList &customChordIds,
                                                       const QString &id);
};
