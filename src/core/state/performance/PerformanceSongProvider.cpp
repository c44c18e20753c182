#include "PerformanceSongProvider.h"

#include "state/library/AllSongsProvider.h"

PerformanceSongProvider::PerformanceSongProvider(AllSongsProvider &allSongs, QString songId)
    : m_allSongs(allSongs)
    , m_songId(std::move(songId))
{
    connect(&m_allSongs, &AsyncProvider::changed, this, &PerformanceSongProvider::recompute);
    recompute();
}

void PerformanceSongProvider::recompute()
{
    std::shared_ptr<const Song> found;
    // While a reload runs the status stays Data and the previous list is
    // kept: the stage view does not blink back to its loading page.
    if (m_allSongs.status() == AsyncProvider::Status::Data) {
        for (const std::shared_ptr<const Song> &song : m_allSongs.songs()) {
            if (song && song->id == m_songId) {
                found = song;
                break;
            }
        }
    }
    if (found == m_song)
        return;
    m_song = std::move(found);
    Q_EMIT changed();
}
