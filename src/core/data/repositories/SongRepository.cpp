#include "SongRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"
#include "data/records/Playlist.h"

#include <exception>

QList<std::shared_ptr<const Song>> SongRepository::getAll() const
{
    return RepositoryBoxes::recordsOf<Song>(RepositoryBoxes::songs()->values());
}

std::shared_ptr<const Song> SongRepository::getById(const QString &id) const
{
    try {
        return RepositoryBoxes::recordOf<Song>(RepositoryBoxes::songs()->get(id));
    } catch (const std::exception &) {
        return nullptr;
    }
}

void SongRepository::save(const Song &song) const
{
    RepositoryBoxes::songs()->put(song.id, RepositoryBoxes::wrap(song));
}

void SongRepository::remove(const QString &id) const
{
    RepositoryBoxes::songs()->remove(id);

    // Each playlist that held the song is written once, without every
    // occurrence of it and without the version chosen for it; the others
    // are not written at all.
    const auto playlistBox = RepositoryBoxes::playlists();
    for (const auto &playlist : RepositoryBoxes::recordsOf<Playlist>(playlistBox->values())) {
        if (!playlist->songIds.contains(id))
            continue;
        QStringList kept;
        for (const QString &songId : playlist->songIds) {
            if (songId != id)
                kept.append(songId);
        }
        OrderedStringMap versions = playlist->songVersions;
        versions.remove(id);
        const Playlist changed = playlist->copyWith({.songIds = kept, .songVersions = versions});
        playlistBox->put(changed.id, RepositoryBoxes::wrap(changed));
    }
}
