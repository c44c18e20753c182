#pragma once

#include "OrderedStringMap.h"
#include "data/box_store/BoxMap.h"
#include "data/box_store/RecordAdapter.h"

#include <QHashFunctions>
#include <QVariant>

#include <optional>
#include <typeinfo>

// The base of the program's record encodings. Two encodings are equal when
// they encode the same record kind, and hash by their type id.
class RecordEncoding : public RecordAdapter
{
public:
    friend bool operator==(const RecordEncoding &a, const RecordEncoding &b)
    {
        return a.typeId() == b.typeId();
    }

protected:
    // Whether `record` is exactly of kind Record. The store asks encodings
    // in type-id order which one writes a record, and a SongEntry is also a
    // BookSection: matching subclasses would write it under the wrong kind.
    template <class Record>
    static bool isExactly(const BoxRecord &record)
    {
        return typeid(record) == typeid(Record);
    }

    // A map value (type 11) with the entries in their order.
    static QVariant mapValue(const OrderedStringMap &map)
    {
        BoxMap entries;
        entries.reserve(map.size());
        for (const auto &[key, value] : map)
            entries.append({key, value});
        return QVariant::fromValue(entries);
    }

    // The value, or null (type 0) when there is none.
    template <class T>
    static QVariant valueOrNull(const std::optional<T> &value)
    {
        return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
    }
};

inline size_t qHash(const RecordEncoding &encoding, size_t seed = 0)
{
    return qHash(encoding.typeId(), seed);
}
