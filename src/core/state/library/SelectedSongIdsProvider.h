#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class ProviderContainer;

// The songs picked in the library, an insertion-ordered set of song ids.
// It is never edited in place: every change hands over the whole new set,
// so one signal covers any change and the selection bar counts what it sees.
class SelectedSongIdsProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ ids NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit SelectedSongIdsProvider(ProviderContainer &container);

    const QStringList &ids() const { return m_ids; }
    Q_INVOKABLE bool contains(const QString &id) const { return m_lookup.contains(id); }
    int count() const { return static_cast<int>(m_ids.size()); }

    // Replaces the set. Duplicates are dropped, the first occurrence keeps
    // its place. Emits changed() only when the result differs from the
    // current set (order included, since the order is part of the value).
    void set(const QStringList &ids);

Q_SIGNALS:
    void changed();

private:
    QStringList m_ids;
    QSet<QString> m_lookup;
};
