#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// A string-to-string map that keeps its entries in insertion order. A song's
// versions are shown as tabs in this order, and the order is the user's, so
// it must survive every store, export and import; QMap would sort it away.
//
// Replacing the value of a key keeps the key where it is; only new keys go
// to the end. Lookups are linear: these maps hold a handful of entries.
class OrderedStringMap
{
public:
    using Entry = QPair<QString, QString>;
    using const_iterator = QList<Entry>::const_iterator;

    OrderedStringMap() = default;
    // Later duplicates replace the value of the first occurrence.
    OrderedStringMap(std::initializer_list<Entry> entries);

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    std::optional<QString> find(const QString &key) const;
    // The value under `key`, or `fallback` when there is none.
    QString value(const QString &key, const QString &fallback = {}) const;

    void insert(const QString &key, const QString &value);
    // Whether there was an entry to remove.
    bool remove(const QString &key);

    QStringList keys() const;
    const QList<Entry> &entries() const { return m_entries; }
    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }

    // Equal when they hold the same entries in the same order.
    friend bool operator==(const OrderedStringMap &, const OrderedStringMap &) = default;

private:
    qsizetype indexOf(const QString &key) const;

    QList<Entry> m_entries;
};
