#include "Song.h"

#include "JsonFields.h"
#include "RecordId.h"

using namespace Qt::StringLiterals;

namespace {

nlohmann::ordered_json toJsonObject(const OrderedStringMap &map)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto &[key, value] : map)
        object[key.toStdString()] = value.toStdString();
    return object;
}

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
    return u"רגיל"_s;
}

Song::Song(QString songId, QString songTitle)
    : Song(std::move(songId), std::move(songTitle), Options{})
{
}

Song::Song(QString songId, QString songTitle, const Options &options)
    : id(std::move(songId))
    , title(std::move(songTitle))
    , artist(options.artist.value_or(QString()))
    , tags(options.tags.value_or(QStringList()))
    , versions(options.versions.value_or(OrderedStringMap{{defaultVersionName(), QString()}}))
    , originalKey(options.originalKey.value_or(QString()))
    , scrollSpeed(options.scrollSpeed.value_or(kDefaultScrollSpeed))
    , versionKeys(options.versionKeys.value_or(OrderedStringMap()))
    , createdAt(options.createdAt ? *options.createdAt : Timestamp::now())
    , updatedAt(options.updatedAt ? *options.updatedAt : Timestamp::now())
{
}

Song Song::createNew()
{
    return Song(RecordId::generate(), u"שיר חדש"_s);
}

Song Song::placeholderFor(const QString &missingId)
{
    return Song(missingId, u"(שיר לא נמצא)"_s);
}

Song Song::copyWith(const Changes &changes) const
{
    return Song(id, changes.title.value_or(title),
                {
                    .artist = changes.artist.value_or(artist),
                    .tags = changes.tags.value_or(tags),
                    .versions = changes.versions.value_or(versions),
                    .originalKey = originalKey,
                    .scrollSpeed = changes.scrollSpeed.value_or(scrollSpeed),
                    .versionKeys = changes.versionKeys.value_or(versionKeys),
                    .createdAt = createdAt,
                    .updatedAt = changes.updatedAt.value_or(updatedAt),
                });
}

QString Song::keyOfVersion(const QString &versionName) const
{
    const QString own = versionKeys.value(versionName);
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
    QString songTitle = fields.requiredString("title");
    Options options{
        .artist = fields.optionalString("artist"),
        .tags = fields.optionalStringList("tags"),
        .versions = fields.optionalStringMap("versions"),
        .originalKey = fields.optionalString("originalKey"),
        .scrollSpeed = fields.optionalNumber("scrollSpeed"),
        .versionKeys = fields.optionalStringMap("versionKeys"),
        .createdAt = fields.optionalTimestamp("createdAt"),
        .updatedAt = fields.optionalTimestamp("updatedAt"),
    };
    return Song(std::move(songId), std::move(songTitle), options);
}
