#pragma once

#include "data/records/Tag.h"

#include <QList>

#include <memory>

// The tags, in the box "tags" under their ids.
class TagRepository
{
public:
    QList<std::shared_ptr<Tag>> getAll() const;
    // A new tag is stored as given. An existing one is changed in place (its
    // name and colour) and stored again: the stored object stays the same
    // object, so whoever holds it sees the new name.
    void save(const Tag &tag) const;
    // Removes the tag record only; songs keep its id until
    // removeFromAllSongs.
    void remove(const QString &id) const;
    // Takes the tag off every song that carries it (the first occurrence),
    // leaving every other field, updatedAt included, as it was.
    void removeFromAllSongs(const QString &tagId) const;
};
