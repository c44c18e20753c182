/*
 * Drives the set-list page. Once both the playlist named by playlistId and the song library are
 * ready, tryLoad builds one section per song and fills the section model a single time. The view
 * reports laid-out section delegates through attachSection and detachSection. updateCurrentSong
 * then picks the current song from their scene positions, unless a jump from the panel holds the
 * mark until the view moves off its landing. Each change of current song sets the scroller to that
 * song's own speed, until overrideSpeed sets one for the whole set.
 */
#include "SetlistSession.h"

#include "PlaylistSession.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

// The QML-created form, wired to the application's shared playlists and router and a clock from
// PerformanceClock::forScreens.
SetlistSession::SetlistSession(QObject *parent)
    : SetlistSession(AppState::instance().playlists(), *AppRouter::instance(),
                     PerformanceClock::forScreens(), parent)
{
}

SetlistSession::SetlistSession(PlaylistLibrary &playlists, AppRouter &router,
                               std::shared_ptr<PerformanceClock> clock, QObject *parent)
    : QObject(parent)
    , m_playlists(playlists)
    , m_router(&router)
    // The page's own start delay always: the global delay setting is the
    // single-song view's, and a set list never advances.
    , m_scroller(new AutoScroller(std::move(clock), {}, this))
    , m_sections(new SetlistSectionModel(this))
{
    // The connections come before ensureLoaded so that a change emitted during those calls still
    // reaches tryLoad. Either signal retries, since both the playlist and the songs must be ready.
    SongLibrary &songs = m_playlists.songs();
    connect(&songs, &SongLibrary::statusChanged, this, &SetlistSession::tryLoad);
    connect(&m_playlists, &PlaylistLibrary::playlistsChanged, this, &SetlistSession::tryLoad);
    songs.ensureLoaded();
    m_playlists.ensureLoaded();
}

SetlistSession::~SetlistSession() = default;

void SetlistSession::setPlaylistId(const QString &id)
{
    if (id == m_playlistId)
        return;
    m_playlistId = id;
    Q_EMIT playlistIdChanged();
    // Once loaded, tryLoad returns at once, so a new id does not rebuild the sections.
    tryLoad();
}

void SetlistSession::tryLoad()
{
    // Loads only once: later library or playlist changes still arrive here through the signals,
    // but the page stays as first read.
    if (m_loaded)
        return;
    const auto playlist = m_playlists.playlist(m_playlistId);
    // Waits while the id names no playlist or the songs are still loading; the next statusChanged
    // or playlistsChanged retries.
    if (!playlist || m_playlists.songs().status() == SongLibrary::Status::Loading)
        return;
    QList<SetlistSectionModel::Section> sections;
    sections.reserve(playlist->songIds.size());
    for (const QString &id : playlist->songIds) {
        const auto song = m_playlists.resolve(id);
        // Each section holds the text and key of the version the playlist performs for the song. A
        // song with no entry in songTranspositions or songNotes gets 0 or an empty note from
        // value().
        const QString version = PlaylistLibrary::versionToPerform(*playlist, *song);
        sections.append({id, song->title, song->versions.value(version),
                         song->keyOfVersion(version), playlist->songTranspositions.value(id),
                         playlist->songNotes.value(id), song->scrollSpeed});
    }
    m_name = playlist->name;
    // The sections must be set before followSongSpeed, which checks the current index (0 on
    // opening) against them.
    m_sections->setSections(sections);
    m_loaded = true;
    followSongSpeed();
    Q_EMIT loadedChanged();
}

QString SetlistSession::setKeyLabel(const QString &writtenKey, int semitones, int spelling)
{
    return PlaylistSession::setKeyLabel(writtenKey, semitones, spelling);
}

void SetlistSession::followSongSpeed()
{
    const auto &sections = m_sections->sections();
    // An overridden speed wins over every song's own; an index outside the sections changes
    // nothing.
    if (m_speedOverridden || m_currentIndex < 0 || m_currentIndex >= sections.size())
        return;
    // A song stored before speeds were kept has none: the default then.
    const double speed = sections.at(m_currentIndex).scrollSpeed;
    m_scroller->setSpeed(speed > 0 ? speed : AutoScroller::kDefaultSpeed);
}

void SetlistSession::overrideSpeed(double speed)
{
    // The speed applies on every call; only the first call sets the flag and emits.
    m_scroller->setSpeed(speed);
    if (m_speedOverridden)
        return;
    m_speedOverridden = true;
    Q_EMIT speedOverriddenChanged();
}

void SetlistSession::setShown(bool shown)
{
    if (shown == isShown())
        return;
    // The shown state lives in the scroller; the session keeps no copy of it.
    m_scroller->setShown(shown);
    Q_EMIT shownChanged();
}

void SetlistSession::setPanelOpen(bool open)
{
    if (open == m_panelOpen)
        return;
    m_panelOpen = open;
    Q_EMIT panelOpenChanged();
}

void SetlistSession::setFontSize(int size)
{
    // A request of 40 becomes 36 and one of 8 becomes 10. When the clamped value equals the
    // current one nothing is emitted, so enlargeFont at 36 is silent.
    const int clamped = std::clamp(size, kMinFontSize, kMaxFontSize);
    if (clamped == m_fontSize)
        return;
    m_fontSize = clamped;
    Q_EMIT fontSizeChanged();
}

void SetlistSession::setCapo(int fret)
{
    // A fret of -3 becomes 0 and one of 15 becomes 11.
    const int clamped = std::clamp(fret, 0, kMaxCapo);
    if (clamped == m_capo)
        return;
    m_capo = clamped;
    Q_EMIT capoChanged();
}

void SetlistSession::setLyricsOnly(bool lyricsOnly)
{
    if (lyricsOnly == m_lyricsOnly)
        return;
    m_lyricsOnly = lyricsOnly;
    Q_EMIT lyricsOnlyChanged();
}

void SetlistSession::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    m_view = view;
    // The scroller moves the same view the session reads offsets and positions from.
    m_scroller->setView(view);
    Q_EMIT viewChanged();
}

void SetlistSession::leave()
{
    // The scroll is stopped first, then the router's leave rule pops or goes home. With the router
    // gone (the QPointer is null), only the stop happens.
    m_scroller->stop();
    if (m_router)
        m_router->leave();
}

void SetlistSession::back()
{
    if (m_panelOpen)
        setPanelOpen(false);
    else
        leave();
}

void SetlistSession::attachSection(int index, QQuickItem *section)
{
    // insert replaces any item recorded earlier for the same index.
    m_laidOut.insert(index, section);
}

void SetlistSession::detachSection(int index, QQuickItem *section)
{
    // A reused delegate may already stand for another index.
    if (m_laidOut.value(index) == section)
        m_laidOut.remove(index);
}

void SetlistSession::holdCurrentSong(int index)
{
    if (index < 0 || index >= m_sections->count())
        return;
    // The hold starts with no landing: until landJump records one, updateCurrentSong leaves the
    // mark alone whatever the view does.
    m_markHeld = true;
    m_heldAt.reset();
    // Holding the current song again restarts the hold, but neither the speed nor the signal
    // changes.
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    followSongSpeed();
    Q_EMIT currentIndexChanged();
}

void SetlistSession::landJump()
{
    if (m_markHeld && m_view)
        m_heldAt = m_view->property("contentY").toReal();
}

void SetlistSession::updateCurrentSong()
{
    if (!m_view)
        return;
    if (m_markHeld) {
        // A move of under 1 pixel still counts as staying. With a landing at 500, a contentY of
        // 500.6 keeps the hold, while 501 ends it and the rule of the middle applies at once.
        if (!m_heldAt || std::abs(m_view->property("contentY").toReal() - *m_heldAt) < 1)
            return;
        m_markHeld = false;
        m_heldAt.reset();
    }
    QList<SetlistScroll::SectionTop> tops;
    tops.reserve(m_laidOut.size());
    // m_laidOut is a QHash, so the tops come in no index order. Scene positions are used so they
    // compare with the window's middle.
    for (auto it = m_laidOut.cbegin(); it != m_laidOut.cend(); ++it) {
        // A hidden section is one the view keeps for reuse.
        if (it.value() && it.value()->isVisible())
            tops.append({it.key(), it.value()->mapToScene(QPointF(0, 0)).y()});
    }
    const QQuickWindow *window = m_view->window();
    // The middle is half the window's height, or without a window half the scene y of the view's
    // bottom edge; a window 800 high gives 400.
    const qreal middle =
        (window ? window->height() : m_view->mapToScene(QPointF(0, m_view->height())).y()) / 2;
    const int current = SetlistScroll::currentSection(tops, middle, m_currentIndex);
    if (current == m_currentIndex)
        return;
    m_currentIndex = current;
    followSongSpeed();
    Q_EMIT currentIndexChanged();
}

SetlistScroll::Extent SetlistSession::extent() const
{
    // Without a view the extent is a default Extent.
    if (!m_view)
        return {};
    return {m_view->property("originY").toReal(), m_view->property("contentHeight").toReal(),
            m_view->height()};
}

bool SetlistSession::isLaidOut(int index) const
{
    const QQuickItem *section = m_laidOut.value(index);
    return section && section->isVisible();
}

qreal SetlistSession::jumpOffset(int index) const
{
    const SetlistScroll::Extent view = extent();
    QList<SetlistScroll::SectionTop> laidOut;
    for (auto it = m_laidOut.cbegin(); it != m_laidOut.cend(); ++it) {
        // These tops are y() within each section's parent rather than scene positions, unlike
        // those in updateCurrentSong.
        if (it.value() && it.value()->isVisible())
            laidOut.append({it.key(), it.value()->y()});
    }
    const int count = m_sections->count();
    // The average height stands in for sections not laid out: content 12000 high over 24 songs
    // gives 500 per song, and with no songs it is 0.
    const qreal average = count > 0 ? view.contentHeight / count : 0;
    return SetlistScroll::jumpTarget(
        SetlistScroll::estimatedTop(laidOut, index, average, view.origin), view);
}

qreal SetlistSession::pageOffset(qreal from, int pages) const
{
    // The page turn is computed wholly by SetlistScroll from the view's current extent.
    return SetlistScroll::pageTarget(from, pages, extent());
}
