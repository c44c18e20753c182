#include "AppState.h"

#include "editor/EditedSong.h"
#include "library/SongLibrary.h"
#include "settings/Settings.h"

AppState::AppState() = default;

AppState::~AppState()
{
    clear();
}

AppState &AppState::instance()
{
    static AppState state;
    return state;
}

Settings &AppState::settings()
{
    if (!m_settings)
        m_settings = std::make_unique<Settings>();
    return *m_settings;
}

SongLibrary &AppState::library()
{
    if (!m_library)
        m_library = std::make_unique<SongLibrary>();
    return *m_library;
}

std::shared_ptr<EditedSong> AppState::editedSong(const QString &songId)
{
    if (auto existing = m_editedSongs.value(songId).lock())
        return existing;
    m_editedSongs.removeIf([](const auto &entry) { return entry.value().expired(); });
    auto created = std::make_shared<EditedSong>(library(), songId);
    m_editedSongs.insert(songId, created);
    return created;
}

void AppState::reload()
{
    settings().reload();
    library().load();
}

void AppState::clear()
{
    m_editedSongs.clear();
    m_library.reset();
    m_settings.reset();
}
