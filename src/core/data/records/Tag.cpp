/*
 * Builds tags and their copies; copyWith keeps the id and replaces only the name or colour a
 * change gives.
 */
#include "Tag.h"

#include "RecordChanges.h"

Tag::Tag(QString tagId, QString tagName, std::optional<QString> tagColor)
    : id(std::move(tagId))
    , name(std::move(tagName))
    , color(std::move(tagColor))
{
}

Tag Tag::copyWith(const Changes &changes) const
{
    Tag copy(*this);
    applyChange(copy.name, changes.name);
    applyChange(copy.color, changes.color);
    return copy;
}
