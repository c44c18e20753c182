#include "TagRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"
#include "data/records/Song.h"

QList<std::shared_ptr<Tag>> TagRepository::getAll() const
{
    return RepositoryBoxes::recordsOf<Tag>(RepositoryBoxes::tags()->values());
}

void TagRepository::save(const Tag &tag) const
{
    const auto box = RepositoryBoxes::tags();
    const std::optional<QVariant> stored = box->get(tag.id);
    const std::shared_ptr<Tag> existing = RepositoryBoxes::recordOf<Tag>(stored);
    if (!existing) {
        box->put(tag.id, RepositoryBoxes::wrap(tag));
        return;
    }
    existing->name = tag.name;
    existing->color = tag.color;
    box->put(tag.id, *stored);
}

void TagRepository::remove(const QString &id) const
{
    RepositoryBoxes::tags()->remove(id);
}

void TagRepository::removeFromAllSongs(const QString &tagId) const
{
    const auto box = RepositoryBoxes::songs();
    for (const QVariant &value : box->values()) {
        const auto song = std::dynamic_pointer_cast<Song>(value.value<BoxRecordPtr>());
        if (!song || !song->tags.contains(tagId))
            continue;
        QStringList tags = song->tags;
        tags.removeOne(tagId);
        song->tags = tags;
        box->put(song->id, value);
    }
}
