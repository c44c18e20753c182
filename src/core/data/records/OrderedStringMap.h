#pragma once

#include "data/box_store/StoredText.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// A string-to-string map that keeps its entries in insertion order. A song's
// versions are shown as tabs in this order, and the order is the user's, so
// it must survive every store, export and import; QMap would sort it away.
//
// Replacing the value of a key keeps the key where it is; only new keys go
// to the end. Lookups are linear: these maps hold a handful of entries.
//
// Values read from a box may stay as they are stored (insertStored): the
// map then holds their keys, and the values are decoded together the first
// time any value is asked for, once for the map and every copy of it, from
// whichever thread asks first. Names and counts (keys, contains, size) never
// decode. Changing a map decodes it first, so a changed copy never touches
// the one it was copied from.
class OrderedStringMap
{
public:
    using Entry = QPair<QString, QString>;
    using const_iterator = QList<Entry>::const_iterator;

    OrderedStringMap() = default;
    // Later duplicates replace the value of the first occurrence.
    OrderedStringMap(std::initializer_list<Entry> entries);

    qsizetype size() const { return keyed().size(); }
    bool isEmpty() const { return keyed().isEmpty(); }
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    std::optional<QString> find(const QString &key) const;
    // The value under `key`, or `fallback` when there is none.
    QString value(const QString &key, const QString &fallback = {}) const;

    void insert(const QString &key, const QString &value);
    // As insert(), with a value decoded only when it is first read.
    void insertStored(const QString &key, const StoredText &value);
    // Whether there was an entry to remove.
    bool remove(const QString &key);

    QStringList keys() const;
    const QList<Entry> &entries() const { return decoded(); }
    const_iterator begin() const { return decoded().cbegin(); }
    const_iterator end() const { return decoded().cend(); }

    // Whether some value is still waiting to be decoded (tests).
    bool hasStoredValues() const { return m_stored && !m_stored->done.load(); }

    // Equal when they hold the same entries in the same order.
    friend bool operator==(const OrderedStringMap &a, const OrderedStringMap &b)
    {
        return a.decoded() == b.decoded();
    }

private:
    // The entries of a map with stored values, shared by its copies.
    struct Stored
    {
        // Every key; the values that were given as strings, and empty ones
        // where a stored value goes. Never changed once shared.
        QList<Entry> entries;
        // Entry index and value; a song has a few versions, held in place.
        QVarLengthArray<std::pair<qsizetype, StoredText>, 4> texts;
        std::once_flag once;
        std::atomic<bool> done = false;
        QList<Entry> decoded;
    };

    qsizetype indexOf(const QString &key) const;
    // The entries with their keys; values only when nothing is stored.
    const QList<Entry> &keyed() const { return m_stored ? m_stored->entries : m_entries; }
    const QList<Entry> &decoded() const;
    // Makes the map plain (every value a string) before a change.
    void detach();

    QList<Entry> m_entries;
    std::shared_ptr<Stored> m_stored; // null when every value is a string
};
