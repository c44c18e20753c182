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
    std::optional<QVariant> value; // none: a deletion frame
    qint64 offset = 0;             // where the frame starts in the file
    quint32 length = 0;            // the whole frame, length field and CRC included

    bool isDeletion() const { return !value.has_value(); }

    // Appends the frame for `key` (and `value`, or a deletion when none) to
    // `out` and returns its length. Throws BoxError for a value the store
    // cannot write or a string key longer than 255 UTF-8 bytes (its length
    // byte could not hold it); `out` is left as it was then.
    static quint32 append(QByteArray &out, const BoxKey &key, const std::optional<QVariant> &value,
                          const RecordRegistry &registry);
};
