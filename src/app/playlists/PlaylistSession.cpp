/*
 * Links one playlist screen to PlaylistLibrary. The entry model is rebuilt whenever the playlist
 * id, the playlists or the loaded songs change, or when a song of this playlist changes. Each
 * action hands its edit to PlaylistLibrary through write(), which reports a thrown std::exception
 * to the user. None of them touches the model directly: a stored edit comes back through
 * playlistsChanged and rebuild(). Navigation goes through the router, held as a QPointer, so once
 * the router is gone those calls do nothing.
 */
#include "PlaylistSession.h"

#include "UserMessages.h"
#include "library/LibraryController.h"
#include "router/AppRouter.h"
#include "router/PerformanceExtras.h"
#include "state/AppState.h"
#include "state/library/NameOrder.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

PlaylistSession::PlaylistSession(QObject *parent)
    : PlaylistSession(AppState::instance().playlists(), *AppRouter::instance(), parent)
{
}

PlaylistSession::PlaylistSession(PlaylistLibrary &playlists, AppRouter &router, QObject *parent)
    : QObject(parent)
    , m_playlists(playlists)
    , m_router(&router)
    , m_entries(new PlaylistEntryModel(this))
{
    // The connections are made before ensureLoaded, so a load that finishes during those calls
    // still reaches rebuild().
    SongLibrary &songs = m_playlists.songs();
    connect(&m_playlists, &PlaylistLibrary::playlistsChanged, this, &PlaylistSession::rebuild);
    connect(&songs, &SongLibrary::songsReset, this, &PlaylistSession::rebuild);
    connect(&songs, &SongLibrary::statusChanged, this, &PlaylistSession::rebuild);
    // Other songs' edits are ignored. songIds() is read fresh at each signal, so it follows the
    // current playlist.
    connect(&songs, &SongLibrary::songChanged, this, [this](const QString &id) {
        if (songIds().contains(id))
            rebuild();
    });
    songs.ensureLoaded();
    m_playlists.ensureLoaded();
}

PlaylistSession::~PlaylistSession() = default;

void PlaylistSession::setPlaylistId(const QString &id)
{
    // Skips the signal and the rebuild when the id does not change.
    if (id == m_playlistId)
        return;
    m_playlistId = id;
    Q_EMIT playlistIdChanged();
    rebuild();
}

bool PlaylistSession::isLoaded() const
{
    // Songs that are still loading would all show as missing.
    return m_playlists.playlist(m_playlistId)
        && m_playlists.songs().status() != SongLibrary::Status::Loading;
}

QString PlaylistSession::name() const
{
    const auto playlist = m_playlists.playlist(m_playlistId);
    return playlist ? playlist->name : QString();
}

QStringList PlaylistSession::songIds() const
{
    const auto playlist = m_playlists.playlist(m_playlistId);
    return playlist ? playlist->songIds : QStringList();
}

// While not loaded, entries stays empty and the model is cleared. Missing songs would otherwise
// all show as placeholders.
void PlaylistSession::rebuild()
{
    QList<PlaylistEntryModel::Entry> entries;
    if (isLoaded()) {
        const auto playlist = m_playlists.playlist(m_playlistId);
        for (const QString &id : playlist->songIds) {
            PlaylistEntryModel::Entry entry;
            // resolve gives a song for every id, and the code dereferences it below. missing is
            // decided separately by asking the song library for the id.
            entry.song = m_playlists.resolve(id);
            entry.missing = !m_playlists.songs().song(id);
            entry.chosenVersion = PlaylistLibrary::versionChoice(*playlist, *entry.song);
            // A song the set has no transposition or note for gets the default value, 0 or "".
            entry.transposition = playlist->songTranspositions.value(id);
            entry.writtenKey =
                entry.song->keyOfVersion(PlaylistLibrary::versionToPerform(*playlist, *entry.song));
            entry.note = playlist->songNotes.value(id);
            entries.append(std::move(entry));
        }
    }
    m_entries->setEntries(entries);
    // Emitted after the model is updated, so bindings to name, loaded and songIds see the same
    // state as the rows.
    Q_EMIT playlistChanged();
}

// Only std::exception is caught. Nothing is changed locally on failure, so the rows stay as
// stored.
template <class Write>
void PlaylistSession::write(const QString &prefix, Write &&write)
{
    try {
        write();
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(prefix, e);
    }
}

void PlaylistSession::reorder(int from, int to)
{
    write(QCoreApplication::translate("PlaylistSession", "שגיאה בשמירת הרשימה: "),
          [&] { m_playlists.reorder(m_playlistId, from, to); });
}

void PlaylistSession::chooseVersion(const QString &songId, const QString &versionName)
{
    write(QCoreApplication::translate("PlaylistSession", "שגיאה בשמירת הרשימה: "),
          [&] { m_playlists.setSongVersion(m_playlistId, songId, versionName); });
}

void PlaylistSession::removeSong(const QString &songId)
{
    write(QCoreApplication::translate("PlaylistSession", "שגיאה בשמירת הרשימה: "),
          [&] { m_playlists.removeSong(m_playlistId, songId); });
}

void PlaylistSession::moveToTop(int index)
{
    reorder(index, 0);
}

// The gap after the last entry: index 1 of 4 entries calls reorder(1, 4).
void PlaylistSession::moveToBottom(int index)
{
    reorder(index, static_cast<int>(songIds().size()));
}

void PlaylistSession::moveBy(int index, int places)
{
    // Index 2 with places 1 targets 3 and passes gap 4, after entry 3. Index 2 with places -1
    // passes gap 1, before entry 1. A target outside the list does nothing.
    const int target = index + places;
    if (places == 0 || target < 0 || target >= songIds().size())
        return;
    // A drop gap counts the list before the entry is taken out.
    reorder(index, places > 0 ? target + 1 : target);
}

void PlaylistSession::setTransposition(const QString &songId, int semitones)
{
    write(QCoreApplication::translate("PlaylistSession", "שגיאה בשמירת הרשימה: "),
          [&] { m_playlists.setSongTransposition(m_playlistId, songId, semitones); });
}

void PlaylistSession::setNote(const QString &songId, const QString &note)
{
    write(QCoreApplication::translate("PlaylistSession", "שגיאה בשמירת הרשימה: "),
          [&] { m_playlists.setSongNote(m_playlistId, songId, note); });
}

// Examples: 0 gives "" whatever the key, no key with 2 gives "+2", and no key with -3 gives "-3",
// since QString::number supplies the minus.
QString PlaylistSession::setKeyLabel(const QString &writtenKey, int semitones, int spelling)
{
    if (semitones == 0)
        return {};
    if (writtenKey.isEmpty())
        return (semitones > 0 ? u"+"_s : QString()) + QString::number(semitones);
    return ChordSpelling::transposeChord(writtenKey, semitones,
                                         static_cast<ChordSpelling::Choice>(spelling), writtenKey);
}

QVariantList PlaylistSession::songChoices(const QString &query) const
{
    // Read once, so each search result is checked against the same snapshot of the set.
    const QStringList held = songIds();
    QVariantList out;
    // By title in Hebrew order whatever the library's own sort: the picker is
    // read as an alphabetical list.
    const QList<std::shared_ptr<const Song>> found =
        NameOrder::songs(LibraryController::instance()->search(query));
    out.reserve(found.size());
    for (const auto &song : found) {
        out.append(QVariantMap{{u"songId"_s, song->id},
                               {u"title"_s, song->title},
                               {u"artist"_s, song->artist},
                               {u"held"_s, held.contains(song->id)}});
    }
    return out;
}

void PlaylistSession::addSongs(const QStringList &tickedIds)
{
    // Passes every ticked id as given.
    write(QCoreApplication::translate("PlaylistSession", "שגיאה בשמירת הרשימה: "),
          [&] { m_playlists.addSongs(m_playlistId, tickedIds); });
}

void PlaylistSession::perform()
{
    // Needs a live router and a set id.
    if (m_router && !m_playlistId.isEmpty())
        m_router->openSetlist(m_playlistId);
}

void PlaylistSession::openSong(const QString &songId)
{
    if (!m_router)
        return;
    // The song as the set plays it: its version and its set key. No list:
    // the stage view steps through the library, not the set.
    PerformanceExtras extras;
    // Without a playlist, extras keep their defaults and the song opens as stored.
    if (const auto playlist = m_playlists.playlist(m_playlistId)) {
        const auto song = m_playlists.resolve(songId);
        extras.version = PlaylistLibrary::versionToPerform(*playlist, *song);
        extras.transposition = playlist->songTranspositions.value(songId);
    }
    m_router->openPerformance(songId, extras);
}
