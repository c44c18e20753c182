#include "NameOrder.h"

#include <QLocale>

#include <algorithm>

const QCollator &NameOrder::collator()
{
    thread_local const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Hebrew, QLocale::Israel)};
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool NameOrder::lessThan(const QString &a, const QString &b)
{
    return collator().compare(a, b) < 0;
}

QList<std::shared_ptr<const Tag>> NameOrder::tags(QList<std::shared_ptr<const Tag>> tags)
{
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
        const int byTitle = by.compare(a->title, b->title);
        return byTitle != 0 ? byTitle < 0 : by.compare(a->artist, b->artist) < 0;
    });
    return songs;
}
