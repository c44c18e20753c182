/*
 * Loads every tag through the repository the tag repository provider holds; a failed read empties
 * the list and rethrows.
 */
#include "AllTagsProvider.h"

#include "TagRepositoryProvider.h"
#include "state/ProviderContainer.h"

AllTagsProvider::AllTagsProvider(ProviderContainer &container)
    : m_repository(container.read<TagRepositoryProvider>())
{}

void AllTagsProvider::load()
{
    try {
        m_tags = m_repository.repository().getAll();
    } catch (...) {
        m_tags.clear();
        throw;
    }
}
