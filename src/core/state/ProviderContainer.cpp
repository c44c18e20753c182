#include "ProviderContainer.h"

ProviderContainer::ProviderContainer() = default;

ProviderContainer::~ProviderContainer()
{
    clear();
}

ProviderContainer &ProviderContainer::instance()
{
    static ProviderContainer container;
    return container;
}

void ProviderContainer::clear()
{
    // A provider may hold references to providers created before it; tear
    // down the newest first.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        for (auto p = m_providers.begin(); p != m_providers.end(); ++p) {
            if (p->second.get() == *it) {
                m_providers.erase(p);
                break;
            }
        }
    }
    m_order.clear();
    m_providers.clear();
}
