/*
 * Holds the optional tag filter and emits changed() only when the presence or the text differs.
 */
#include "SelectedTagFilterProvider.h"

SelectedTagFilterProvider::SelectedTagFilterProvider(ProviderContainer &) {}

void SelectedTagFilterProvider::set(std::optional<QString> value)
{
    if (value == m_value)
        return;
    m_value = std::move(value);
    Q_EMIT changed();
}
