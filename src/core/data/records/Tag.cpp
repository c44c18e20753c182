#include "Tag.h"

Tag::Tag(QString tagId, QString tagName, std::optional<QString> tagColor)
    : id(std::move(tagId))
    , name(std::move(tagName))
    , color(std::move(tagColor))
{
}

Tag Tag::copyWith(const Changes &changes) const
{
    return Tag(id, changes.name.value_or(name), changes.color ? changes.color : color);
}
