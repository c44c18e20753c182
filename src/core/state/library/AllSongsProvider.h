#pragma once

#include "data/records/Song.h"
#include "state/AsyncProvider.h"

#include <QList>

#include <memory>

class ProviderContainer;
class SongRepositoryProvider;

// Every stored song, in the order the repository gives them (key order).
// Writers invalidate it after any change to a song; the filtered list of the
// library follows it by itself.
class AllSongsProvider : public AsyncProvider
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit AllSongsProvider(ProviderContainer &container);

    // The current list: the previous one during a reload, empty before the
    // first load or after an error. Callers that cannot wait use it as is.
    const QList<std::shared_ptr<const Song>> &songs() const { return m_songs; }
    int count() const { return static_cast<int>(m_songs.size()); }

    // How many times the store has been read (failed reads included). A
    // change of it is what tells watchers the list is a new one.
    int loads() const { return m_loads; }

protected:
    void load() override;

private:
    SongRepositoryProvider &m_repository;
    QList<std::shared_ptr<const Song>> m_songs;
    int m_loads = 0;
};
