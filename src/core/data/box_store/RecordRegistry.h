#pragma once

#include "RecordEncoding.h"

#include <array>
#include <memory>

// The record encodings a store knows, by type id (0 to 223).
class RecordRegistry
{
public:
    // Throws BoxError "TypeId {id} not allowed." for an id outside 0..223,
    // and when the id already has an encoding.
    void add(std::shared_ptr<RecordEncoding> encoding);
    bool contains(int typeId) const;
    const RecordEncoding *byTypeId(int typeId) const;
    const RecordEncoding *forRecord(const BoxRecord &record) const;

private:
    std::array<std::shared_ptr<RecordEncoding>, 224> m_encodings;
};
