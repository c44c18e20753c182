/*
 * Reads and writes tags in the tags box. removeFromAllSongs also rewrites songs directly in the
 * songs box, which is why Song is included.
 */
#include "TagRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"
#include "data/records/Song.h"

QList<std::shared_ptr<const Tag>> TagRepository::getAll() const
{
    return RepositoryBoxes::recordsOf<Tag>(RepositoryBoxes::tags()->values());
}

void TagRepository::save(const Tag &tag) const
{
    RepositoryBoxes::tags()->put(tag.id, RepositoryBoxes::wrap(tag));
}

void TagRepository::remove(const QString &id) const
{
    RepositoryBoxes::tags()->remove(id);
}

void TagRepository::removeFromAllSongs(const QString &tagId) const
{
    const auto box = RepositoryBoxes::songs();
    // recordsOf returns a new list built from values() once, so the puts inside the loop replace
    // songs in the box without changing the list being walked.
    for (const auto &song : RepositoryBoxes::recordsOf<Song>(box->values())) {
        if (!song->tags.contains(tagId))
            continue;
        QStringList tags = song->tags;
        // removeOne drops the first occurrence only: a song tagged [a, b, a] keeps [b, a].
        tags.removeOne(tagId);
        // Not an edit of the song: its updatedAt stays.
        const Song untagged = song->copyWith({.tags = tags});
        box->put(untagged.id, RepositoryBoxes::wrap(untagged));
    }
}
