#include "IndexOptions.h"

using namespace Qt::StringLiterals;

IndexOptions::IndexOptions()
    : alphabeticalTitle(u"אינדקס א-ב"_s)
    , artistsTitle(u"אינדקס אמנים"_s)
    , tagsTitle(u"אינדקס תגיות"_s)
{
}

IndexOptions IndexOptions::copyWith(const std::function<void(IndexOptions &)> &edit) const
{
    IndexOptions copy(*this);
    edit(copy);
    return copy;
}
