#pragma once

#include "BoxKey.h"

#include <QByteArray>
#include <QVariant>

#include <optional>

class RecordRegistry;

// One frame of a box file, encoded or decoded. See BoxFormat.h for the
// layout.
struct BoxFrame
{
    BoxKey key;
    std::optional<QVariant> value; // none: a deletion frame, or a foreign one
    qint64 offset = 0;             // where the frame starts in the file
    quint32 length = 0;            // the whole frame, length field and CRC included
    // A sound frame whose value is a record of a type this version does not
    // know (a newer Tunevault wrote it). It has no value here; the box keeps
    // it in the file as it is and leaves it out of every read.
    bool foreign = false;

    bool isDeletion() const { return !value.has_value() && !foreign; }

    // Appends the frame for `key` (and `value`, or a deletion when none) to
    // `out` and returns its length. Throws BoxError for a value the store
    // cannot write or a string key longer than 255 UTF-8 bytes (its length
    // byte could not hold it); `out` is left as it was then.
    static quint32 append(QByteArray &out, const BoxKey &key, const std::optional<QVariant> &value,
                          const RecordRegistry &registry);
};
