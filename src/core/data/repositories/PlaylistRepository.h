#pragma once

#include "data/records/Playlist.h"

#include <QList>

#include <memory>

// The playlists, in the box "playlists" under their ids. Stateless, like
// every repository.
class PlaylistRepository
{
public:
    QList<std::shared_ptr<const Playlist>> getAll() const;
    // Null when absent; never throws.
    std::shared_ptr<const Playlist> getById(const QString &id) const;
    void save(const Playlist &playlist) const;
    // Removes the playlist only; its songs stay.
    void remove(const QString &id) const;
};
