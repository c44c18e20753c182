/*
 * Keeps string pairs in insertion order in a list and looks keys up by linear search. A map may
 * instead hold a shared Stored block whose values are StoredText. Those values become QStrings
 * only on the first read, exactly once across threads through call_once, and any write first
 * detaches into a plain list. Lookups go through keyed() for the keys and decoded() for the
 * values.
 */
#include "OrderedStringMap.h"

OrderedStringMap::OrderedStringMap(std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

qsizetype OrderedStringMap::indexOf(const QString &key) const
{
    const QList<Entry> &entries = keyed();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key)
            return i;
    }
    return -1;
}

const QList<OrderedStringMap::Entry> &OrderedStringMap::decoded() const
{
    if (!m_stored)
        return m_entries;
    Stored &stored = *m_stored;
    // call_once makes concurrent first readers build the decoded list exactly once; done then
    // tells insertStored that the texts are gone.
    std::call_once(stored.once, [&stored] {
        stored.decoded = stored.entries;
        for (const auto &[index, text] : stored.texts)
            stored.decoded[index].second = text.toString();
        // The texts were the last hold on the file's image.
        stored.texts.clear();
        stored.done = true;
    });
    return stored.decoded;
}

void OrderedStringMap::detach()
{
    if (!m_stored)
        return;
    // Copies the decoded pairs out, then drops only this map's share of the stored block; other
    // maps sharing it keep theirs.
    m_entries = decoded();
    m_stored.reset();
}

std::optional<QString> OrderedStringMap::find(const QString &key) const
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return std::nullopt;
    return decoded()[i].second;
}

QString OrderedStringMap::value(const QString &key, const QString &fallback) const
{
    return find(key).value_or(fallback);
}

void OrderedStringMap::insert(const QString &key, const QString &value)
{
    detach();
    const qsizetype i = indexOf(key);
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({key, value});
}

void OrderedStringMap::insertStored(const QString &key, const StoredText &value)
{
    // Only a map of its own that nobody has read yet takes a stored value
    // as it is; any other is made plain first and starts a new store.
    if (!m_stored || m_stored.use_count() > 1 || m_stored->done.load()) {
        detach();
        auto stored = std::make_shared<Stored>();
        stored->entries = std::move(m_entries);
        m_entries = {};
        m_stored = std::move(stored);
    }
    Stored &stored = *m_stored;
    qsizetype i = indexOf(key);
    if (i < 0) {
        i = stored.entries.size();
        // The value stays empty until decoded() fills it from the stored text at this index.
        stored.entries.append({key, QString()});
    } else {
        // The later value wins, in the first one's place.
        stored.entries[i].second.clear();
        stored.texts.removeIf([i](const auto &text) { return text.first == i; });
    }
    stored.texts.emplace_back(i, value);
}

bool OrderedStringMap::remove(const QString &key)
{
    const qsizetype i = indexOf(key);
    // A missing key returns false without detaching, so a stored map stays shared.
    if (i < 0)
        return false;
    detach();
    m_entries.removeAt(i);
    return true;
}

QStringList OrderedStringMap::keys() const
{
    const QList<Entry> &entries = keyed();
    QStringList result;
    result.reserve(entries.size());
    for (const Entry &entry : entries)
        result.append(entry.first);
    return result;
}
