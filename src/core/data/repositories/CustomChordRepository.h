#pragma once

#include "data/records/CustomChord.h"

#include <QList>
#include <QStringList>

#include <memory>

// The user's own chords for the editor's chord bar, in the box
// "custom_chords" under their ids.
class CustomChordRepository
{
public:
    // Sorted by order; equal orders keep key order.
    QList<std::shared_ptr<const CustomChord>> getAll() const;
    void save(const CustomChord &chord) const;
    // Renumbers the chords by their position in `ids`. An id with no stored
    // chord is skipped and its number given to nobody, leaving a gap.
    void reorder(const QStringList &ids) const;
    void remove(const QString &id) const;
};
