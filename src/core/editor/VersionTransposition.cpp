#include "VersionTransposition.h"

#include "data/records/Song.h"
#include "domain/TransposeEngine.h"

VersionTransposition VersionTransposition::of(const Song &song, const QString &versionName,
                                              int semitones)
{
    VersionTransposition result;
    result.text = TransposeEngine::transposeText(song.versions.value(versionName), semitones);
    const QString key = song.keyOfVersion(versionName);
    result.key = key.isEmpty() ? QString() : TransposeEngine::transposeChord(key, semitones);

    result.versions = song.versions;
    result.versions.insert(versionName, result.text);
    result.versionKeys = song.versionKeys;
    result.versionKeys.insert(versionName, result.key);
    return result;
}
