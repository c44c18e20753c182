#pragma once

#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

// The order of lists a user reads by name (tags, the songs offered for a
// set list, set lists): as a dictionary of the interface's language orders
// them, not as the store keys them. In Hebrew, Hebrew comes before Latin and
// final letters sort with their plain forms; in English, Latin comes first.
// Either way vowel points and capitals only break ties, and numbers go by
// value ("שיר 2" before "שיר 10"), so a list reads the same in every library.
class NameOrder
{
public:
    NameOrder() = delete;

    // The locale whose collation the lists follow: Hebrew (Israel) until
    // the interface says otherwise. Takes effect on every thread at its
    // next comparison.
    static void setLocale(const QLocale &locale);
    static QLocale locale();

    // The collator those lists use; one per thread, because a QCollator
    // must not be shared between threads.
    static const QCollator &collator();
    static bool lessThan(const QString &a, const QString &b);

    // By name; equal names keep the given order.
    static QList<std::shared_ptr<const Tag>> tags(QList<std::shared_ptr<const Tag>> tags);
    // By title, then by artist; equal ones keep the given order.
    static QList<std::shared_ptr<const Song>> songs(QList<std::shared_ptr<const Song>> songs);
};
