#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a SongEntry, type id 7 (type byte 39): fields 1 to 5,
// then the inherited type as field 0. The reader requires 1 and 4, and
// ignores field 0.
class SongEntryEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 7;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
