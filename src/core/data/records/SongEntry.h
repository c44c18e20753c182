#pragma once

#include "BookSection.h"

#include <QString>

#include <optional>

// A song section of a songbook template: which song, and how it is laid out.
// Its type is always "song". Nothing in the program reads the optional
// fields yet; their names say what they are for.
class SongEntry : public BookSection
{
public:
    // What copyWith may replace; what is left out is kept.
    struct Changes
    {
        std::optional<QString> songId = {};
        std::optional<QString> versionName = {};
        std::optional<qint64> transposeSteps = {};
        std::optional<bool> startOnNewPage = {};
        std::optional<bool> twoColumns = {};
    };

    explicit SongEntry(QString songId);

    SongEntry copyWith(const Changes &changes) const;

    QString songId;
    // The version to print instead of the template's versionToExport.
    std::optional<QString> versionName;
    // Semitones to transpose this song by instead of the template's.
    std::optional<qint64> transposeSteps;
    bool startOnNewPage = false;
    // Overrides the template's two-column choice for this song.
    std::optional<bool> twoColumns;
};
