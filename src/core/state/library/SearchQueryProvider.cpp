/*
 * Stores the search text and emits changed() only when a new value differs.
 */
#include "SearchQueryProvider.h"

SearchQueryProvider::SearchQueryProvider(ProviderContainer &) {}

void SearchQueryProvider::set(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed();
}
