#pragma once

#include <QMetaType>

#include <memory>

// The base of every record kind a box can hold. A record is a value: the box
// keeps it as a shared const object, reads hand out that same object, and
// nobody can change what is stored except by putting a new value under its
// key. Holders therefore share records freely, and a value once read stays
// what it was, whatever is written later.
class BoxRecord
{
public:
    virtual ~BoxRecord();

protected:
    // Only as part of a record kind: a bare BoxRecord carries nothing, and
    // copying through the base would slice.
    BoxRecord() = default;
    BoxRecord(const BoxRecord &) = default;
    BoxRecord(BoxRecord &&) = default;
    BoxRecord &operator=(const BoxRecord &) = default;
    BoxRecord &operator=(BoxRecord &&) = default;
};

// How a record travels inside a box value (a QVariant).
using BoxRecordPtr = std::shared_ptr<const BoxRecord>;
Q_DECLARE_METATYPE(BoxRecordPtr)
