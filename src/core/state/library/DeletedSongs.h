#pragma once

#include "data/records/Playlist.h"
#include "data/records/Song.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

class PlaylistLibrary;
class SongLibrary;

// The last deletion of songs, kept so that it can be undone: the songs'
// records as they were stored, and every playlist that held them as it was
// just before. Whoever deletes songs (the editor, the stage, the library's
// selection) goes through SongLibrary as always; this object hears the
// deletion from there, so no screen can delete without leaving a way back.
//
// undo() writes the songs back with their own ids and contents through
// SongLibrary, and their entries back into each playlist (place, version,
// set key, note) through PlaylistLibrary, then forgets the deletion. The
// frame offers the undo while its snack bar shows and calls forget() when
// the bar goes.
class DeletedSongs : public QObject
{
    Q_OBJECT

public:
    DeletedSongs(SongLibrary &songs, PlaylistLibrary &playlists, QObject *parent = nullptr);
    ~DeletedSongs() override;

    // Whether there is a deletion to undo.
    bool canUndo() const { return !m_songs.isEmpty(); }
    // The deleted songs, in the order they were deleted.
    const QList<std::shared_ptr<const Song>> &songs() const { return m_songs; }

    // Puts the last deletion back and forgets it. A song whose id the
    // library holds again is left as the library has it. Throws the
    // store's error; what was written before it stays, and the deletion
    // is forgotten all the same (a second try would write the songs twice).
    void undo();
    void forget();

Q_SIGNALS:
    // Songs were deleted: `count` of them, the first titled `title`.
    void deleted(int count, const QString &title);
    void canUndoChanged();

private:
    void remember(const QStringList &ids);
    void settle(const QStringList &removedIds);

    SongLibrary &m_library;
    PlaylistLibrary &m_playlists;
    // What the deletion under way found before it started.
    QList<std::shared_ptr<const Song>> m_pendingSongs;
    QList<std::shared_ptr<const Playlist>> m_pendingPlaylists;
    QList<std::shared_ptr<const Song>> m_songs;
    QList<std::shared_ptr<const Playlist>> m_before;
    bool m_undoing = false;
};
