/*
 * Creates section dividers with the fixed type "divider" and makes copies in which only the given
 * fields are replaced.
 */
#include "SectionDivider.h"

#include "RecordChanges.h"

using namespace Qt::StringLiterals;

// The type given to BookSection is fixed, whatever title is passed.
SectionDivider::SectionDivider(QString dividerTitle)
    : BookSection(u"divider"_s)
    , title(std::move(dividerTitle))
{
}

SectionDivider SectionDivider::copyWith(const Changes &changes) const
{
    SectionDivider copy(*this);
    applyChange(copy.title, changes.title);
    applyChange(copy.subtitle, changes.subtitle);
    applyChange(copy.imagePath, changes.imagePath);
    applyChange(copy.startOnNewPage, changes.startOnNewPage);
    return copy;
}
