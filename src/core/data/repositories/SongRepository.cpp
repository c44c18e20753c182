/*
 * A thin layer over the songs box: each call opens the box and reads or writes Song records,
 * stored as shared copies. Unlike the playlist and template lookups, getById catches nothing.
 */
#include "SongRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"

#include <exception>

QList<std::shared_ptr<const Song>> SongRepository::getAll() const
{
    return RepositoryBoxes::recordsOf<Song>(RepositoryBoxes::songs()->values());
}

std::shared_ptr<const Song> SongRepository::getById(const QString &id) const
{
    return RepositoryBoxes::recordOf<Song>(RepositoryBoxes::songs()->get(id));
}

void SongRepository::save(const Song &song) const
{
    RepositoryBoxes::songs()->put(song.id, RepositoryBoxes::wrap(song));
}

void SongRepository::saveImported(const Song &song) const
{
    RepositoryBoxes::songs()->put(song.id, RepositoryBoxes::wrap(song), Box::Keep::FrameOnly);
}

void SongRepository::remove(const QString &id) const
{
    RepositoryBoxes::songs()->remove(id);
}
