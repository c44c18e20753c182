/*
 * Reads and writes playlists through the playlists box, each stored as a shared copy wrapped as a
 * box record.
 */
#include "PlaylistRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"

#include <exception>

QList<std::shared_ptr<const Playlist>> PlaylistRepository::getAll() const
{
    return RepositoryBoxes::recordsOf<Playlist>(RepositoryBoxes::playlists()->values());
}

std::shared_ptr<const Playlist> PlaylistRepository::getById(const QString &id) const
{
    // Any std::exception from opening or reading the box becomes null, so a failure looks the same
    // as an absent playlist.
    try {
        return RepositoryBoxes::recordOf<Playlist>(RepositoryBoxes::playlists()->get(id));
    } catch (const std::exception &) {
        return nullptr;
    }
}

void PlaylistRepository::save(const Playlist &playlist) const
{
    RepositoryBoxes::playlists()->put(playlist.id, RepositoryBoxes::wrap(playlist));
}

void PlaylistRepository::remove(const QString &id) const
{
    RepositoryBoxes::playlists()->remove(id);
}
