#include "AllSongsProvider.h"

#include "SongRepositoryProvider.h"
#include "state/ProviderContainer.h"

AllSongsProvider::AllSongsProvider(ProviderContainer &container)
    : m_repository(container.read<SongRepositoryProvider>())
{}

void AllSongsProvider::load()
{
    ++m_loads;
    try {
        m_songs = m_repository.repository().getAll();
    } catch (...) {
        // An error shows no list: a stale one would look like the truth.
        m_songs.clear();
        throw;
    }
}
