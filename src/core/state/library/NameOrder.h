#pragma once

#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QCollator>
#include <QList>
#include <QString>

#include <memory>

// The order of lists a user reads by name (tags, the songs offered for a
// set list): as a Hebrew dictionary orders them, not as the store keys them.
// Hebrew before Latin, final letters with their plain forms, vowel points
// and capitals only break ties, and numbers by value ("שיר 2" before
// "שיר 10"), so a list reads the same in every library.
class NameOrder
{
public:
    NameOrder() = delete;

    // The Hebrew (Israel) collator those lists use; one per thread, because
    // a QCollator must not be shared between threads.
    static const QCollator &collator();
    static bool lessThan(const QString &a, const QString &b);

    // By name; equal names keep the given order.
    static QList<std::shared_ptr<const Tag>> tags(QList<std::shared_ptr<const Tag>> tags);
    // By title, then by artist; equal ones keep the given order.
    static QList<std::shared_ptr<const Song>> songs(QList<std::shared_ptr<const Song>> songs);
};
