/*
 * Builds one version's transposed text and key, plus full copies of versions and versionKeys that
 * hold them, so both can be stored in one change.
 */
#include "VersionTransposition.h"

#include "data/records/Song.h"
#include "domain/TransposeEngine.h"

VersionTransposition VersionTransposition::of(const Song &song, const QString &versionName,
                                              int semitones, ChordSpelling::Choice spelling)
{
    VersionTransposition result;
    const QString key = song.keyOfVersion(versionName);
    result.text =
        ChordSpelling::transposeText(song.versions.value(versionName), semitones, spelling, key);
    // An empty key stays "" rather than being transposed, and it is still written below as the
    // version's own entry.
    result.key = key.isEmpty() ? QString() : TransposeEngine::transposeChord(key, semitones);

    result.versions = song.versions;
    result.versions.insert(versionName, result.text);
    result.versionKeys = song.versionKeys;
    result.versionKeys.insert(versionName, result.key);
    return result;
}
