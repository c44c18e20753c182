#pragma once

#include "data/box_store/BoxRecord.h"

#include <QString>

#include <optional>

// A label songs carry (Song::tags holds tag ids). Stored in the box "tags"
// under its id. Names need not be unique.
//
// Tags have no value equality: screens tell them apart by id.
class Tag : public BoxRecord
{
public:
    struct Changes
    {
        std::optional<QString> name = {};
        // Absent keeps the current colour: copyWith cannot clear one.
        std::optional<QString> color = {};
    };

    Tag(QString id, QString name, std::optional<QString> color = std::nullopt);

    Tag copyWith(const Changes &changes) const;

    QString id;
    QString name;
    // "#RRGGBB", or none (or empty) for the default colour.
    std::optional<QString> color;
};
