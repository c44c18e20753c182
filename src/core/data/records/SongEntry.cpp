#include "SongEntry.h"

using namespace Qt::StringLiterals;

SongEntry::SongEntry(QString entrySongId)
    : BookSection(u"song"_s)
    , songId(std::move(entrySongId))
{
}

SongEntry SongEntry::copyWith(const std::function<void(SongEntry &)> &edit) const
{
    SongEntry copy(*this);
    edit(copy);
    return copy;
}
