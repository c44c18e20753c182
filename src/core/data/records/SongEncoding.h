#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a Song, type id 0 (type byte 32): fields 0 id, 1 title,
// 2 artist, 3 tags, 4 versions, 5 originalKey, 6 scrollSpeed, 7 createdAt,
// 8 updatedAt, 9 versionKeys. The reader requires 0, 1, 2, 5 and 6 (the
// speed as a double: one stored as an integer is refused); tags, versions,
// version keys and dates default when missing or null.
class SongEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 0;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
