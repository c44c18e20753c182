#pragma once

#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QHash>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// Tags as QML draws them: maps with "id", "name" and "color" (the stored
// colour text, "" for none). One place, so every chip reads the same keys.
class TagValues
{
public:
    using TagsById = QHash<QString, std::shared_ptr<const Tag>>;

    static QVariantMap of(const Tag &tag);
    static TagsById byId(const QList<std::shared_ptr<const Tag>> &tags);
    // The song's tags that exist, in the song's order; ids without a tag
    // record (a tag deleted elsewhere, or tags not loaded yet) are skipped.
    static QVariantList ofSong(const Song &song, const TagsById &tags);
    // Every tag, by name (NameOrder).
    static QVariantList ofAll(const QList<std::shared_ptr<const Tag>> &tags);
};
