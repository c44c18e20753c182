/*
 * Builds playlists and changed copies of them; the constructor and copyWith both go through apply,
 * which replaces only the fields a Changes holds and keeps the rest.
 */
#include "Playlist.h"

#include "RecordChanges.h"

Playlist::Playlist(QString playlistId)
    : Playlist(std::move(playlistId), Changes{})
{
}

Playlist::Playlist(QString playlistId, const Changes &fields)
    : id(std::move(playlistId))
    , createdAt(fields.createdAt ? *fields.createdAt : QDateTime::currentDateTime())
{
    apply(fields);
}

Playlist Playlist::copyWith(const Changes &changes) const
{
    Playlist copy(*this);
    copy.apply(changes);
    return copy;
}

void Playlist::apply(const Changes &changes)
{
    applyChange(name, changes.name);
    applyChange(songIds, changes.songIds);
    applyChange(createdAt, changes.createdAt);
    applyChange(songVersions, changes.songVersions);
    applyChange(songTranspositions, changes.songTranspositions);
    applyChange(songNotes, changes.songNotes);
}
