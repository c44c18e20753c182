#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a BookTemplate, type id 8 (type byte 40): fields 0 to
// 33 in BookTemplateFields' numbering, the index options as a nested record
// and the sections as a list of nested records. Only fields 12, 18, 24 and
// 25 are optional; every other field must be there with its exact type.
class BookTemplateEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 8;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
