#pragma once

#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QHash>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// A song card's tags as the song list model's role carries them: maps with
// "id", "name" and "color" (the stored colour text, "" for none). A list of
// tags a screen shows on its own is a TagListModel.
class TagValues
{
public:
    using TagsById = QHash<QString, std::shared_ptr<const Tag>>;

    static QVariantMap of(const Tag &tag);
    static TagsById byId(const QList<std::shared_ptr<const Tag>> &tags);
    // The song's tags that exist, in the song's order; ids without a tag
    // record (a tag deleted elsewhere, or tags not loaded yet) are skipped.
    static QVariantList ofSong(const Song &song, const TagsById &tags);
};
