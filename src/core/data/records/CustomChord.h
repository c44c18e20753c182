#pragma once

#include "data/box_store/BoxRecord.h"

#include <QString>

#include <optional>

// A chord button of the user's own on the editor's chord bar. Stored in the
// box "custom_chords" under its id.
//
// Custom chords have no value equality: screens tell them apart by id.
class CustomChord : public BoxRecord
{
public:
    struct Changes
    {
        std::optional<QString> name = {};
        std::optional<qint64> order = {};
    };

    CustomChord(QString id, QString name, qint64 order);

    CustomChord copyWith(const Changes &changes) const;

    QString id;
    // The chord text the button inserts, e.g. "Am7".
    QString name;
    // Position among the custom chords, ascending. After deletions two
    // chords may share a number; reordering renumbers from 0.
    qint64 order = 0;
};
