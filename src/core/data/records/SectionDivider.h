#pragma once

#include "BookSection.h"

#include <QString>

#include <functional>
#include <optional>

// A divider page between the songs of a songbook template. Its type is
// always "divider". Nothing in the program reads its fields yet; their names
// say what they are for.
class SectionDivider : public BookSection
{
public:
    explicit SectionDivider(QString title);

    // A copy changed by `edit`.
    SectionDivider copyWith(const std::function<void(SectionDivider &)> &edit) const;

    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> imagePath;
    bool startOnNewPage = false;
};
