#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Song;

// Which key the editor shows for a song's version, in the key drop-down and
// on the chord bar. The two read the stored keys differently on purpose: a
// version whose key entry is "" shows no key in the drop-down (its own key
// was cleared) while the chord bar still plays in the song's original key.
class SongKeys
{
public:
    SongKeys() = delete;

    // The 24 keys the drop-down offers, majors then minors, each from C up
    // in sharps: "C" ... "B", "Cm" ... "Bm".
    static const QStringList &pickerKeys();

    // The drop-down's value for the current version: its versionKeys entry
    // when there is one, even an empty one, otherwise the original key; and
    // only when that is one of pickerKeys(). "" means no value (the hint
    // shows), as it does without a current version.
    static QString pickerValue(const Song &song, const std::optional<QString> &currentVersion);

    // The key the chord bar works in: the version's own key unless empty,
    // otherwise the original key; "" when neither is set or there is no
    // current version.
    static QString keyOfVersion(const Song &song, const std::optional<QString> &currentVersion);

    // What the chord bar's key label shows: the key, or "?" for none.
    static QString label(const QString &key);
};
