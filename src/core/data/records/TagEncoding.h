#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a Tag, type id 2 (type byte 34): fields 0 id, 1 name,
// 2 colour (a string, or null for none). The colour is optional.
class TagEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 2;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
