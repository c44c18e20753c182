/*
 * Turns a song's stored keys into what the key drop-down and the chord bar show. pickerValue reads
 * the version's own entry even when it is empty, whereas keyOfVersion leaves the choice to
 * Song::keyOfVersion.
 */
#include "SongKeys.h"

#include "data/records/Song.h"

using namespace Qt::StringLiterals;

const QStringList &SongKeys::pickerKeys()
{
    static const QStringList keys = {
        u"C"_s,  u"C#"_s, u"D"_s,   u"D#"_s, u"E"_s,   u"F"_s,   u"F#"_s,  u"G"_s,
        u"G#"_s, u"A"_s,  u"A#"_s,  u"B"_s,  u"Cm"_s,  u"C#m"_s, u"Dm"_s,  u"D#m"_s,
        u"Em"_s, u"Fm"_s, u"F#m"_s, u"Gm"_s, u"G#m"_s, u"Am"_s,  u"A#m"_s, u"Bm"_s,
    };
    return keys;
}

QString SongKeys::pickerValue(const Song &song, const std::optional<QString> &currentVersion)
{
    if (!currentVersion)
        return {};
    // An entry that exists wins over originalKey even when it is empty, so a cleared key gives ""
    // and the drop-down shows its hint.
    const QString key = song.versionKeys.find(*currentVersion).value_or(song.originalKey);
    return pickerKeys().contains(key) ? key : QString();
}

QString SongKeys::keyOfVersion(const Song &song, const std::optional<QString> &currentVersion)
{
    return currentVersion ? song.keyOfVersion(*currentVersion) : QString();
}

QString SongKeys::label(const QString &key)
{
    return key.isEmpty() ? u"?"_s : key;
}
