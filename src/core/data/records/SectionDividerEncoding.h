#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a SectionDivider, type id 6 (type byte 38): fields 1 to
// 4, then the inherited type as field 0. The reader requires 1 and 4, and
// ignores field 0.
class SectionDividerEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 6;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
