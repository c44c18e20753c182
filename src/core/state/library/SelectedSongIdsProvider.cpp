/*
 * Keeps the selection as a duplicate-free id list, with a matching set that answers contains()
 * without scanning the list.
 */
#include "SelectedSongIdsProvider.h"

SelectedSongIdsProvider::SelectedSongIdsProvider(ProviderContainer &) {}

void SelectedSongIdsProvider::set(const QStringList &ids)
{
    QStringList kept;
    QSet<QString> lookup;
    kept.reserve(ids.size());
    lookup.reserve(ids.size());
    for (const QString &id : ids) {
        if (lookup.contains(id))
            continue;
        lookup.insert(id);
        kept.append(id);
    }
    // The comparison uses the deduplicated list, so setting ["a","a"] while ["a"] is held emits
    // nothing.
    if (kept == m_ids)
        return;
    m_ids = std::move(kept);
    m_lookup = std::move(lookup);
    Q_EMIT changed();
}
