#pragma once

#include "SongSearchIndex.h"
#include "data/records/Song.h"
#include "state/AsyncProvider.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class AllSongsProvider;
class ProviderContainer;
class SearchQueryProvider;
class SelectedTagFilterProvider;
class SortModeProvider;

// The list the library shows: all songs through the search, the tag filter
// and the sort (LibraryFilter's rules). Recomputed at once, inside the
// signal of whichever input changed, so the result of a keystroke is there
// before the next frame is drawn. Only a new song list reads anything
// heavier than memory: the search index is rebuilt then, never on a change
// of the search, filter or sort.
//
// Loading while the songs load for the first time; the songs' error, with
// its text, when their load failed. While the songs reload after an
// invalidation the previous result stays.
class FilteredSongsProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AsyncProvider::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit FilteredSongsProvider(ProviderContainer &container);

    AsyncProvider::Status status() const { return m_status; }
    QString error() const { return m_error; }
    // The current result; empty while loading or after an error.
    const QList<std::shared_ptr<const Song>> &songs() const { return m_songs; }
    int count() const { return static_cast<int>(m_songs.size()); }

Q_SIGNALS:
    void changed();

private:
    void followSongs();
    void recompute();

    AllSongsProvider &m_allSongs;
    SearchQueryProvider &m_query;
    SelectedTagFilterProvider &m_tagFilter;
    SortModeProvider &m_sortMode;

    SongSearchIndex m_index;
    // The load of the song list m_index was built from.
    int m_indexedLoad = -1;
    AsyncProvider::Status m_status = AsyncProvider::Status::Loading;
    QString m_error;
    QList<std::shared_ptr<const Song>> m_songs;
};
