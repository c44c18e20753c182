#include "RecordRegistry.h"

#include "BoxError.h"
#include "BoxFormat.h"

using namespace Qt::StringLiterals;

RecordAdapter::~RecordAdapter() = default;

void RecordRegistry::add(std::shared_ptr<RecordAdapter> adapter)
{
    const int id = adapter->typeId();
    if (id < 0 || id > BoxFormat::kMaxRecordTypeId)
        throw BoxError(u"TypeId %1 not allowed."_s.arg(id));
    if (m_adapters[static_cast<size_t>(id)])
        throw BoxError(u"There is already a TypeAdapter for typeId %1."_s.arg(id));
    m_adapters[static_cast<size_t>(id)] = std::move(adapter);
}

bool RecordRegistry::contains(int typeId) const
{
    return byTypeId(typeId) != nullptr;
}

const RecordAdapter *RecordRegistry::byTypeId(int typeId) const
{
    if (typeId < 0 || typeId > BoxFormat::kMaxRecordTypeId)
        return nullptr;
    return m_adapters[static_cast<size_t>(typeId)].get();
}

const RecordAdapter *RecordRegistry::forRecord(const BoxRecord &record) const
{
    for (const auto &adapter : m_adapters) {
        if (adapter && adapter->canWrite(record))
            return adapter.get();
    }
    return nullptr;
}
