#pragma once

#include "data/records/Song.h"

#include <QList>

#include <memory>

// The songs of the library, in the box "songs" under their ids. Stateless:
// every call works on the box's in-memory table, so any number of these
// may exist. Songs returned are the box's own const objects, shared by every
// reader; a change is a new song (Song::copyWith) saved here. Nobody is
// notified of a write: callers invalidate what shows the changed data.
class SongRepository
{
public:
    // Every song, in key order.
    QList<std::shared_ptr<const Song>> getAll() const;
    // The song with this id, or null when there is none. Throws the store's
    // BoxError when the box cannot be read: "no song" would hide the failure.
    std::shared_ptr<const Song> getById(const QString &id) const;
    // Stores the song under its id, replacing any song with that id.
    void save(const Song &song) const;
    // Stores it as save() does, but the box keeps only where it wrote the
    // song and reads it back from the file when it is first asked for: an
    // import of many songs then holds none of them decoded.
    void saveImported(const Song &song) const;
    // Removes the song only. The playlists that list it are PlaylistLibrary's
    // to rewrite (SongLibrary tells it which songs went), so that the
    // playlists held in memory and the stored ones never part.
    void remove(const QString &id) const;
};
