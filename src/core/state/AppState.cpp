#include "AppState.h"

#include "backups/AutomaticBackups.h"
#include "editor/EditedSong.h"
#include "library/DeletedSongs.h"
#include "library/SongLibrary.h"
#include "playlists/PlaylistLibrary.h"
#include "settings/Settings.h"
#include "shortcuts/ShortcutMap.h"
#include "songbooks/BookTemplateLibrary.h"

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
    if (!m_library) {
        m_library = std::make_unique<SongLibrary>();
        // Made with the library, read when first needed: a song deleted
        // before anyone looked at a playlist must still leave every one.
        m_playlists = std::make_unique<PlaylistLibrary>(*m_library);
        m_deletedSongs = std::make_unique<DeletedSongs>(*m_library, *m_playlists);
    }
    return *m_library;
}

DeletedSongs &AppState::deletedSongs()
{
    library();
    return *m_deletedSongs;
}

PlaylistLibrary &AppState::playlists()
{
    library();
    m_playlists->ensureLoaded();
    return *m_playlists;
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

ShortcutMap &AppState::shortcuts()
{
    if (!m_shortcuts) {
        m_shortcuts = std::make_unique<ShortcutMap>(library());
        m_shortcuts->load();
    }
    return *m_shortcuts;
}

BookTemplateLibrary &AppState::bookTemplates()
{
    if (!m_bookTemplates)
        m_bookTemplates = std::make_unique<BookTemplateLibrary>();
    return *m_bookTemplates;
}

AutomaticBackups &AppState::automaticBackups()
{
    if (!m_automaticBackups)
        m_automaticBackups = std::make_unique<AutomaticBackups>();
    return *m_automaticBackups;
}

void AppState::reload()
{
    settings().reload();
    deletedSongs().forget();
    library().load();
    // Only what was read before needs reading again; the rest is read from
    // the restored boxes when first asked for.
    if (m_playlists)
        m_playlists->load();
    if (m_shortcuts)
        m_shortcuts->load();
    if (m_bookTemplates)
        m_bookTemplates->reload();
}

void AppState::clear()
{
    // A backup under way reads the store's boxes until it ends. The object
    // itself stays: the frame watches it for the whole run.
    if (m_automaticBackups)
        m_automaticBackups->waitForFinished();
    m_shortcuts.reset();
    m_bookTemplates.reset();
    m_editedSongs.clear();
    // Before the library they watch.
    m_deletedSongs.reset();
    m_playlists.reset();
    m_library.reset();
    m_settings.reset();
}
