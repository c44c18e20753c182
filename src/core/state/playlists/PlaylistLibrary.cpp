/*
 * Holds the playlists in the store's key order and makes every playlist write: each change is
 * saved to the PlaylistRepository first, and only then is the held record replaced and
 * playlistsChanged emitted. It follows SongLibrary only through songsRemoved, taking deleted songs
 * out of every playlist that lists them. It resolves song ids against the library, falling back to
 * a placeholder record. Helpers build new playlist values from old ones without touching held
 * state, and the writing members pass their results to store. load must run, directly or through
 * ensureLoaded, before the list reflects the store.
 */
#include "PlaylistLibrary.h"

#include "CoreLogging.h"
#include "data/records/RecordId.h"
#include "data/repositories/PlaylistRepository.h"
#include "state/library/NameOrder.h"
#include "state/library/SongLibrary.h"

#include <QCollator>

#include <algorithm>
#include <exception>

PlaylistLibrary::PlaylistLibrary(SongLibrary &songs, QObject *parent)
    : QObject(parent)
    , m_songs(songs)
{
    connect(&m_songs, &SongLibrary::songsRemoved, this, &PlaylistLibrary::takeOutSongs);
    // A new song list (a load, an import, a tag taken off every song)
    // never changes playlists; what they resolve to is the screens'
    // concern, and they follow the song library themselves.
}

PlaylistLibrary::~PlaylistLibrary() = default;

void PlaylistLibrary::load()
{
    QList<std::shared_ptr<const Playlist>> playlists;
    try {
        playlists = PlaylistRepository().getAll();
    } catch (const std::exception &e) {
        // On a failed read the held list is emptied rather than kept, and playlistsChanged still
        // fires, so screens drop any stale rows.
        m_playlists.clear();
        setStatus(Status::Error, QString::fromUtf8(e.what()));
        Q_EMIT playlistsChanged();
        return;
    }
    m_playlists = std::move(playlists);
    setStatus(Status::Ready, {});
    Q_EMIT playlistsChanged();
}

void PlaylistLibrary::ensureLoaded()
{
    // Only the first call reads; after an Error status this does not try again, whereas
    // takeOutSongs does.
    if (m_status == Status::Loading)
        load();
}

void PlaylistLibrary::setStatus(Status status, const QString &error)
{
    // Emits only when the status or the message differs, so a second successful load raises no
    // statusChanged.
    if (status == m_status && error == m_error)
        return;
    m_status = status;
    m_error = error;
    Q_EMIT statusChanged();
}

std::shared_ptr<const Playlist> PlaylistLibrary::playlist(const QString &id) const
{
    // A linear scan of the held list; null when no playlist has this id.
    for (const auto &playlist : m_playlists) {
        if (playlist->id == id)
            return playlist;
    }
    return nullptr;
}

std::shared_ptr<const Song> PlaylistLibrary::resolve(const QString &songId) const
{
    if (auto song = m_songs.song(songId))
        return song;
    // An id the song library lacks still resolves, to a placeholder built from that id, so a
    // playlist row never gets null.
    return std::make_shared<const Song>(Song::placeholderFor(songId));
}

void PlaylistLibrary::takeOutSongs(const QStringList &songIds)
{
    if (songIds.isEmpty())
        return;
    // Not read yet (or the last read failed): read first, so that what is
    // held afterwards is what is stored.
    if (m_status != Status::Ready)
        load();
    // If the read failed again, nothing is taken out, and the ids stay in the stored playlists.
    if (m_status != Status::Ready)
        return;
    const auto holds = [&](const Playlist &playlist) {
        return std::any_of(songIds.cbegin(), songIds.cend(),
                           [&](const QString &id) { return playlist.songIds.contains(id); });
    };
    try {
        // The stored records, which are the ones held here whenever
        // nothing wrote the box behind this object's back; should something
        // have, the store's record is the one to keep, less the songs.
        for (const auto &playlist : PlaylistRepository().getAll()) {
            if (holds(*playlist))
                store(withoutSongs(*playlist, songIds));
        }
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "A playlist still lists a deleted song:" << e.what();
        // Playlists earlier in the loop may already be saved when one fails, so reloading makes
        // the held list match what actually reached the store.
        load();
    }
}

void PlaylistLibrary::store(const Playlist &playlist)
{
    // Saving comes first: if it throws, m_playlists is left as it was and nothing is emitted.
    PlaylistRepository().save(playlist);
    auto stored = std::make_shared<const Playlist>(playlist);
    const auto it = std::find_if(m_playlists.begin(), m_playlists.end(),
                                 [&](const auto &p) { return p->id == playlist.id; });
    if (it != m_playlists.end()) {
        *it = std::move(stored);
    } else {
        // Key order, as the store lists them.
        const auto at =
            std::lower_bound(m_playlists.begin(), m_playlists.end(), playlist.id,
                             [](const auto &p, const QString &key) { return p->id < key; });
        m_playlists.insert(at, std::move(stored));
    }
    Q_EMIT playlistsChanged();
}

QString PlaylistLibrary::create(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A blank or whitespace-only name creates nothing and returns an empty id.
    if (trimmed.isEmpty())
        return {};
    const Playlist created(RecordId::generate(), {.name = trimmed});
    store(created);
    return created.id;
}

bool PlaylistLibrary::rename(const QString &playlistId, const QString &name)
{
    const QString trimmed = name.trimmed();
    const auto current = playlist(playlistId);
    // An unknown id or a blank name returns false and writes nothing; a name equal to the current
    // one is still stored.
    if (!current || trimmed.isEmpty())
        return false;
    store(current->copyWith({.name = trimmed}));
    return true;
}

void PlaylistLibrary::remove(const QString &playlistId)
{
    // An unknown id returns before any call to the store.
    if (!playlist(playlistId))
        return;
    PlaylistRepository().remove(playlistId);
    // The held entry goes only after the store's removal returned; if that throws, the playlist
    // stays held.
    m_playlists.removeIf([&](const auto &p) { return p->id == playlistId; });
    Q_EMIT playlistsChanged();
}

void PlaylistLibrary::reorder(const QString &playlistId, int oldIndex, int newIndex)
{
    const auto current = playlist(playlistId);
    if (!current)
        return;
    const QStringList ids = reordered(current->songIds, oldIndex, newIndex);
    // An out-of-range move, or a move that lands where the entry already was, returns the same
    // list and skips the write.
    if (ids == current->songIds)
        return;
    store(current->copyWith({.songIds = ids}));
}

void PlaylistLibrary::setSongVersion(const QString &playlistId, const QString &songId,
                                     const QString &versionName)
{
    const auto current = playlist(playlistId);
    // An empty version name is ignored rather than clearing the entry.
    if (!current || versionName.isEmpty())
        return;
    OrderedStringMap versions = current->songVersions;
    // insert replaces any earlier choice recorded for this song.
    versions.insert(songId, versionName);
    store(current->copyWith({.songVersions = versions}));
}

void PlaylistLibrary::removeSong(const QString &playlistId, const QString &songId)
{
    const auto current = playlist(playlistId);
    if (!current || !current->songIds.contains(songId))
        return;
    QStringList ids = current->songIds;
    // removeOne drops only the first occurrence of the id.
    ids.removeOne(songId);
    store(current->copyWith({.songIds = ids}));
}

void PlaylistLibrary::setSongTransposition(const QString &playlistId, const QString &songId,
                                           int semitones)
{
    const auto current = playlist(playlistId);
    if (!current)
        return;
    // Out-of-range requests are clamped to the bound rather than refused, so the stored shift
    // always lies within it.
    const int steps =
        std::clamp(semitones, -Playlist::kMaxTransposition, Playlist::kMaxTransposition);
    // value() gives 0 for a song with no entry, so setting 0 on an untransposed song writes
    // nothing.
    if (current->songTranspositions.value(songId) == steps)
        return;
    QMap<QString, int> transpositions = current->songTranspositions;
    // Zero is kept as the absence of an entry, so the map holds only non-zero shifts.
    if (steps == 0)
        transpositions.remove(songId);
    else
        transpositions.insert(songId, steps);
    store(current->copyWith({.songTranspositions = transpositions}));
}

void PlaylistLibrary::setSongNote(const QString &playlistId, const QString &songId,
                                  const QString &note)
{
    const auto current = playlist(playlistId);
    if (!current)
        return;
    // The text is trimmed, cut to kMaxNoteLength, then trimmed again, because the cut can leave
    // trailing spaces. For example, with a limit of 5, " abcd  ef" trims to "abcd  ef", cuts to
    // "abcd " and ends as "abcd".
    const QString kept = note.trimmed().left(kMaxNoteLength).trimmed();
    if (current->songNotes.value(songId) == kept)
        return;
    OrderedStringMap notes = current->songNotes;
    // An empty note removes the entry rather than storing an empty string.
    if (kept.isEmpty())
        notes.remove(songId);
    else
        notes.insert(songId, kept);
    store(current->copyWith({.songNotes = notes}));
}

int PlaylistLibrary::addSongs(const QString &playlistId, const QStringList &songIds)
{
    const auto current = playlist(playlistId);
    if (!current)
        return 0;
    const QStringList ids = withSongsAdded(current->songIds, songIds);
    store(current->copyWith({.songIds = ids}));
    // Only new ids count: for [a,b] plus [b,c,c] the list becomes [a,b,c] and this returns 1.
    return static_cast<int>(ids.size() - current->songIds.size());
}

QStringList PlaylistLibrary::reordered(const QStringList &ids, int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= ids.size() || newIndex < 0 || newIndex > ids.size())
        return ids;
    QStringList out = ids;
    const QString moved = out.takeAt(oldIndex);
    // newIndex is an insertion point in the original list, so it may equal its size, and points
    // past oldIndex shift down by one once the item is taken out. For [a,b,c], moving 0 to 2 gives
    // [b,a,c], and moving 0 to 3 gives [b,c,a].
    out.insert(oldIndex < newIndex ? newIndex - 1 : newIndex, moved);
    return out;
}

Playlist PlaylistLibrary::withoutSongs(const Playlist &playlist, const QStringList &songIds)
{
    QStringList kept = playlist.songIds;
    // Every occurrence of each id leaves the list.
    kept.removeIf([&](const QString &id) { return songIds.contains(id); });
    OrderedStringMap versions = playlist.songVersions;
    QMap<QString, int> transpositions = playlist.songTranspositions;
    OrderedStringMap notes = playlist.songNotes;
    // The version, transposition and note of each removed id go too, so nothing keyed by a deleted
    // song lingers.
    for (const QString &id : songIds) {
        versions.remove(id);
        transpositions.remove(id);
        notes.remove(id);
    }
    return playlist.copyWith({.songIds = kept,
                              .songVersions = versions,
                              .songTranspositions = transpositions,
                              .songNotes = notes});
}

void PlaylistLibrary::putBackSongs(const Playlist &before, const QStringList &songIds)
{
    const auto current = playlist(before.id);
    // A playlist deleted since then does not come back; songs are restored only into playlists
    // still held.
    if (!current)
        return;
    const Playlist restored = withSongsPutBack(*current, before, songIds);
    // Comparing the id list is enough, since the per-song maps change only for ids that are also
    // inserted.
    if (restored.songIds == current->songIds)
        return;
    store(restored);
}

Playlist PlaylistLibrary::withSongsPutBack(const Playlist &current, const Playlist &before,
                                           const QStringList &songIds)
{
    const auto wanted = [&](const QString &id) {
        // An id goes back only if it was among the removed ones and is not held now, so a song
        // added again meanwhile is not doubled and keeps its current settings.
        return songIds.contains(id) && !current.songIds.contains(id);
    };
    QStringList ids = current.songIds;
    OrderedStringMap versions = current.songVersions;
    QMap<QString, int> transpositions = current.songTranspositions;
    OrderedStringMap notes = current.songNotes;
    // In rising order of the old index, so that each entry finds the ones
    // before it already back, and an unchanged rest of the list comes out
    // exactly as it was.
    for (qsizetype at = 0; at < before.songIds.size(); ++at) {
        const QString &id = before.songIds.at(at);
        if (wanted(id))
            ids.insert(std::min(at, ids.size()), id);
    }
    for (const QString &id : songIds) {
        if (!wanted(id))
            continue;
        // Only settings the song had in before are restored; settings it did not have stay absent.
        if (const auto version = before.songVersions.find(id))
            versions.insert(id, *version);
        if (before.songTranspositions.contains(id))
            transpositions.insert(id, before.songTranspositions.value(id));
        if (const auto note = before.songNotes.find(id))
            notes.insert(id, *note);
    }
    return current.copyWith({.songIds = ids,
                             .songVersions = versions,
                             .songTranspositions = transpositions,
                             .songNotes = notes});
}

QList<std::shared_ptr<const Playlist>>
PlaylistLibrary::listOrder(QList<std::shared_ptr<const Playlist>> playlists, bool newestFirst)
{
    if (newestFirst) {
        // Newest first by createdAt; the stable sort keeps input order among equal times.
        std::stable_sort(playlists.begin(), playlists.end(),
                         [](const auto &a, const auto &b) { return a->createdAt > b->createdAt; });
        return playlists;
    }
    const QCollator &collator = NameOrder::collator();
    std::stable_sort(playlists.begin(), playlists.end(), [&](const auto &a, const auto &b) {
        // Names compare through the shared collator rather than by code unit; equal names fall
        // back to oldest first, then to input order.
        const int order = collator.compare(a->name, b->name);
        return order != 0 ? order < 0 : a->createdAt < b->createdAt;
    });
    return playlists;
}

QStringList PlaylistLibrary::withSongsAdded(const QStringList &ids, const QStringList &added)
{
    QStringList out = ids;
    // Existing order is kept, and new ids are appended in the order given, skipping any already
    // present.
    for (const QString &id : added) {
        if (!out.contains(id))
            out.append(id);
    }
    return out;
}

QString PlaylistLibrary::versionToPerform(const Playlist &playlist, const Song &song)
{
    const std::optional<QString> recorded = playlist.songVersions.find(song.id);
    // A recorded version is used only if the song still has it; otherwise, as when none is
    // recorded, the first of song.versions.keys(), or empty for a song without versions.
    if (recorded && song.versions.contains(*recorded))
        return *recorded;
    return song.versions.isEmpty() ? QString() : song.versions.keys().constFirst();
}

QString PlaylistLibrary::versionChoice(const Playlist &playlist, const Song &song)
{
    const std::optional<QString> recorded = playlist.songVersions.find(song.id);
    if (!recorded)
        return song.versions.isEmpty() ? QString() : song.versions.keys().constFirst();
    // Unlike versionToPerform, a recorded version the song no longer has yields an empty string
    // rather than the first version, so a caller can tell a lost choice from no choice.
    return song.versions.contains(*recorded) ? *recorded : QString();
}
