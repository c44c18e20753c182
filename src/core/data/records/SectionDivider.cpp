#include "SectionDivider.h"

using namespace Qt::StringLiterals;

SectionDivider::SectionDivider(QString dividerTitle)
    : BookSection(u"divider"_s)
    , title(std::move(dividerTitle))
{
}

SectionDivider SectionDivider::copyWith(const std::function<void(SectionDivider &)> &edit) const
{
    SectionDivider copy(*this);
    edit(copy);
    return copy;
}
