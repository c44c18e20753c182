#pragma once

#include "data/records/Tag.h"
#include "state/AsyncProvider.h"

#include <QList>

#include <memory>

class ProviderContainer;
class TagRepositoryProvider;

// Every stored tag, in the repository's order. Writers invalidate it after
// a tag is created, renamed, recoloured or deleted, and after an import.
class AllTagsProvider : public AsyncProvider
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit AllTagsProvider(ProviderContainer &container);

    // The current list: the previous one during a reload, empty before the
    // first load or after an error.
    const QList<std::shared_ptr<const Tag>> &tags() const { return m_tags; }
    int count() const { return static_cast<int>(m_tags.size()); }

protected:
    void load() override;

private:
    TagRepositoryProvider &m_repository;
    QList<std::shared_ptr<const Tag>> m_tags;
};
