#pragma once

#include "BookSection.h"

#include <QString>

#include <optional>

// A divider page between the songs of a songbook template. Its type is
// always "divider". Nothing in the program reads its fields yet; their names
// say what they are for.
class SectionDivider : public BookSection
{
public:
    // What copyWith may replace; what is left out is kept.
    struct Changes
    {
        std::optional<QString> title = {};
        std::optional<QString> subtitle = {};
        std::optional<QString> imagePath = {};
        std::optional<bool> startOnNewPage = {};
    };

    explicit SectionDivider(QString title);

    SectionDivider copyWith(const Changes &changes) const;

    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> imagePath;
    bool startOnNewPage = false;
};
