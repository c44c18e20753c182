#pragma once

#include "data/records/OrderedStringMap.h"
#include "domain/ChordSpelling.h"

#include <QString>

class Song;

// One version of a song moved by semitones together with its key: what the
// chord bar's half-tone buttons store.
//
// The result holds the song's whole versions and versionKeys maps, to be
// stored together in one change. The version gets a key entry of its own,
// also when its key came from the song's original key, and an entry "" when
// it had no key at all; other versions and their keys are carried over as
// they are. The original key is never touched.
//
// The chords of the text are spelled as `spelling` says (the user's choice;
// sharps unless they chose otherwise). The key itself keeps the sharp names
// of the key list, so the key drop-down and the chord bar still know it.
struct VersionTransposition
{
    QString text; // the version's new text ("" when the song lacks the version)
    QString key;  // the version's new key ("" when it had none)
    OrderedStringMap versions;
    OrderedStringMap versionKeys;

    static VersionTransposition of(const Song &song, const QString &versionName, int semitones,
                                   ChordSpelling::Choice spelling = ChordSpelling::Choice::Sharps);
};
