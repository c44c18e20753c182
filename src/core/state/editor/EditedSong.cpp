#include "EditedSong.h"

#include "data/repositories/SongRepository.h"
#include "state/library/SongLibrary.h"

EditedSong::EditedSong(SongLibrary &library, QString songId, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_songId(std::move(songId))
    , m_clock(&Timestamp::now)
{
    // From the store, not from the library's list: the list may not be read
    // yet, and the store is what the editor must show. Once the data folder
    // is gone the store no longer takes songs, and the library's list holds
    // the edits made since.
    if (m_library.isStorageLost()) {
        if (const auto kept = m_library.song(m_songId)) {
            m_song = *kept;
            return;
        }
    }
    try {
        if (const auto stored = SongRepository().getById(m_songId))
            m_song = *stored;
    } catch (const std::exception &e) {
        m_readError = QString::fromUtf8(e.what());
    }
}

EditedSong::~EditedSong() = default;

void EditedSong::update(const Song &song)
{
    Q_ASSERT(song.id == m_songId);
    const Song stamped = song.copyWith({.updatedAt = m_clock()});
    m_library.saveSong(stamped);
    m_song = stamped;
    Q_EMIT songChanged();
}

void EditedSong::updateField(const Song::Changes &changes)
{
    if (!m_song)
        return;
    update(m_song->copyWith(changes));
}
