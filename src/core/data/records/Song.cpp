/*
 * Builds songs, copies them with changes and converts them to and from the JSON exchange form.
 * Each constructor first takes the versions and both dates from the given fields or their
 * defaults, then lets apply set every field the changes name. copyWith copies the whole song, id
 * included, and runs the same apply on the copy. fromJson reads every key into a Changes before
 * any song is made and hands it to the constructor.
 */
#include "Song.h"

#include "JsonFields.h"
#include "RecordChanges.h"
#include "RecordId.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// ordered_json keeps insertion order, so the keys come out in the map's own order, as toJson
// promises.
nlohmann::ordered_json toJsonObject(const OrderedStringMap &map)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto &[key, value] : map)
        object[key.toStdString()] = value.toStdString();
    return object;
}

// Strings are pushed in list order, so tag order survives the exchange form.
nlohmann::ordered_json toJsonArray(const QStringList &list)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const QString &s : list)
        array.push_back(s.toStdString());
    return array;
}

} // namespace

QString Song::defaultVersionName()
{
    // A name stored in songs and compared on export, not a label: it stays
    // the same whatever language the screens speak.
    return u"רגיל"_s;
}

Song::Song(QString songId)
    : Song(std::move(songId), Changes{})
{
}

// apply sets versions and the dates again from the same fields, which changes nothing; its real
// work is the fields without an initializer here.
Song::Song(QString songId, const Changes &fields)
    : id(std::move(songId))
    , versions(fields.versions ? *fields.versions
                               : OrderedStringMap{{defaultVersionName(), QString()}})
    , createdAt(fields.createdAt ? *fields.createdAt : Timestamp::now())
    , updatedAt(fields.updatedAt ? *fields.updatedAt : Timestamp::now())
{
    apply(fields);
}

Song::Song(QString songId, Changes &&fields)
    : id(std::move(songId))
    , versions(fields.versions ? std::move(*fields.versions)
                               : OrderedStringMap{{defaultVersionName(), QString()}})
    , createdAt(fields.createdAt ? *fields.createdAt : Timestamp::now())
    , updatedAt(fields.updatedAt ? *fields.updatedAt : Timestamp::now())
{
    // Versions were moved out above; emptying the optional leaves them out of the changes apply
    // receives, so the moved-from map is not assigned over them.
    fields.versions.reset();
    apply(std::move(fields));
}

Song Song::createNew()
{
    // Only the title is given: the fresh id comes from RecordId::generate, and every other field
    // takes the constructor's defaults.
    return Song(RecordId::generate(), {.title = QCoreApplication::translate("Song", "שיר חדש")});
}

Song Song::placeholderFor(const QString &missingId)
{
    // Keeps the missing id so the playlist entry still points at it; the title is translated under
    // the context "Song".
    return Song(missingId, {.title = QCoreApplication::translate("Song", "(שיר לא נמצא)")});
}

Song Song::copyWith(const Changes &changes) const
{
    // The copy keeps this song's id, since Changes has no id field.
    Song copy(*this);
    copy.apply(changes);
    return copy;
}

void Song::apply(const Changes &changes)
{
    // Each field is taken from the changes only when given, so a copyWith with an empty Changes
    // gives an equal song.
    applyChange(title, changes.title);
    applyChange(artist, changes.artist);
    applyChange(tags, changes.tags);
    applyChange(versions, changes.versions);
    applyChange(originalKey, changes.originalKey);
    applyChange(scrollSpeed, changes.scrollSpeed);
    applyChange(versionKeys, changes.versionKeys);
    applyChange(createdAt, changes.createdAt);
    applyChange(updatedAt, changes.updatedAt);
}

void Song::apply(Changes &&changes)
{
    // Same order as the const overload, moving each given value instead of copying it.
    applyChange(title, std::move(changes.title));
    applyChange(artist, std::move(changes.artist));
    applyChange(tags, std::move(changes.tags));
    applyChange(versions, std::move(changes.versions));
    applyChange(originalKey, std::move(changes.originalKey));
    applyChange(scrollSpeed, std::move(changes.scrollSpeed));
    applyChange(versionKeys, std::move(changes.versionKeys));
    applyChange(createdAt, std::move(changes.createdAt));
    applyChange(updatedAt, std::move(changes.updatedAt));
}

QString Song::keyOfVersion(const QString &versionName) const
{
    const QString own = versionKeys.value(versionName);
    // An empty entry counts as no entry: with originalKey "G", a version whose key is "A" gives
    // "A", and one whose key is empty gives "G".
    return own.isEmpty() ? originalKey : own;
}

nlohmann::ordered_json Song::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id.toStdString();
    json["title"] = title.toStdString();
    json["artist"] = artist.toStdString();
    json["tags"] = toJsonArray(tags);
    json["versions"] = toJsonObject(versions);
    json["originalKey"] = originalKey.toStdString();
    // Written as a JSON number; fromJson reads it back with optionalNumber.
    json["scrollSpeed"] = scrollSpeed;
    json["versionKeys"] = toJsonObject(versionKeys);
    json["createdAt"] = createdAt.toIsoString().toStdString();
    json["updatedAt"] = updatedAt.toIsoString().toStdString();
    return json;
}

Song Song::fromJson(const nlohmann::ordered_json &json)
{
    const JsonFields fields(json, u"Song"_s);
    // Everything is read before the song is built, so a bad value anywhere
    // refuses the object as a whole.
    QString songId = fields.requiredString("id");
    // Only id and title are required; an absent optional key leaves its change unset, so the
    // constructor's default fills it.
    const Changes read{
        .title = fields.requiredString("title"),
        .artist = fields.optionalString("artist"),
        .tags = fields.optionalStringList("tags"),
        .versions = fields.optionalStringMap("versions"),
        .originalKey = fields.optionalString("originalKey"),
        .scrollSpeed = fields.optionalNumber("scrollSpeed"),
        .versionKeys = fields.optionalStringMap("versionKeys"),
        .createdAt = fields.optionalTimestamp("createdAt"),
        .updatedAt = fields.optionalTimestamp("updatedAt"),
    };
    // read is a const lvalue here, so the copying constructor runs.
    return Song(std::move(songId), read);
}
