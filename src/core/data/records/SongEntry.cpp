/*
 * Builds the song sections of a book template, each with the section type "song", and copies them,
 * where copyWith replaces only the fields a Changes gives.
 */
#include "SongEntry.h"

#include "RecordChanges.h"

using namespace Qt::StringLiterals;

SongEntry::SongEntry(QString entrySongId)
    : BookSection(u"song"_s)
    , songId(std::move(entrySongId))
{
}

SongEntry SongEntry::copyWith(const Changes &changes) const
{
    SongEntry copy(*this);
    applyChange(copy.songId, changes.songId);
    applyChange(copy.versionName, changes.versionName);
    applyChange(copy.transposeSteps, changes.transposeSteps);
    applyChange(copy.startOnNewPage, changes.startOnNewPage);
    applyChange(copy.twoColumns, changes.twoColumns);
    return copy;
}
