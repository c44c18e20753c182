/*
 * Holds the in-memory lists of songs, tags and custom chords that the screens read, and keeps them
 * in step with the repositories that store them. Songs are kept sorted by id, so lookups and
 * single edits use binary search; tags and chords are read again in full after each change. load()
 * fills everything at once. It uses songs and a search index prepared on the box-opening thread
 * when they match the current box, so prepareInBackground must run before it for that shortcut.
 * Edits write to the repository first, then update the lists and emit signals; writes the store
 * loses are tracked as unsaved ids together with a storage-lost message.
 */
#include "SongLibrary.h"

#include "data/box_store/Box.h"
#include "data/box_store/BoxError.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/RepositoryBoxes.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/SongFileImport.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

SongLibrary::SongLibrary(QObject *parent)
    : QObject(parent)
{
}

SongLibrary::~SongLibrary() = default;

void SongLibrary::loadLater()
{
    // Repeated calls made before the queued load runs collapse into one.
    if (m_loadPending)
        return;
    m_loadPending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct load() in between clears the flag, so the queued load then does nothing.
        if (m_loadPending)
            load();
    });
}

void SongLibrary::ensureLoaded()
{
    // Only the Loading status schedules a load; a library that is Ready or in Error is left as it
    // is.
    if (m_status == Status::Loading)
        loadLater();
}

void SongLibrary::prepareInBackground()
{
    // The Prepared object is shared by this member and the callback, so it survives whichever side
    // finishes last.
    auto prepared = std::make_shared<Prepared>();
    m_prepared = prepared;
    // Runs on the opening thread, before anything here can see the box.
    RepositoryBoxes::openSongsInBackground([prepared](const std::shared_ptr<const Box> &box) {
        prepared->songs = RepositoryBoxes::recordsOf<Song>(box->values());
        prepared->index = SongSearchIndex(prepared->songs);
        prepared->writeOffset = box->writeOffset();
        prepared->box = box;
    });
}

std::optional<SongSearchIndex> SongLibrary::takePreparedIndex()
{
    // The index is handed over once, and a second call gets nullopt; it holds a value only while
    // load() emits songsReset.
    return std::exchange(m_preparedIndex, std::nullopt);
}

void SongLibrary::load()
{
    m_loadPending = false;
    QList<std::shared_ptr<const Song>> songs;
    QList<std::shared_ptr<const Tag>> tags;
    QList<std::shared_ptr<const CustomChord>> chords;
    std::optional<SongSearchIndex> index;
    try {
        // Taking the box waits for its opening, and with it for what was
        // prepared there: from here that is safe to read.
        const std::shared_ptr<Box> box = RepositoryBoxes::songs();
        // The preparation is taken out even when it goes unused, so a later load never reuses it.
        const std::shared_ptr<Prepared> prepared = std::exchange(m_prepared, nullptr);
        // The prepared songs are used only if they came from this same box and its write offset is
        // unchanged since; otherwise they are read again through the repository.
        if (prepared && prepared->box.lock() == box
            && prepared->writeOffset == box->writeOffset()) {
            songs = std::move(prepared->songs);
            index = std::move(prepared->index);
        } else {
            songs = SongRepository().getAll();
        }
        tags = TagRepository().getAll();
        chords = CustomChordRepository().getAll();
    } catch (const std::exception &e) {
        // On failure all three lists are emptied and the error text is kept, and every list signal
        // fires so views drop their rows.
        replaceSongs({});
        m_tags.clear();
        m_customChords.clear();
        setStatus(Status::Error, QString::fromUtf8(e.what()));
        Q_EMIT songsReset();
        Q_EMIT tagsChanged();
        Q_EMIT customChordsChanged();
        return;
    }
    replaceSongs(std::move(songs));
    m_tags = std::move(tags);
    m_customChords = std::move(chords);
    // Status first: whoever follows the lists can then trust isReady().
    setStatus(Status::Ready, {});
    // The index is exposed only for the songsReset emission and cleared right after, so listeners
    // must take it during that signal.
    m_preparedIndex = std::move(index);
    Q_EMIT songsReset();
    m_preparedIndex.reset();
    Q_EMIT tagsChanged();
    Q_EMIT customChordsChanged();
}

void SongLibrary::setStatus(Status status, const QString &error)
{
    if (status == m_status && error == m_error)
        return;
    m_status = status;
    m_error = error;
    Q_EMIT statusChanged();
}

void SongLibrary::replaceSongs(QList<std::shared_ptr<const Song>> songs)
{
    const qsizetype before = m_songs.size();
    m_songs = std::move(songs);
    // Lists handed in must be sorted by id, because songPosition relies on it; the assert checks
    // this only in debug builds.
    Q_ASSERT(std::is_sorted(m_songs.cbegin(), m_songs.cend(),
                            [](const auto &a, const auto &b) { return a->id < b->id; }));
    // songCountChanged fires only when the size differs; replacing 40 songs with 40 others emits
    // none.
    if (m_songs.size() != before)
        Q_EMIT songCountChanged();
}

qsizetype SongLibrary::songPosition(const QString &id) const
{
    // Returns where the id is, or where it would be inserted; callers compare the id at that place
    // to tell which.
    const auto it =
        std::lower_bound(m_songs.cbegin(), m_songs.cend(), id,
                         [](const auto &song, const QString &key) { return song->id < key; });
    return it - m_songs.cbegin();
}

std::shared_ptr<const Song> SongLibrary::song(const QString &id) const
{
    const qsizetype at = songPosition(id);
    return at < m_songs.size() && m_songs.at(at)->id == id ? m_songs.at(at) : nullptr;
}

std::shared_ptr<const Tag> SongLibrary::tag(const QString &id) const
{
    // Tags are not kept sorted, so this is a linear scan.
    for (const auto &tag : m_tags) {
        if (tag->id == id)
            return tag;
    }
    return nullptr;
}

void SongLibrary::putSong(const Song &song)
{
    auto stored = std::make_shared<const Song>(song);
    const qsizetype at = songPosition(song.id);
    // An existing id is replaced in place without a count signal; a new id is inserted at its
    // sorted place.
    if (at < m_songs.size() && m_songs.at(at)->id == song.id) {
        m_songs[at] = stored;
    } else {
        m_songs.insert(at, std::move(stored));
        Q_EMIT songCountChanged();
    }
}

void SongLibrary::dropSong(const QString &id)
{
    const qsizetype at = songPosition(id);
    if (at < m_songs.size() && m_songs.at(at)->id == id) {
        m_songs.removeAt(at);
        Q_EMIT songCountChanged();
    }
}

void SongLibrary::saveSong(const Song &song)
{
    // The store is written before the list; a lost write still keeps the song in memory and marks
    // it unsaved instead of dropping it.
    const QString lost = storeSong(SongRepository(), song);
    putSong(song);
    announceUnsaved(lost);
    Q_EMIT songChanged(song.id);
}

QString SongLibrary::storeSong(const SongRepository &repository, const Song &song)
{
    try {
        repository.save(song);
        return {};
    } catch (const StoreLostError &e) {
        // An id is listed once, however many of its writes were lost.
        if (!m_unsavedIds.contains(song.id))
            m_unsavedIds.append(song.id);
        return e.message();
    }
}

void SongLibrary::announceUnsaved(const QString &lost)
{
    if (lost.isEmpty())
        return;
    // After the song is in the lists: whoever hears this counts it.
    const bool first = m_storageLost.isEmpty();
    // Only the first lost write sets the message; later losses keep it and only signal that the
    // unsaved list changed.
    if (first) {
        m_storageLost = lost;
        Q_EMIT storageLostChanged();
    }
    Q_EMIT unsavedSongsChanged();
}

QList<std::shared_ptr<const Song>> SongLibrary::unsavedSongs() const
{
    QList<std::shared_ptr<const Song>> songs;
    for (const QString &id : m_unsavedIds) {
        // Ids whose song has since been removed are skipped.
        if (std::shared_ptr<const Song> kept = song(id))
            songs.append(kept);
    }
    return songs;
}

void SongLibrary::removeSong(const QString &id)
{
    // Listeners hear of the removal before the store and the lists change.
    Q_EMIT songsAboutToBeRemoved({id});
    discardUntouchedSong(id);
}

void SongLibrary::discardUntouchedSong(const QString &id)
{
    SongRepository().remove(id);
    dropSong(id);
    Q_EMIT songsRemoved({id});
    Q_EMIT songChanged(id);
}

void SongLibrary::saveSongs(const QList<Song> &songs)
{
    if (songs.isEmpty())
        return;
    const SongRepository repository;
    try {
        // storeSong catches lost writes only; any other exception ends the loop, and the catch
        // below resets views before passing the exception on.
        for (const Song &song : songs) {
            const QString lost = storeSong(repository, song);
            putSong(song);
            announceUnsaved(lost);
        }
    } catch (...) {
        // What was written before the failure is in the lists: say so.
        Q_EMIT songsReset();
        throw;
    }
    // One reset covers the whole batch instead of a songChanged for each song.
    Q_EMIT songsReset();
}

void SongLibrary::removeSongs(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    Q_EMIT songsAboutToBeRemoved(ids);
    const SongRepository repository;
    QStringList removed;
    removed.reserve(ids.size());
    // On a failure, removed holds only the ids already gone; failing on the third of five ids
    // reports two.
    try {
        for (const QString &id : ids) {
            repository.remove(id);
            dropSong(id);
            removed.append(id);
        }
    } catch (...) {
        Q_EMIT songsRemoved(removed);
        Q_EMIT songsReset();
        throw;
    }
    Q_EMIT songsRemoved(removed);
    Q_EMIT songsReset();
}

void SongLibrary::reloadTags()
{
    m_tags = TagRepository().getAll();
    Q_EMIT tagsChanged();
}

void SongLibrary::reloadCustomChords()
{
    m_customChords = CustomChordRepository().getAll();
    Q_EMIT customChordsChanged();
}

void SongLibrary::saveTag(const Tag &tag)
{
    TagRepository().save(tag);
    reloadTags();
}

void SongLibrary::removeTag(const QString &id)
{
    TagRepository().remove(id);
    reloadTags();
}

void SongLibrary::removeTagFromAllSongs(const QString &tagId)
{
    // Even a failure part-way has changed some songs: read what is stored.
    try {
        TagRepository().removeFromAllSongs(tagId);
    } catch (...) {
        replaceSongs(SongRepository().getAll());
        Q_EMIT songsReset();
        throw;
    }
    replaceSongs(SongRepository().getAll());
    Q_EMIT songsReset();
}

void SongLibrary::saveCustomChord(const CustomChord &chord)
{
    CustomChordRepository().save(chord);
    reloadCustomChords();
}

void SongLibrary::reorderCustomChords(const QStringList &ids)
{
    CustomChordRepository().reorder(ids);
    reloadCustomChords();
}

void SongLibrary::removeCustomChord(const QString &id)
{
    CustomChordRepository().remove(id);
    reloadCustomChords();
}

SongExchange::ImportResult SongLibrary::importSongs(const QByteArray &bytes)
{
    SongExchange::ImportResult result;
    try {
        // importBytes writes through the repositories, not these lists, so both paths reload
        // everything.
        result = SongExchange::importBytes(bytes, SongRepository(), TagRepository());
    } catch (const SongExchange::WriteFailed &) {
        // Songs and tags stored before the failed write stay: the lists
        // must show them.
        load();
        throw;
    }
    load();
    return result;
}

SongExchange::ImportResult SongLibrary::storeSongFile(const SongFileImport &file)
{
    // No reload happens here, so SongImportRun can store many files and load once at the end.
    return file.importInto(SongRepository(), TagRepository());
}

SongExchange::ImportResult SongLibrary::importSongFile(const SongFileImport &file)
{
    SongExchange::ImportResult result;
    try {
        result = storeSongFile(file);
    } catch (const SongExchange::WriteFailed &) {
        // Songs stored before the refused write stay in the store, so the lists are reloaded
        // before the error is passed on.
        load();
        throw;
    }
    load();
    return result;
}
