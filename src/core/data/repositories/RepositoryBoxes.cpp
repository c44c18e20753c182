#include "RepositoryBoxes.h"

#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"

using namespace Qt::StringLiterals;

std::shared_ptr<Box> RepositoryBoxes::songs()
{
    return DatabaseManager::openBox(u"songs"_s, u"Song"_s);
}

void RepositoryBoxes::openSongsInBackground(
    std::function<void(const std::shared_ptr<const Box> &)> then)
{
    DatabaseManager::openBoxInBackground(u"songs"_s, u"Song"_s, std::move(then));
}

std::shared_ptr<Box> RepositoryBoxes::playlists()
{
    return DatabaseManager::openBox(u"playlists"_s, u"Playlist"_s);
}

std::shared_ptr<Box> RepositoryBoxes::tags()
{
    return DatabaseManager::openBox(u"tags"_s, u"Tag"_s);
}

std::shared_ptr<Box> RepositoryBoxes::customChords()
{
    return DatabaseManager::openBox(u"custom_chords"_s, u"CustomChord"_s);
}

std::shared_ptr<Box> RepositoryBoxes::bookTemplates()
{
    return DatabaseManager::openBox(u"book_templates"_s, u"BookTemplate"_s);
}

std::shared_ptr<Box> RepositoryBoxes::shortcuts()
{
    // JSON texts, not records.
    return DatabaseManager::openBox(u"shortcuts"_s);
}
