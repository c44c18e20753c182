#pragma once

#include "BoxRecord.h"

#include <QString>

class ValueReader;
class ValueWriter;

// The encoding of one record kind inside a box value: its type id (the type
// byte in the file is the id + 32) and how its body is written and read.
// A reader must throw BoxError for a body it cannot build a record from
// (a required field missing, say); that fails the opening of the box.
class RecordAdapter
{
public:
    virtual ~RecordAdapter();

    virtual int typeId() const = 0;
    // The record kind's name, for messages ("Song").
    virtual QString typeName() const = 0;
    virtual bool canWrite(const BoxRecord &record) const = 0;
    virtual void write(ValueWriter &writer, const BoxRecord &record) const = 0;
    virtual BoxRecordPtr read(ValueReader &reader) const = 0;
};
