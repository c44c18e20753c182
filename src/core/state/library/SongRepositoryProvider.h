#pragma once

#include "data/repositories/SongRepository.h"

#include <QObject>

class ProviderContainer;

// The repository through which screens reach the stored songs, one for the
// whole run. Repositories hold no state, so sharing one costs nothing; the
// loaded list reads through it.
class SongRepositoryProvider : public QObject
{
    Q_OBJECT

public:
    explicit SongRepositoryProvider(ProviderContainer &container);

    const SongRepository &repository() const { return m_repository; }

private:
    SongRepository m_repository;
};
