#pragma once

#include "data/records/Song.h"

#include <QObject>
#include <QString>

#include <memory>

class AllSongsProvider;

// The song one stage view shows: the first song of the loaded list of all
// songs whose id is the key, or none. A list still loading, or one that
// failed to load, counts as empty, so the answer is none until the songs
// are there. It follows the list, so a song saved in the editor (or
// deleted) reaches a stage view showing it without anything else to do.
//
// One per song id, handed out by PerformanceSongFamily.
class PerformanceSongProvider : public QObject
{
    Q_OBJECT

public:
    PerformanceSongProvider(AllSongsProvider &allSongs, QString songId);

    const QString &songId() const { return m_songId; }
    // The song, or null while there is none with this id.
    const std::shared_ptr<const Song> &song() const { return m_song; }

Q_SIGNALS:
    // The answer is another record (or none): records are values, so the
    // same record means the same song.
    void changed();

private:
    void recompute();

    AllSongsProvider &m_allSongs;
    QString m_songId;
    std::shared_ptr<const Song> m_song;
};
