#pragma once

#include <QObject>

#include <memory>
#include <typeindex>
#include <unordered_map>

// The one application-wide container of shared state. Every provider is a
// QObject subclass constructed as `P(ProviderContainer &)`; it is created the
// first time anyone reads it and lives as long as the container, so every
// screen that asks for it gets the same object and watches the same signals.
//
//   auto &songs = ProviderContainer::instance().read<AllSongsProvider>();
//
// Providers that load asynchronously derive from AsyncProvider; notifiers
// own a plain value and the operations that change it. A provider may read
// other providers in its constructor (they are created on demand too).
class ProviderContainer
{
public:
    ProviderContainer();
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    // The container of the running program.
    static ProviderContainer &instance();

    template<class P>
    P &read()
    {
        const std::type_index key(typeid(P));
        auto it = m_providers.find(key);
        if (it == m_providers.end()) {
            auto created = std::make_unique<P>(*this);
            P &ref = *created;
            m_order.push_back(created.get());
            m_providers.emplace(key, std::move(created));
            return ref;
        }
        return static_cast<P &>(*it->second);
    }

    template<class P>
    bool has() const
    {
        return m_providers.count(std::type_index(typeid(P))) > 0;
    }

    // Drops every provider (tests start from a fresh container this way).
    void clear();

private:
    std::unordered_map<std::type_index, std::unique_ptr<QObject>> m_providers;
    std::vector<QObject *> m_order; // destroyed in reverse order of creation
};
