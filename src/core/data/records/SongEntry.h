#pragma once

#include "BookSection.h"

#include <QString>

#include <functional>
#include <optional>

// A song section of a songbook template: which song, and how it is laid out.
// Its type is always "song". Nothing in the program reads the optional
// fields yet; their names say what they are for.
class SongEntry : public BookSection
{
public:
    explicit SongEntry(QString songId);

    // A copy changed by `edit`.
    SongEntry copyWith(const std::function<void(SongEntry &)> &edit) const;

    QString songId;
    // The version to print instead of the template's versionToExport.
    std::optional<QString> versionName;
    // Semitones to transpose this song by instead of the template's.
    std::optional<qint64> transposeSteps;
    bool startOnNewPage = false;
    // Overrides the template's two-column choice for this song.
    std::optional<bool> twoColumns;
};
