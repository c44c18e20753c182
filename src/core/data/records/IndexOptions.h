#pragma once

#include "data/box_store/BoxRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

// Which indexes a songbook has and what they are called. A value inside a
// template; it derives from BoxRecord only so that the store can encode it
// as a record inside the template's value.
//
// A default-made IndexOptions is the template's default: no index, the
// three Hebrew titles, no tag selection, first lines in the alphabetical
// index.
class IndexOptions : public BoxRecord
{
public:
    // Every IndexOptions carries this format number; a stored one is ignored.
    static constexpr qint64 kFormatVersion = 1;

    // What copyWith may replace; what is left out is kept.
    struct Changes
    {
        std::optional<bool> alphabeticalIndex = {};
        std::optional<bool> artistsIndex = {};
        std::optional<bool> tagsIndex = {};
        std::optional<QString> alphabeticalTitle = {};
        std::optional<QString> artistsTitle = {};
        std::optional<QString> tagsTitle = {};
        std::optional<QStringList> tagsIndexTags = {};
        std::optional<bool> firstLinesInIndex = {};
    };

    IndexOptions();

    IndexOptions copyWith(const Changes &changes) const;

    bool alphabeticalIndex = false;
    bool artistsIndex = false;
    bool tagsIndex = false;
    QString alphabeticalTitle;
    QString artistsTitle;
    QString tagsTitle;
    // The tags the tags index lists (ids or names); none for all of them.
    std::optional<QStringList> tagsIndexTags;
    // The alphabetical index also lists each song by its first sung line,
    // where that differs from its title: singers remember the opening words
    // more often than the name.
    bool firstLinesInIndex = true;

    friend bool operator==(const IndexOptions &a, const IndexOptions &b)
    {
        return a.alphabeticalIndex == b.alphabeticalIndex && a.artistsIndex == b.artistsIndex
            && a.tagsIndex == b.tagsIndex && a.alphabeticalTitle == b.alphabeticalTitle
            && a.artistsTitle == b.artistsTitle && a.tagsTitle == b.tagsTitle
            && a.tagsIndexTags == b.tagsIndexTags && a.firstLinesInIndex == b.firstLinesInIndex;
    }
};
