#include "LibraryController.h"

#include "AppLogging.h"
#include "SongExchangeUi.h"
#include "SongListModel.h"
#include "exchange/SongImportExport.h"
#include "router/AppRouter.h"
#include "state/ProviderContainer.h"
#include "state/library/AllSongsProvider.h"
#include "state/library/AllTagsProvider.h"
#include "state/library/FilteredSongsProvider.h"
#include "state/library/SearchQueryProvider.h"
#include "state/library/SelectedSongIdsProvider.h"
#include "state/library/SelectedTagFilterProvider.h"
#include "state/library/SongRepositoryProvider.h"
#include "state/library/SortModeProvider.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

LibraryController::LibraryController(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_songs(new SongListModel(this))
{
    // The view state is plain values: watched from the start. Only what
    // loads from the store waits for start().
    auto &selection = container.read<SelectedSongIdsProvider>();
    m_songs->setSelectionTest([&selection](const QString &id) { return selection.contains(id); });
    connect(&selection, &SelectedSongIdsProvider::changed, this, [this] {
        m_songs->selectionChanged();
        Q_EMIT selectionChanged();
    });
    connect(&container.read<SearchQueryProvider>(), &SearchQueryProvider::changed, this,
            &LibraryController::searchQueryChanged);
    connect(&container.read<SortModeProvider>(), &SortModeProvider::changed, this,
            &LibraryController::sortModeChanged);
    connect(&container.read<SelectedTagFilterProvider>(), &SelectedTagFilterProvider::changed, this,
            &LibraryController::tagFilterChanged);
}

void LibraryController::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_container.read<FilteredSongsProvider>(), &FilteredSongsProvider::changed, this,
            &LibraryController::refreshList);
    connect(&m_container.read<AllTagsProvider>(), &AllTagsProvider::changed, this,
            &LibraryController::refreshTags);
    refreshList();
    refreshTags();
}

LibraryController *LibraryController::instance()
{
    static LibraryController *library =
        new LibraryController(ProviderContainer::instance(), QCoreApplication::instance());
    return library;
}

LibraryController *LibraryController::create(QQmlEngine *, QJSEngine *)
{
    LibraryController *library = instance();
    QJSEngine::setObjectOwnership(library, QJSEngine::CppOwnership);
    return library;
}

void LibraryController::refreshList()
{
    m_songs->setSongs(m_container.read<FilteredSongsProvider>().songs());
    Q_EMIT listChanged();
    // The select-all rule compares counts, and the shown count just changed.
    Q_EMIT selectionChanged();
}

void LibraryController::refreshTags()
{
    m_songs->setTags(m_container.read<AllTagsProvider>().tags());
    Q_EMIT tagsChanged();
}

LibraryController::ListStatus LibraryController::status() const
{
    if (!m_started)
        return ListStatus::Loading;
    switch (m_container.read<FilteredSongsProvider>().status()) {
    case AsyncProvider::Status::Loading:
        return ListStatus::Loading;
    case AsyncProvider::Status::Error:
        return ListStatus::Error;
    case AsyncProvider::Status::Data:
        break;
    }
    return ListStatus::Data;
}

QString LibraryController::error() const
{
    if (!m_started)
        return {};
    return m_container.read<FilteredSongsProvider>().error();
}

QString LibraryController::searchQuery() const
{
    return m_container.read<SearchQueryProvider>().value();
}

void LibraryController::setSearchQuery(const QString &query)
{
    m_container.read<SearchQueryProvider>().set(query);
}

LibraryController::SortMode LibraryController::sortMode() const
{
    return m_container.read<SortModeProvider>().value() == ::SortMode::Artist ? SortMode::Artist
                                                                             : SortMode::Title;
}

void LibraryController::setSortMode(SortMode mode)
{
    m_container.read<SortModeProvider>().set(mode == SortMode::Artist ? ::SortMode::Artist
                                                                      : ::SortMode::Title);
}

QString LibraryController::tagFilter() const
{
    return m_container.read<SelectedTagFilterProvider>().value().value_or(QString());
}

QVariantList LibraryController::tags() const
{
    // Chips only from loaded tags: while loading or after a failure, none.
    if (!m_started)
        return {};
    auto &provider = m_container.read<AllTagsProvider>();
    QVariantList result;
    if (provider.status() != AsyncProvider::Status::Data)
        return result;
    for (const auto &tag : provider.tags()) {
        result.append(QVariantMap{{u"id"_s, tag->id},
                                  {u"name"_s, tag->name},
                                  {u"color"_s, tag->color.value_or(QString())}});
    }
    return result;
}

int LibraryController::selectedCount() const
{
    return m_container.read<SelectedSongIdsProvider>().count();
}

bool LibraryController::allShownSelected() const
{
    const int shown = m_songs->count();
    return shown > 0 && selectedCount() == shown;
}

QStringList LibraryController::shownIds() const
{
    QStringList ids;
    ids.reserve(m_songs->count());
    for (const auto &song : m_songs->songs())
        ids.append(song->id);
    return ids;
}

void LibraryController::tapSong(const QString &songId)
{
    if (selectionMode()) {
        toggleSelection(songId);
        return;
    }
    const QStringList ids = shownIds();
    const int index = std::max<int>(0, static_cast<int>(ids.indexOf(songId)));
    AppRouter::instance()->push(u"/performance/"_s + songId,
                                QVariantMap{{u"songIds"_s, ids}, {u"currentIndex"_s, index}});
}

void LibraryController::toggleSelection(const QString &songId)
{
    auto &selection = m_container.read<SelectedSongIdsProvider>();
    QStringList ids = selection.ids();
    if (!ids.removeOne(songId))
        ids.append(songId);
    selection.set(ids);
}

void LibraryController::toggleSelectAll()
{
    m_container.read<SelectedSongIdsProvider>().set(allShownSelected() ? QStringList()
                                                                       : shownIds());
}

void LibraryController::clearSelection()
{
    m_container.read<SelectedSongIdsProvider>().set({});
}

void LibraryController::toggleTagFilter(const QString &tagId)
{
    auto &filter = m_container.read<SelectedTagFilterProvider>();
    if (filter.value() == tagId)
        filter.set(std::nullopt);
    else
        filter.set(tagId);
}

void LibraryController::createSong()
{
    const Song song = Song::createNew();
    try {
        m_container.read<SongRepositoryProvider>().repository().save(song);
    } catch (const std::exception &e) {
        // Nothing was stored; say so rather than open an editor on nothing.
        qCWarning(lcLibrary) << "new song not stored:" << e.what();
        Q_EMIT notice(u"שגיאה ביצירת שיר: "_s + QString::fromUtf8(e.what()));
        return;
    }
    m_container.read<AllSongsProvider>().invalidate();
    AppRouter::instance()->push(u"/editor/"_s + song.id);
}

void LibraryController::randomPlay()
{
    QStringList ids = shownIds();
    if (ids.isEmpty())
        return;
    std::shuffle(ids.begin(), ids.end(), *QRandomGenerator::global());
    const QString first = ids.first();
    AppRouter::instance()->push(u"/performance/"_s + first,
                                QVariantMap{{u"songIds"_s, ids},
                                            {u"currentIndex"_s, 0},
                                            {u"isShuffleMode"_s, true},
                                            {u"autoStart"_s, true}});
}

void LibraryController::importSongs(SongExchangeUi *ui)
{
    if (!ui)
        return;
    ProviderContainer *container = &m_container;
    SongImportExport::importSongsFromJson(
        *ui, m_container.read<SongRepositoryProvider>().repository(), [container] {
            container->read<AllSongsProvider>().invalidate();
            container->read<AllTagsProvider>().invalidate();
        });
}
