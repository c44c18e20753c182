#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a plain BookSection, type id 5 (type byte 37): its type
// text, field 0, required. Song entries and dividers have their own.
class BookSectionEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 5;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
