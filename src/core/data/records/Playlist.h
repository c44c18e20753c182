#pragma once

#include "OrderedStringMap.h"
#include "data/box_store/BoxRecord.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// A named set list: songs in playing order, and for some of them the
// version to play. Stored in the box "playlists" under its id.
//
// Playlists have no value equality: screens tell them apart by id.
class Playlist : public BoxRecord
{
public:
    // A set key moves a song by at most this many semitones either way.
    static constexpr int kMaxTransposition = 11;

    // The fields of a playlist besides its id, each optional. Given to the
    // constructor, what is left out takes its default: no name, no songs,
    // no versions, created now (local time). Given to copyWith, what is
    // left out is kept; the program never changes the creation time.
    struct Changes
    {
        std::optional<QString> name = {};
        std::optional<QStringList> songIds = {};
        std::optional<QDateTime> createdAt = {};
        std::optional<OrderedStringMap> songVersions = {};
        std::optional<QMap<QString, int>> songTranspositions = {};
        std::optional<OrderedStringMap> songNotes = {};
    };

    explicit Playlist(QString id);
    Playlist(QString id, const Changes &fields);

    Playlist copyWith(const Changes &changes) const;

    QString id;
    QString name;
    // Song ids in playing order. The program's ways of adding songs never
    // add an id twice, but a stored list may hold one twice.
    QStringList songIds;
    QDateTime createdAt;
    // Song id to the name of the version this playlist plays for it.
    OrderedStringMap songVersions;
    // Song id to the semitones the set moves that song by: the key its
    // singer sings it in. A song without an entry is played as written.
    QMap<QString, int> songTranspositions;
    // Song id to a short note for the stage ("capo 2, start with the
    // chorus"). A song without an entry has none.
    OrderedStringMap songNotes;

private:
    void apply(const Changes &changes);
};
