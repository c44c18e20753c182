/*
 * Ties each repository box to its BoxTable entry and asks DatabaseManager for it with the entry's
 * name and record type on every call. The songs box can also be requested in the background,
 * handing the result to a callback.
 */
#include "RepositoryBoxes.h"

#include "data/box_store/Box.h"
#include "data/database/BoxTable.h"
#include "data/database/DatabaseManager.h"

namespace RepositoryBoxesFiles {

// The record type travels with the name, so each box is opened for the one record kind its
// repository casts its values to.
std::shared_ptr<Box> openEntry(const BoxTable::Entry &entry)
{
    return DatabaseManager::openBox(entry.name, entry.recordType);
}

} // namespace RepositoryBoxesFiles

std::shared_ptr<Box> RepositoryBoxes::songs()
{
    return RepositoryBoxesFiles::openEntry(BoxTable::songs());
}

void RepositoryBoxes::openSongsInBackground(
    std::function<void(const std::shared_ptr<const Box> &)> then)
{
    DatabaseManager::openBoxInBackground(BoxTable::songs().name, BoxTable::songs().recordType,
                                         std::move(then));
}

std::shared_ptr<Box> RepositoryBoxes::playlists()
{
    return RepositoryBoxesFiles::openEntry(BoxTable::playlists());
}

std::shared_ptr<Box> RepositoryBoxes::tags()
{
    return RepositoryBoxesFiles::openEntry(BoxTable::tags());
}

std::shared_ptr<Box> RepositoryBoxes::customChords()
{
    return RepositoryBoxesFiles::openEntry(BoxTable::customChords());
}

std::shared_ptr<Box> RepositoryBoxes::bookTemplates()
{
    return RepositoryBoxesFiles::openEntry(BoxTable::bookTemplates());
}

std::shared_ptr<Box> RepositoryBoxes::shortcuts()
{
    return RepositoryBoxesFiles::openEntry(BoxTable::shortcuts());
}
