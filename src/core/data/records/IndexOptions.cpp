#include "IndexOptions.h"

#include "RecordChanges.h"

using namespace Qt::StringLiterals;

IndexOptions::IndexOptions()
    : alphabeticalTitle(u"אינדקס א-ב"_s)
    , artistsTitle(u"אינדקס אמנים"_s)
    , tagsTitle(u"אינדקס תגיות"_s)
{
}

IndexOptions IndexOptions::copyWith(const Changes &changes) const
{
    IndexOptions copy(*this);
    applyChange(copy.alphabeticalIndex, changes.alphabeticalIndex);
    applyChange(copy.artistsIndex, changes.artistsIndex);
    applyChange(copy.tagsIndex, changes.tagsIndex);
    applyChange(copy.alphabeticalTitle, changes.alphabeticalTitle);
    applyChange(copy.artistsTitle, changes.artistsTitle);
    applyChange(copy.tagsTitle, changes.tagsTitle);
    applyChange(copy.tagsIndexTags, changes.tagsIndexTags);
    applyChange(copy.firstLinesInIndex, changes.firstLinesInIndex);
    return copy;
}
