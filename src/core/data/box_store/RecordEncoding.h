#pragma once

#include "BoxMap.h"
#include "BoxRecord.h"

#include <QHashFunctions>
#include <QString>
#include <QVariant>

#include <optional>
#include <typeinfo>

class ValueReader;
class ValueWriter;

// How one record kind is written inside a box value: its type id (the type
// byte in the file is the id + 32) and how its body is written and read.
// A reader must throw BoxError for a body it cannot build a record from
// (a required field missing, say); that fails the opening of the box.
//
// Two encodings are equal when they encode the same record kind, and hash
// by their type id.
class RecordEncoding
{
public:
    virtual ~RecordEncoding();

    virtual int typeId() const = 0;
    // The record kind's name, for messages ("Song").
    virtual QString typeName() const = 0;
    virtual bool canWrite(const BoxRecord &record) const = 0;
    virtual void write(ValueWriter &writer, const BoxRecord &record) const = 0;
    virtual BoxRecordPtr read(ValueReader &reader) const = 0;

    friend bool operator==(const RecordEncoding &a, const RecordEncoding &b)
    {
        return a.typeId() == b.typeId();
    }

protected:
    // Whether `record` is exactly of kind Record. The store asks encodings
    // in type-id order which one writes a record, and a record kind may
    // derive from another (a SongEntry is a BookSection): matching
    // subclasses would write it under the wrong kind.
    template <class Record>
    static bool isExactly(const BoxRecord &record)
    {
        return typeid(record) == typeid(Record);
    }

    // A map value (type 11) with the entries of `map`, a sequence of
    // key-value pairs, in their order.
    template <class Map>
    static QVariant mapValue(const Map &map)
    {
        BoxMap entries;
        entries.reserve(static_cast<qsizetype>(map.size()));
        for (const auto &[key, value] : map)
            entries.append({QVariant::fromValue(key), QVariant::fromValue(value)});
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
