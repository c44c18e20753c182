/*
 * Turns a CustomChord into its three numbered stored fields and back again; write and read share
 * one numbering, so a change to either must be matched in the other.
 */
#include "CustomChordEncoding.h"

#include "CustomChord.h"
#include "RecordFields.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString CustomChordEncoding::typeName() const
{
    return u"CustomChord"_s;
}

bool CustomChordEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<CustomChord>(record);
}

void CustomChordEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    // The cast is sound only for records that canWrite accepted, which are exactly CustomChord.
    const auto &chord = static_cast<const CustomChord &>(record);
    writer.writeFieldCount(3);
    writer.writeField(0, chord.id);
    writer.writeField(1, chord.name);
    writer.writeField(2, chord.order);
}

BoxRecordPtr CustomChordEncoding::read(ValueReader &reader) const
{
    const RecordFields fields(typeName(), reader.readFields());
    QString id = fields.requiredString(0);
    QString name = fields.requiredString(1);
    return std::make_shared<CustomChord>(std::move(id), std::move(name), fields.requiredInteger(2));
}
