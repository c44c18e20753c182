#include "PerformanceSession.h"

#include "UserMessages.h"
#include "domain/ChordSpelling.h"
#include "library/TagListModel.h"
#include "library/TagValues.h"
#include "router/AppRouter.h"
#include "router/PerformanceExtras.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"
#include "text/BidiText.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

PerformanceSession::PerformanceSession(QObject *parent)
    : PerformanceSession(AppState::instance(), *AppRouter::instance(),
                         PerformanceClock::forScreens(), parent)
{
}

PerformanceSession::PerformanceSession(AppState &state, AppRouter &router,
                                       std::shared_ptr<PerformanceClock> clock, QObject *parent)
    : QObject(parent)
    , m_library(state.library())
    , m_settings(state.settings())
    , m_router(&router)
    , m_tags(new TagListModel(this))
{
    // Read when scrolling starts and when the song ends, never watched: a
    // setting changed mid-song counts from its next use.
    auto settings = [&state] {
        const Settings &stored = state.settings();
        AutoScroller::Settings s;
        if (stored.hasGlobalScrollDelay())
            s.globalStartDelay = stored.globalScrollDelay();
        s.autoAdvance = stored.autoAdvance();
        s.autoAdvanceDelay = stored.autoAdvanceDelay();
        return s;
    };
    m_scroller = new AutoScroller(std::move(clock), settings, this);
    connect(m_scroller, &AutoScroller::advanceRequested, this, [this] {
        if (isShown() && hasNext())
            stepTo(m_currentIndex + 1, true);
    });

    // Only this song's changes concern the view: a keystroke in the editor
    // of another song costs a comparison of ids here.
    connect(&m_library, &SongLibrary::songChanged, this, [this](const QString &id) {
        if (id == m_songId)
            songUpdated();
    });
    connect(&m_library, &SongLibrary::songsReset, this, &PerformanceSession::songUpdated);
    connect(&m_library, &SongLibrary::tagsChanged, this, &PerformanceSession::rebuildTags);
    // The header's key is spelled as the sheet is.
    connect(&m_settings, &Settings::chordSpellingChanged, this, &PerformanceSession::songChanged);
    m_library.ensureLoaded();
}

PerformanceSession::~PerformanceSession() = default;

void PerformanceSession::setSongId(const QString &songId)
{
    if (songId == m_songId && m_following)
        return;
    m_songId = songId;
    m_following = true;
    Q_EMIT songIdChanged();
    songUpdated();
}

void PerformanceSession::setStartVersion(const QString &name)
{
    if (name == m_startVersion)
        return;
    m_startVersion = name;
    // Set before or after the song arrives, it is the choice the page
    // opens with; shownVersion() falls back to the first when the song
    // lacks it.
    if (!name.isEmpty())
        m_chosenVersion = name;
    Q_EMIT listChanged();
    Q_EMIT songChanged();
}

void PerformanceSession::setStartTransposition(int steps)
{
    if (steps == m_startTransposition)
        return;
    m_startTransposition = steps;
    Q_EMIT listChanged();
    setTransposition(steps);
}

void PerformanceSession::songUpdated()
{
    // Records are values: the same record is the same song, and nothing
    // needs redrawing.
    std::shared_ptr<const Song> found = m_library.song(m_songId);
    if (found == m_song && m_following)
        return;
    m_song = std::move(found);
    // The first time a song is there, its first version becomes the choice.
    if (m_song && !m_chosenVersion && !m_song->versions.isEmpty())
        m_chosenVersion = m_song->versions.keys().constFirst();
    rebuildTags();
    Q_EMIT songChanged();
}

void PerformanceSession::rebuildTags()
{
    // Before the tags are loaded none are shown; ids without a tag record
    // (a tag deleted elsewhere) are skipped.
    m_tags->setEntries(m_song
                           ? TagListModel::entriesOfSong(*m_song, TagValues::byId(m_library.tags()))
                           : QList<TagListModel::Entry>());
}

void PerformanceSession::setHasSongList(bool has)
{
    if (has == m_hasSongList)
        return;
    m_hasSongList = has;
    listUpdated();
}

void PerformanceSession::setSongIds(const QStringList &ids)
{
    if (ids == m_songIds)
        return;
    m_songIds = ids;
    listUpdated();
}

void PerformanceSession::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    listUpdated();
}

void PerformanceSession::setShuffleMode(bool shuffle)
{
    if (shuffle == m_shuffleMode)
        return;
    m_shuffleMode = shuffle;
    listUpdated();
}

void PerformanceSession::setAutoStart(bool autoStart)
{
    if (autoStart == m_autoStart)
        return;
    m_autoStart = autoStart;
    listUpdated();
}

void PerformanceSession::listUpdated()
{
    m_scroller->setCanAdvance(hasNext());
    Q_EMIT listChanged();
}

void PerformanceSession::setShown(bool shown)
{
    if (shown == isShown())
        return;
    m_scroller->setShown(shown);
    Q_EMIT shownChanged();
}

QString PerformanceSession::title() const
{
    return m_song ? m_song->title : QString();
}

QString PerformanceSession::artist() const
{
    return m_song ? m_song->artist : QString();
}

QStringList PerformanceSession::versionNames() const
{
    return m_song ? m_song->versions.keys() : QStringList();
}

QString PerformanceSession::shownVersion() const
{
    if (!m_song || m_song->versions.isEmpty())
        return {};
    if (m_chosenVersion && m_song->versions.contains(*m_chosenVersion))
        return *m_chosenVersion;
    // The chosen version was renamed or deleted in the editor meanwhile.
    return m_song->versions.keys().constFirst();
}

QString PerformanceSession::text() const
{
    if (!m_song)
        return {};
    return m_song->versions.value(shownVersion());
}

QString PerformanceSession::writtenKey() const
{
    return m_song ? m_song->keyOfVersion(shownVersion()) : QString();
}

QString PerformanceSession::displayedKey() const
{
    const QString key = writtenKey();
    // At 0 the key is shown exactly as stored ("Bb" stays "Bb"; the engine
    // would spell it "A#").
    if (key.isEmpty() || m_transposition == 0)
        return key;
    return ChordSpelling::transposeChord(key, m_transposition, m_settings.chordSpelling(), key);
}

QString PerformanceSession::infoLine() const
{
    QStringList parts;
    // Isolated, an artist's name in English neither turns the line left to
    // right nor pulls the Hebrew after it into its own order.
    if (!artist().isEmpty())
        parts.append(BidiText::isolate(artist()));
    const QString key = displayedKey();
    if (!key.isEmpty())
        parts.append(QCoreApplication::translate("PerformanceSession", "סולם: ") + key);
    if (m_capo > 0)
        parts.append(QCoreApplication::translate("PerformanceSession", "קאפו ")
                     + QString::number(m_capo));
    return parts.join(u" · "_s);
}

QString PerformanceSession::transpositionLabel() const
{
    if (m_transposition > 0)
        return u"+"_s + QString::number(m_transposition);
    return QString::number(m_transposition);
}

bool PerformanceSession::hasPrev() const
{
    // An index past the list (a caller's mistake) steps nowhere rather than
    // off the end.
    return m_hasSongList && m_currentIndex > 0 && m_currentIndex <= m_songIds.size();
}

bool PerformanceSession::hasNext() const
{
    return m_hasSongList && m_currentIndex >= 0 && m_currentIndex < m_songIds.size() - 1;
}

void PerformanceSession::chooseVersion(const QString &name)
{
    if (!m_song || !m_song->versions.contains(name) || name == shownVersion())
        return;
    m_chosenVersion = name;
    Q_EMIT songChanged();
}

void PerformanceSession::setTransposition(int steps)
{
    // Not wrapped: +13 reads "+13" and draws what +1 draws.
    if (steps == m_transposition)
        return;
    m_transposition = steps;
    Q_EMIT transpositionChanged();
    Q_EMIT sheetStepsChanged();
    Q_EMIT songChanged();
}

void PerformanceSession::setCapo(int fret)
{
    const int clamped = std::clamp(fret, 0, kMaxCapo);
    if (clamped == m_capo)
        return;
    m_capo = clamped;
    Q_EMIT capoChanged();
    Q_EMIT sheetStepsChanged();
    Q_EMIT songChanged();
}

void PerformanceSession::setLyricsOnly(bool lyricsOnly)
{
    if (lyricsOnly == m_lyricsOnly)
        return;
    m_lyricsOnly = lyricsOnly;
    Q_EMIT lyricsOnlyChanged();
}

void PerformanceSession::setFontSize(int size)
{
    const int clamped = std::clamp(size, kMinFontSize, kMaxFontSize);
    if (clamped == m_fontSize)
        return;
    m_fontSize = clamped;
    Q_EMIT fontSizeChanged();
}

void PerformanceSession::runAutoStart()
{
    if (m_autoStart && isShown() && isLoaded())
        m_scroller->start();
}

void PerformanceSession::runAutoStartAfterNextFrame(QQuickWindow *window)
{
    if (!window)
        return;
    // frameSwapped comes from the render thread; queue it over to this one.
    connect(window, &QQuickWindow::frameSwapped, this, &PerformanceSession::runAutoStart,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}

void PerformanceSession::goToPrev()
{
    if (hasPrev())
        stepTo(m_currentIndex - 1, false);
}

void PerformanceSession::goToNext()
{
    if (hasNext())
        stepTo(m_currentIndex + 1, false);
}

void PerformanceSession::stepTo(int index, bool autoStart)
{
    if (!m_router)
        return;
    PerformanceExtras extras;
    extras.songIds = m_songIds;
    extras.currentIndex = index;
    extras.isShuffleMode = m_shuffleMode;
    extras.autoStart = autoStart;
    m_router->replacePerformance(m_songIds.at(index), extras);
}

void PerformanceSession::openEditor()
{
    if (m_router)
        m_router->openEditor(m_songId);
}

void PerformanceSession::leave()
{
    if (m_router)
        m_router->leave();
}

void PerformanceSession::deleteSong()
{
    try {
        m_library.removeSong(m_songId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("PerformanceSession", "שגיאה במחיקת השיר: "), e);
        return;
    }
    if (isShown())
        leave();
}
