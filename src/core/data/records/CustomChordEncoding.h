#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a CustomChord, type id 3 (type byte 35): fields 0 id,
// 1 name, 2 order (an integer). All three are required.
class CustomChordEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 3;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
