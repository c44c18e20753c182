#pragma once

#include <QHash>
#include <QString>

#include <memory>

class AutomaticBackups;
class BookTemplateLibrary;
class DeletedSongs;
class EditedSong;
class PlaylistLibrary;
class Settings;
class ShortcutMap;
class SongLibrary;

// The state the whole program shares, one object per kind, each created the
// first time it is asked for and kept until the end (or until clear(), which
// tests use to start afresh). Screens never hold their own copies: the
// library screen, the editor and a stage view watch the same objects, so a
// save anywhere reaches every screen through the objects' signals.
//
//   AppState::instance().library().saveSong(song);
class AppState
{
public:
    AppState();
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // The state of the running program.
    static AppState &instance();

    // The stored settings of the program.
    Settings &settings();
    // Every song, tag and custom chord, and every write of them.
    SongLibrary &library();
    // The set lists, read on first use; made with the library, they follow
    // its deletions of songs from the start.
    PlaylistLibrary &playlists();
    // The last deletion of songs, to undo; made with the library, so it
    // hears every deletion.
    DeletedSongs &deletedSongs();
    // The working copy of one song, shared by whoever edits that song; it
    // lives while someone holds it and is read afresh after that.
    std::shared_ptr<EditedSong> editedSong(const QString &songId);
    // The editor's keyboard shortcuts, read from the store when first asked
    // for.
    ShortcutMap &shortcuts();
    // The songbook templates, the built-in default among them.
    BookTemplateLibrary &bookTemplates();

    // The backups made by themselves at start, and the one under way.
    AutomaticBackups &automaticBackups();
    // Reads everything shared from the store again, in place, after its
    // files were replaced underneath (a restore): the objects stay the same,
    // so screens keep watching them and redraw from their signals. A
    // deletion from before is forgotten: undoing it would bring songs into
    // a library that never had them.
    void reload();

    // Drops every state object; the next read creates it again from the store.
    void clear();

private:
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<SongLibrary> m_library;
    std::unique_ptr<ShortcutMap> m_shortcuts;
    std::unique_ptr<PlaylistLibrary> m_playlists;
    std::unique_ptr<DeletedSongs> m_deletedSongs;
    std::unique_ptr<BookTemplateLibrary> m_bookTemplates;
    std::unique_ptr<AutomaticBackups> m_automaticBackups;
    QHash<QString, std::weak_ptr<EditedSong>> m_editedSongs;
};
