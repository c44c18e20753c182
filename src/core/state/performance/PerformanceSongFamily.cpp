/*
 * Hands out one PerformanceSongProvider per song id, made on first request, each watching the
 * AllSongsProvider read from the container at construction.
 */
#include "PerformanceSongFamily.h"

#include "PerformanceSongProvider.h"
#include "state/ProviderContainer.h"
#include "state/library/AllSongsProvider.h"

PerformanceSongFamily::PerformanceSongFamily(ProviderContainer &container)
    : m_allSongs(container.read<AllSongsProvider>())
{
}

PerformanceSongFamily::~PerformanceSongFamily() = default;

PerformanceSongProvider &PerformanceSongFamily::of(const QString &songId)
{
    auto it = m_members.find(songId);
    if (it == m_members.end())
        it = m_members.emplace(songId, std::make_unique<PerformanceSongProvider>(m_allSongs, songId))
                 .first;
    return *it->second;
}
