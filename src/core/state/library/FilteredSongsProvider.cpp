#include "FilteredSongsProvider.h"

#include "AllSongsProvider.h"
#include "SearchQueryProvider.h"
#include "SelectedTagFilterProvider.h"
#include "SortModeProvider.h"
#include "state/ProviderContainer.h"

FilteredSongsProvider::FilteredSongsProvider(ProviderContainer &container)
    : m_allSongs(container.read<AllSongsProvider>())
    , m_query(container.read<SearchQueryProvider>())
    , m_tagFilter(container.read<SelectedTagFilterProvider>())
    , m_sortMode(container.read<SortModeProvider>())
{
    connect(&m_allSongs, &AllSongsProvider::changed, this, &FilteredSongsProvider::followSongs);
    connect(&m_query, &SearchQueryProvider::changed, this, &FilteredSongsProvider::recompute);
    connect(&m_tagFilter, &SelectedTagFilterProvider::changed, this,
            &FilteredSongsProvider::recompute);
    connect(&m_sortMode, &SortModeProvider::changed, this, &FilteredSongsProvider::recompute);
    // The songs may have loaded before anyone asked for this list.
    followSongs();
}

void FilteredSongsProvider::followSongs()
{
    using Status = AsyncProvider::Status;
    switch (m_allSongs.status()) {
    case Status::Loading:
        return;
    case Status::Error:
        if (m_status == Status::Error && m_error == m_allSongs.error())
            return;
        m_status = Status::Error;
        m_error = m_allSongs.error();
        m_songs.clear();
        m_index = SongSearchIndex();
        m_indexedLoad = m_allSongs.loads();
        Q_EMIT changed();
        return;
    case Status::Data:
        // A reload that has only been asked for changes nothing yet: the
        // previous result stays until the new list is in.
        if (m_status == Status::Data && m_indexedLoad == m_allSongs.loads())
            return;
        m_index = SongSearchIndex(m_allSongs.songs());
        m_indexedLoad = m_allSongs.loads();
        m_status = Status::Data;
        m_error.clear();
        recompute();
        return;
    }
}

void FilteredSongsProvider::recompute()
{
    // Until there is a list, a change of the view state has nothing to act
    // on; the first list is filtered with whatever the state is then.
    if (m_status != AsyncProvider::Status::Data)
        return;
    m_songs = m_index.filter(m_query.value(), m_tagFilter.value(), m_sortMode.value());
    Q_EMIT changed();
}
