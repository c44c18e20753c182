#include "PerformanceSession.h"

#include "router/AppRouter.h"
#include "router/PerformanceExtras.h"
#include "domain/TransposeEngine.h"
#include "state/ProviderContainer.h"
#include "state/library/AllSongsProvider.h"
#include "state/library/AllTagsProvider.h"
#include "state/library/SongRepositoryProvider.h"
#include "state/performance/PerformanceSongFamily.h"
#include "state/performance/PerformanceSongProvider.h"
#include "state/settings/AutoAdvanceDelayNotifier.h"
#include "state/settings/AutoAdvanceNotifier.h"
#include "state/settings/GlobalScrollDelayNotifier.h"

#include <QHash>
#include <QQuickWindow>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {
const QString kPerformancePath = u"/performance/"_s;
const QString kEditorPath = u"/editor/"_s;
} // namespace

PerformanceSession::PerformanceSession(QObject *parent)
    : PerformanceSession(ProviderContainer::instance(), *AppRouter::instance(),
                         PerformanceClock::system(), parent)
{
}

PerformanceSession::PerformanceSession(ProviderContainer &container, AppRouter &router,
                                       std::shared_ptr<PerformanceClock> clock, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_router(&router)
{
    // Read when scrolling starts and when the song ends, never watched: a
    // setting changed mid-song counts from its next use.
    auto settings = [&container] {
        AutoScroller::Settings s;
        s.globalStartDelay = container.read<GlobalScrollDelayNotifier>().value();
        s.autoAdvance = container.read<AutoAdvanceNotifier>().enabled();
        s.autoAdvanceDelay = container.read<AutoAdvanceDelayNotifier>().seconds();
        return s;
    };
    m_scroller = new AutoScroller(std::move(clock), settings, this);
    connect(m_scroller, &AutoScroller::advanceRequested, this, [this] {
        if (isShown() && hasNext())
            stepTo(m_currentIndex + 1, true);
    });

    AllTagsProvider &allTags = container.read<AllTagsProvider>();
    connect(&allTags, &AsyncProvider::changed, this, &PerformanceSession::rebuildTags);
}

PerformanceSession::~PerformanceSession() = default;

void PerformanceSession::setSongId(const QString &songId)
{
    if (songId == m_songId && m_songProvider)
        return;
    m_songId = songId;
    Q_EMIT songIdChanged();
    followSong();
}

void PerformanceSession::followSong()
{
    disconnect(m_songConnection);
    m_songProvider = &m_container.read<PerformanceSongFamily>().of(m_songId);
    m_songConnection = connect(m_songProvider, &PerformanceSongProvider::changed, this,
                               &PerformanceSession::songUpdated);
    songUpdated();
}

void PerformanceSession::songUpdated()
{
    m_song = m_songProvider ? m_songProvider->song() : nullptr;
    // The first time a song is there, its first version becomes the choice.
    if (m_song && !m_chosenVersion && !m_song->versions.isEmpty())
        m_chosenVersion = m_song->versions.keys().constFirst();
    rebuildTags();
    Q_EMIT songChanged();
}

void PerformanceSession::rebuildTags()
{
    QVariantList tags;
    const AllTagsProvider &allTags = m_container.read<AllTagsProvider>();
    // Before the tags are loaded none are shown; ids without a tag record
    // (a tag deleted elsewhere) are skipped.
    if (m_song && allTags.status() == AsyncProvider::Status::Data) {
        QHash<QString, const Tag *> byId;
        for (const std::shared_ptr<const Tag> &tag : allTags.tags())
            byId.insert(tag->id, tag.get());
        for (const QString &id : std::as_const(m_song->tags)) {
            const Tag *tag = byId.value(id);
            if (!tag)
                continue;
            tags.append(QVariantMap{{u"name"_s, tag->name},
                                    {u"color"_s, tag->color.value_or(QString())}});
        }
    }
    if (tags == m_tags)
        return;
    m_tags = tags;
    Q_EMIT tagsChanged();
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

QString PerformanceSession::displayedKey() const
{
    if (!m_song)
        return {};
    const QString key = m_song->keyOfVersion(shownVersion());
    // At 0 the key is shown exactly as stored ("Bb" stays "Bb"; the engine
    // would spell it "A#").
    if (key.isEmpty() || m_transposition == 0)
        return key;
    return TransposeEngine::transposeChord(key, m_transposition);
}

QString PerformanceSession::infoLine() const
{
    QStringList parts;
    if (!artist().isEmpty())
        parts.append(artist());
    const QString key = displayedKey();
    if (!key.isEmpty())
        parts.append(u"סולם: "_s + key);
    return parts.join(u" · "_s);
}

QString PerformanceSession::transpositionLabel() const
{
    if (m_transposition == 0)
        return u"♩"_s;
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
    Q_EMIT songChanged();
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
    m_router->pushReplacement(kPerformancePath + m_songIds.at(index), extras.toVariantMap());
}

void PerformanceSession::openEditor()
{
    if (m_router)
        m_router->push(kEditorPath + m_songId);
}

void PerformanceSession::leave()
{
    if (m_router)
        m_router->leave();
}

QString PerformanceSession::deleteSong()
{
    try {
        m_container.read<SongRepositoryProvider>().repository().remove(m_songId);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    m_container.read<AllSongsProvider>().invalidate();
    if (isShown())
        leave();
    return {};
}
