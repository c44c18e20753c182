/*
 * Turns tag records into the maps that a song card's tags role carries. The id map is built once
 * per tag list, so each card finds its tags by id.
 */
#include "TagValues.h"

using namespace Qt::StringLiterals;

QVariantMap TagValues::of(const Tag &tag)
{
    return {{u"id"_s, tag.id}, {u"name"_s, tag.name}, {u"color"_s, tag.color.value_or(QString())}};
}

TagValues::TagsById TagValues::byId(const QList<std::shared_ptr<const Tag>> &tags)
{
    TagsById map;
    map.reserve(tags.size());
    // With duplicate ids the later tag wins, since insert replaces the earlier entry.
    for (const auto &tag : tags)
        map.insert(tag->id, tag);
    return map;
}

QVariantList TagValues::ofSong(const Song &song, const TagsById &tags)
{
    QVariantList result;
    for (const QString &id : song.tags) {
        const auto found = tags.constFind(id);
        if (found != tags.constEnd())
            result.append(of(**found));
    }
    return result;
}
