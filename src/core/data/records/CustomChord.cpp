#include "CustomChord.h"

CustomChord::CustomChord(QString chordId, QString chordName, qint64 chordOrder)
    : id(std::move(chordId))
    , name(std::move(chordName))
    , order(chordOrder)
{
}

CustomChord CustomChord::copyWith(const Changes &changes) const
{
    return CustomChord(id, changes.name.value_or(name), changes.order.value_or(order));
}
