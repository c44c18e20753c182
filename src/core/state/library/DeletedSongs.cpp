/*
 * Records a song deletion in two steps, driven by SongLibrary's signals. Before the removal it
 * copies the songs the library holds and the stored playlists that list any of them. After the
 * removal it keeps only the songs actually removed as the undoable deletion. undo() writes back
 * whichever of those songs the library lacks and puts their entries back into each remembered
 * playlist, and forget() drops the deletion.
 */
#include "DeletedSongs.h"

#include "CoreLogging.h"
#include "data/repositories/PlaylistRepository.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <algorithm>
#include <exception>
#include <utility>

DeletedSongs::DeletedSongs(SongLibrary &songs, PlaylistLibrary &playlists, QObject *parent)
    : QObject(parent)
    , m_library(songs)
    , m_playlists(playlists)
{
    connect(&m_library, &SongLibrary::songsAboutToBeRemoved, this, &DeletedSongs::remember);
    connect(&m_library, &SongLibrary::songsRemoved, this, &DeletedSongs::settle);
}

DeletedSongs::~DeletedSongs() = default;

void DeletedSongs::remember(const QStringList &ids)
{
    // Each deletion starts clean, so nothing from an earlier remember() can join it.
    m_pendingSongs.clear();
    m_pendingPlaylists.clear();
    for (const QString &id : ids) {
        // Ids the library does not hold are skipped, so only songs it had can come back.
        if (auto song = m_library.song(id))
            m_pendingSongs.append(std::move(song));
    }
    // The stored records, which are the ones PlaylistLibrary takes the
    // songs out of (see PlaylistLibrary::takeOutSongs).
    try {
        for (const auto &playlist : PlaylistRepository().getAll()) {
            if (std::any_of(ids.cbegin(), ids.cend(),
                            [&](const QString &id) { return playlist->songIds.contains(id); }))
                m_pendingPlaylists.append(playlist);
        }
    } catch (const std::exception &e) {
        // The deletion goes on (the playlists cannot be written either);
        // only the songs can come back.
        qCWarning(lcStore) << "Playlists unread before a deletion:" << e.what();
    }
}

void DeletedSongs::settle(const QStringList &removedIds)
{
    QList<std::shared_ptr<const Song>> removed;
    for (const auto &song : std::as_const(m_pendingSongs)) {
        if (removedIds.contains(song->id))
            removed.append(song);
    }
    m_pendingSongs.clear();
    if (removed.isEmpty()) {
        m_pendingPlaylists.clear();
        return;
    }
    // canUndoChanged fires only when there was nothing to undo before; a new deletion replacing an
    // earlier one leaves canUndo true, so it stays silent.
    const bool could = canUndo();
    m_songs = std::move(removed);
    m_before = std::exchange(m_pendingPlaylists, {});
    if (!could)
        Q_EMIT canUndoChanged();
    // For example, if ids a and b were asked for but only a was held and removed, this emits
    // deleted(1, a's title).
    Q_EMIT deleted(static_cast<int>(m_songs.size()), m_songs.constFirst()->title);
}

void DeletedSongs::undo()
{
    if (!canUndo() || m_undoing)
        return;
    m_undoing = true;
    // The deletion is taken out before any write, so canUndo is already false during the writes
    // and stays false if one throws.
    const auto songs = std::exchange(m_songs, {});
    const auto before = std::exchange(m_before, {});
    Q_EMIT canUndoChanged();
    QStringList ids;
    QList<Song> missing;
    for (const auto &song : songs) {
        ids.append(song->id);
        // A song the library holds again is not rewritten, only put back into its playlists.
        if (!m_library.song(song->id))
            missing.append(*song);
    }
    try {
        m_library.saveSongs(missing);
        for (const auto &playlist : before)
            m_playlists.putBackSongs(*playlist, ids);
    } catch (...) {
        m_undoing = false;
        throw;
    }
    m_undoing = false;
}

void DeletedSongs::forget()
{
    m_before.clear();
    // Emits only when there was a deletion to drop; forgetting nothing stays silent.
    if (std::exchange(m_songs, {}).isEmpty())
        return;
    Q_EMIT canUndoChanged();
}
