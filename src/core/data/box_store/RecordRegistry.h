#pragma once

#include "RecordAdapter.h"

#include <array>
#include <memory>

// The record encodings a store knows, by type id (0 to 223).
class RecordRegistry
{
public:
    // Throws BoxError "TypeId {id} not allowed." for an id outside 0..223,
    // and when the id already has an encoding.
    void add(std::shared_ptr<RecordAdapter> adapter);
    bool contains(int typeId) const;
    const RecordAdapter *byTypeId(int typeId) const;
    const RecordAdapter *forRecord(const BoxRecord &record) const;

private:
    std::array<std::shared_ptr<RecordAdapter>, 224> m_adapters;
};
