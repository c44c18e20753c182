/*
 * Holds one process-wide collation locale under a mutex and gives each thread its own collator
 * built from it, numeric and case-insensitive. A generation counter, bumped on every real change
 * of locale, tells each thread's collator when to rebuild, so an ordinary comparison reads only an
 * atomic. The sorting helpers use stable sorts over that collator.
 */
#include "NameOrder.h"

#include <QMutex>

#include <algorithm>
#include <atomic>

namespace NameOrderLocale {

QMutex guard;
QLocale chosen(QLocale::Hebrew, QLocale::Israel);
// Bumped by every change, so that each thread's collator sees it without
// taking the lock on every comparison.
std::atomic<int> generation{0};

} // namespace NameOrderLocale

void NameOrder::setLocale(const QLocale &locale)
{
    const QMutexLocker lock(&NameOrderLocale::guard);
    if (NameOrderLocale::chosen == locale)
        return;
    NameOrderLocale::chosen = locale;
    // Threads that see the new number rebuild their collators through locale(), which takes this
    // same lock.
    NameOrderLocale::generation.fetch_add(1);
}

QLocale NameOrder::locale()
{
    const QMutexLocker lock(&NameOrderLocale::guard);
    return NameOrderLocale::chosen;
}

const QCollator &NameOrder::collator()
{
    struct PerThread
    {
        // -1 matches no generation, so each thread builds its collator on first use.
        int generation = -1;
        QCollator collator;
    };
    thread_local PerThread own;
    const int now = NameOrderLocale::generation.load();
    if (own.generation != now) {
        own.collator = QCollator(locale());
        own.collator.setNumericMode(true);
        own.collator.setCaseSensitivity(Qt::CaseInsensitive);
        own.generation = now;
    }
    return own.collator;
}

bool NameOrder::lessThan(const QString &a, const QString &b)
{
    return collator().compare(a, b) < 0;
}

QList<std::shared_ptr<const Tag>> NameOrder::tags(QList<std::shared_ptr<const Tag>> tags)
{
    // The collator is fetched once here rather than in every comparison.
    const QCollator &by = collator();
    std::stable_sort(tags.begin(), tags.end(), [&by](const auto &a, const auto &b) {
        return by.compare(a->name, b->name) < 0;
    });
    return tags;
}

QList<std::shared_ptr<const Song>> NameOrder::songs(QList<std::shared_ptr<const Song>> songs)
{
    const QCollator &by = collator();
    std::stable_sort(songs.begin(), songs.end(), [&by](const auto &a, const auto &b) {
        // Title decides first; the artist decides only between equal titles, and stable_sort keeps
        // fully equal pairs in their input order.
        const int byTitle = by.compare(a->title, b->title);
        return byTitle != 0 ? byTitle < 0 : by.compare(a->artist, b->artist) < 0;
    });
    return songs;
}
