#pragma once

#include "data/box_store/RecordEncoding.h"

// The stored form of a Playlist, type id 1 (type byte 33): fields 0 id,
// 1 name, 2 songIds, 3 createdAt, 4 songVersions. The reader requires 0 and
// 1; song ids may also come as a list of any values holding only strings.
class PlaylistEncoding : public RecordEncoding
{
public:
    static constexpr int kTypeId = 1;

    int typeId() const override { return kTypeId; }
    QString typeName() const override;
    bool canWrite(const BoxRecord &record) const override;
    void write(ValueWriter &writer, const BoxRecord &record) const override;
    BoxRecordPtr read(ValueReader &reader) const override;
};
