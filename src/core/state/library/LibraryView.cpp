/*
 * Keeps the library screen's list in step with SongLibrary. A reset of the songs rebuilds the
 * search index, and a change to one song patches the index in place when it can. Any change of
 * query, tag filter or sort refilters the index into m_shown and emits shownSongsChanged. The
 * selection is an ordered list with a set beside it for lookups, and actions on it go back through
 * SongLibrary.
 */
#include "LibraryView.h"

#include "SongLibrary.h"
#include "TagChoices.h"

#include <algorithm>

LibraryView::LibraryView(SongLibrary &library, QObject *parent)
    : QObject(parent)
    , m_library(library)
{
    connect(&m_library, &SongLibrary::songsReset, this, &LibraryView::rebuildIndex);
    connect(&m_library, &SongLibrary::songChanged, this, &LibraryView::followSong);
    // The library may have been read before this view was made.
    if (m_library.isReady())
        rebuildIndex();
}

LibraryView::~LibraryView() = default;

void LibraryView::setSearchQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT searchQueryChanged();
    refilter();
}

void LibraryView::setTagFilter(const QString &tagId)
{
    if (tagId == m_tagFilter)
        return;
    m_tagFilter = tagId;
    Q_EMIT tagFilterChanged();
    refilter();
}

void LibraryView::setSortMode(SortMode mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    Q_EMIT sortModeChanged();
    refilter();
}

void LibraryView::setSelectedIds(const QStringList &ids)
{
    QStringList unique;
    QSet<QString> lookup;
    unique.reserve(ids.size());
    // Keeps the first occurrence of each id: [a, b, a] becomes [a, b].
    for (const QString &id : ids) {
        if (!lookup.contains(id)) {
            lookup.insert(id);
            unique.append(id);
        }
    }
    // The de-duplicated list is compared, so setting the same selection again, even with
    // duplicates, emits nothing.
    if (unique == m_selected)
        return;
    m_selected = std::move(unique);
    m_selectedLookup = std::move(lookup);
    Q_EMIT selectionChanged();
}

void LibraryView::rebuildIndex()
{
    // At start-up the library comes with its index made on the thread
    // that read the songs.
    std::optional<SongSearchIndex> prepared = m_library.takePreparedIndex();
    // Without a prepared index from the library, the index is built here from its current songs.
    m_index = prepared ? std::move(*prepared) : SongSearchIndex(m_library.songs());
    refilter();
}

void LibraryView::followSong(const QString &id)
{
    // The common case is a keystroke in a song's text: the song is where it
    // was, and nothing the search or the sort reads has changed. The shown
    // list then keeps its members and order and only takes the new record.
    const QList<std::shared_ptr<const Song>> &songs = m_library.songs();
    // The position found in the library's list is then used in the index's list, which holds only
    // while both have the same songs in the same id order.
    const auto at =
        std::lower_bound(songs.cbegin(), songs.cend(), id,
                         [](const auto &song, const QString &key) { return song->id < key; });
    const qsizetype position = at - songs.cbegin();
    // A different count means a song was added or removed, and an id not found means it is gone;
    // either needs a full rebuild.
    if (songs.size() != m_index.songs().size() || at == songs.cend() || (*at)->id != id) {
        rebuildIndex();
        return;
    }
    const std::shared_ptr<const Song> old = m_index.songs().at(position);
    // When the new record changes what the search or sort reads, patching is not enough, so the
    // index is rebuilt and the list refiltered.
    if (!m_index.replaceIfSameKeys(position, *at)) {
        rebuildIndex();
        return;
    }
    // Shown entries are matched by pointer to the old record; if the song is filtered out, nothing
    // here changes.
    for (auto &shown : m_shown) {
        if (shown == old) {
            shown = *at;
            break;
        }
    }
    Q_EMIT shownSongsChanged();
}

QList<std::shared_ptr<const Song>> LibraryView::search(const QString &query) const
{
    return m_index.filter(query, std::nullopt, m_sortMode);
}

void LibraryView::refilter()
{
    // An empty tag filter means no tag filter at all.
    m_shown = m_index.filter(
        m_query, m_tagFilter.isEmpty() ? std::nullopt : std::optional<QString>(m_tagFilter),
        m_sortMode);
    Q_EMIT shownSongsChanged();
}

QList<std::shared_ptr<const Song>> LibraryView::selectedSongs() const
{
    QList<std::shared_ptr<const Song>> songs;
    if (m_selected.isEmpty())
        return songs;
    // The walk goes over the library's list, not m_selected, which gives library order and drops
    // ids with no loaded song.
    for (const auto &song : m_library.songs()) {
        if (m_selectedLookup.contains(song->id))
            songs.append(song);
    }
    return songs;
}

QStringList LibraryView::commonTagsOfSelection() const
{
    return TagChoices::commonTagIds(selectedSongs(), m_library.tags());
}

void LibraryView::retagSelected(const TagChoices &choices)
{
    QList<Song> changed;
    for (const auto &song : selectedSongs()) {
        QStringList tags = choices.applyTo(song->tags);
        // Only songs whose tags actually change are written.
        if (tags != song->tags)
            changed.append(song->copyWith({.tags = std::move(tags)}));
    }
    m_library.saveSongs(changed);
}

void LibraryView::removeSelected()
{
    // A copy of the selection, because the selection is replaced below while these ids are still
    // needed.
    const QStringList ids = m_selected;
    try {
        m_library.removeSongs(ids);
    } catch (...) {
        // After a failure, ids the library still holds stay selected and the rest are dropped,
        // then the error goes on.
        QStringList left;
        for (const QString &id : ids) {
            if (m_library.song(id))
                left.append(id);
        }
        setSelectedIds(left);
        throw;
    }
    // Success clears the selection.
    setSelectedIds({});
}
