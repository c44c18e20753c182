/*
 * Integer keys print as decimal and string keys as they are, so 7 and "7" look alike.
 */
#include "BoxKey.h"

QString BoxKey::toString() const
{
    return isInteger() ? QString::number(integer()) : string();
}
