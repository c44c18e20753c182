/*
 * Stores the chosen sort mode, starting at the member's default, and notifies watchers of it.
 */
#include "SortModeProvider.h"

SortModeProvider::SortModeProvider(ProviderContainer &) {}

void SortModeProvider::set(SortMode value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed();
}
