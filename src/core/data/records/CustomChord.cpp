/*
 * Builds custom chords and makes changed copies of them; copyWith can change name and order but
 * never the id.
 */
#include "CustomChord.h"

#include "RecordChanges.h"

CustomChord::CustomChord(QString chordId, QString chordName, qint64 chordOrder)
    : id(std::move(chordId))
    , name(std::move(chordName))
    , order(chordOrder)
{
}

CustomChord CustomChord::copyWith(const Changes &changes) const
{
    CustomChord copy(*this);
    applyChange(copy.name, changes.name);
    applyChange(copy.order, changes.order);
    return copy;
}
