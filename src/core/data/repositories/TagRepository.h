#pragma once

#include "data/records/Tag.h"

#include <QList>

#include <memory>

// The tags, in the box "tags" under their ids.
class TagRepository
{
public:
    QList<std::shared_ptr<const Tag>> getAll() const;
    // Stores the tag under its id, replacing the tag with that id (its name
    // and colour, none included). Tags read before keep their old values.
    void save(const Tag &tag) const;
    // Removes the tag record only; songs keep its id until
    // removeFromAllSongs.
    void remove(const QString &id) const;
    // Takes the tag off every song that carries it (the first occurrence),
    // leaving every other field, updatedAt included, as it was.
    void removeFromAllSongs(const QString &tagId) const;
};
