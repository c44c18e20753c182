#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of IndexOptions, type id 4 (type byte 36), nested in a
// template: nine fields, 0 to 8. Field 6 is optional; field 7 is written as
// 1 and never read.
class IndexOptionsEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 4;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
