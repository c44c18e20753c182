#pragma once

#include "data/repositories/TagRepository.h"

#include <QObject>

class ProviderContainer;

// The repository through which screens reach the stored tags, one for the
// whole run. Repositories hold no state, so sharing one costs nothing; the
// loaded list reads through it.
class TagRepositoryProvider : public QObject
{
    Q_OBJECT

public:
    explicit TagRepositoryProvider(ProviderContainer &container);

    const TagRepository &repository() const { return m_repository; }

private:
    TagRepository m_repository;
};
