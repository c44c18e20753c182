/*
 * Picks one of the caller's whole sentences by count; only `many` receives the number.
 */
#include "HebrewCount.h"

QString HebrewCount::form(qint64 count, const QString &one, const QString &many,
                          const QString &none)
{
    if (count == 1)
        return one;
    if (count == 0 && !none.isEmpty())
        return none;
    return many.contains(u"%1") ? many.arg(count) : many;
}
