#include "PlaylistSession.h"

#include "router/AppRouter.h"
#include "shell/UserMessages.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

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
    SongLibrary &songs = m_playlists.songs();
    connect(&m_playlists, &PlaylistLibrary::playlistsChanged, this, &PlaylistSession::rebuild);
    connect(&songs, &SongLibrary::songsReset, this, &PlaylistSession::rebuild);
    connect(&songs, &SongLibrary::statusChanged, this, &PlaylistSession::rebuild);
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

void PlaylistSession::rebuild()
{
    QList<PlaylistEntryModel::Entry> entries;
    if (isLoaded()) {
        const auto playlist = m_playlists.playlist(m_playlistId);
        for (const QString &id : playlist->songIds) {
            PlaylistEntryModel::Entry entry;
            entry.song = m_playlists.resolve(id);
            entry.missing = !m_playlists.songs().song(id);
            entry.chosenVersion = PlaylistLibrary::versionChoice(*playlist, *entry.song);
            entries.append(std::move(entry));
        }
    }
    m_entries->setEntries(entries);
    Q_EMIT playlistChanged();
}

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
    write(u"שגיאה בשמירת הרשימה: "_s, [&] { m_playlists.reorder(m_playlistId, from, to); });
}

void PlaylistSession::chooseVersion(const QString &songId, const QString &versionName)
{
    write(u"שגיאה בשמירת הרשימה: "_s,
          [&] { m_playlists.setSongVersion(m_playlistId, songId, versionName); });
}

void PlaylistSession::removeSong(const QString &songId)
{
    write(u"שגיאה בשמירת הרשימה: "_s, [&] { m_playlists.removeSong(m_playlistId, songId); });
}

QVariantList PlaylistSession::songChoices() const
{
    QVariantList out;
    const auto &songs = m_playlists.songs().songs();
    out.reserve(songs.size());
    for (const auto &song : songs) {
        out.append(QVariantMap{
            {u"songId"_s, song->id}, {u"title"_s, song->title}, {u"artist"_s, song->artist}});
    }
    return out;
}

void PlaylistSession::addSongs(const QStringList &tickedIds)
{
    write(u"שגיאה בשמירת הרשימה: "_s, [&] { m_playlists.addSongs(m_playlistId, tickedIds); });
}

void PlaylistSession::perform()
{
    if (m_router && !m_playlistId.isEmpty())
        m_router->push(u"/playlists/"_s + m_playlistId + u"/perform"_s);
}

void PlaylistSession::openSong(const QString &songId)
{
    if (m_router)
        m_router->push(u"/performance/"_s + songId);
}
