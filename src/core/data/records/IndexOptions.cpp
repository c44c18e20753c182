/*
 * Gives IndexOptions its defaults and builds changed copies field by field. copyWith needs one
 * applyChange call per Changes member; a member without its call would be ignored.
 */
#include "IndexOptions.h"

#include "RecordChanges.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The titles come from the translator installed when the object is made, not when it is shown.
IndexOptions::IndexOptions()
    : alphabeticalTitle(QCoreApplication::translate("IndexOptions", "אינדקס א-ב"))
    , artistsTitle(QCoreApplication::translate("IndexOptions", "אינדקס אמנים"))
    , tagsTitle(QCoreApplication::translate("IndexOptions", "אינדקס תגיות"))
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
