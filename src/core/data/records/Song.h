#pragma once

#include "OrderedStringMap.h"
#include "Timestamp.h"
#include "data/box_store/BoxRecord.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// One song of the library: title, artist, tags, auto-scroll speed and one or
// more named versions of its chord-marked text, each version with an
// optional key of its own. Stored in the box "songs" under its id and
// exchanged as JSON.
//
// A song is a value: a change builds a new song with copyWith and stores it
// whole through SongRepository; the stored song itself is const.
class Song : public BoxRecord
{
public:
    // The name of the one version a new song has.
    static QString defaultVersionName();
    static constexpr double kDefaultScrollSpeed = 3.0;

    // The fields of a song besides its id, each optional. Given to the
    // constructor, what is left out takes its default: no title or artist,
    // no tags, the single empty version "רגיל", no key, speed 3.0, no
    // version keys, and the current time for each date (read separately).
    // Given to copyWith, what is left out is kept. The program never changes
    // a song's original key or creation time once it is made.
    struct Changes
    {
        std::optional<QString> title = {};
        std::optional<QString> artist = {};
        std::optional<QStringList> tags = {};
        std::optional<OrderedStringMap> versions = {};
        std::optional<QString> originalKey = {};
        std::optional<double> scrollSpeed = {};
        std::optional<OrderedStringMap> versionKeys = {};
        std::optional<Timestamp> createdAt = {};
        std::optional<Timestamp> updatedAt = {};
    };

    explicit Song(QString id);
    Song(QString id, const Changes &fields);
    Song(QString id, Changes &&fields);
    // Every field empty and both dates invalid, for a reader that sets each
    // field itself: the defaults above cost a clock reading per date.
    struct Unset
    {};
    Song(Unset, QString songId)
        : id(std::move(songId))
        , createdAt(QDateTime())
        , updatedAt(QDateTime())
    {
    }

    // A new song for the library: a fresh id and the title "שיר חדש".
    static Song createNew();
    // Stands in for a song a playlist names but the store no longer has;
    // never stored.
    static Song placeholderFor(const QString &missingId);

    // A new song with the given changes and everything else taken from this
    // one. updatedAt changes only when given: tagging and importing keep it.
    Song copyWith(const Changes &changes) const;

    // The key of a version: its own entry in versionKeys when that is not
    // empty, otherwise the song's original key ("" when neither is set).
    QString keyOfVersion(const QString &versionName) const;

    // The exchange form: keys id, title, artist, tags, versions,
    // originalKey, scrollSpeed, versionKeys, createdAt, updatedAt in this
    // order; maps in their own order; dates as Timestamp::toIsoString.
    nlohmann::ordered_json toJson() const;
    // Reads the exchange form. "id" and "title" are required; other keys
    // absent or null take the defaults; a value of the wrong type anywhere,
    // or a date that is not ISO 8601, refuses the whole object with
    // JsonFormatError. Unknown keys are ignored. An empty "versions" object
    // gives a song with no versions.
    static Song fromJson(const nlohmann::ordered_json &json);

    // The id never changes: it is the song's key in the box.
    QString id;
    QString title;
    QString artist;
    // Ids of the song's tags, in order.
    QStringList tags;
    // Version name to chord-marked text, in tab order.
    OrderedStringMap versions;
    QString originalKey;
    double scrollSpeed = kDefaultScrollSpeed;
    // Version name to key. May keep entries of versions since deleted; they
    // are ignored, but stored and exported with the song.
    OrderedStringMap versionKeys;
    Timestamp createdAt;
    Timestamp updatedAt;

private:
    void apply(const Changes &changes);
    void apply(Changes &&changes);
};
