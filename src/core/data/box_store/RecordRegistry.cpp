/*
 * Holds one encoding per record type id in a fixed array indexed by the id. Lookups by id are
 * direct, and forRecord scans the ids in ascending order.
 */
#include "RecordRegistry.h"

#include "BoxError.h"
#include "BoxFormat.h"

using namespace Qt::StringLiterals;

RecordEncoding::~RecordEncoding() = default;

void RecordRegistry::add(std::shared_ptr<RecordEncoding> encoding)
{
    const int id = encoding->typeId();
    if (id < 0 || id > BoxFormat::kMaxRecordTypeId)
        throw BoxError(u"TypeId %1 not allowed."_s.arg(id));
    // A second encoding for an id that is already taken is refused, not swapped in, so the first
    // one added keeps that id.
    if (m_encodings[static_cast<size_t>(id)])
        throw BoxError(u"There is already a TypeAdapter for typeId %1."_s.arg(id));
    m_encodings[static_cast<size_t>(id)] = std::move(encoding);
}

bool RecordRegistry::contains(int typeId) const
{
    return byTypeId(typeId) != nullptr;
}

const RecordEncoding *RecordRegistry::byTypeId(int typeId) const
{
    if (typeId < 0 || typeId > BoxFormat::kMaxRecordTypeId)
        return nullptr;
    return m_encodings[static_cast<size_t>(typeId)].get();
}

const RecordEncoding *RecordRegistry::forRecord(const BoxRecord &record) const
{
    // The first encoding in id order whose canWrite accepts the record wins. Empty slots are
    // skipped, and no match gives null.
    for (const auto &encoding : m_encodings) {
        if (encoding && encoding->canWrite(record))
            return encoding.get();
    }
    return nullptr;
}
