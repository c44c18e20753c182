/*
 * Converts a SectionDivider to and from numbered fields through ValueWriter and RecordFields.
 * canWrite accepts only that exact class, so this encoding never writes a subclass.
 */
#include "SectionDividerEncoding.h"

#include "RecordFields.h"
#include "SectionDivider.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString SectionDividerEncoding::typeName() const
{
    return u"SectionDivider"_s;
}

bool SectionDividerEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<SectionDivider>(record);
}

void SectionDividerEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &divider = static_cast<const SectionDivider &>(record);
    // The divider's own fields first, the inherited type last.
    writer.writeFieldCount(5);
    writer.writeField(1, divider.title);
    // A missing subtitle or image path is written as an explicit null, which the reader takes back
    // as none.
    writer.writeField(2, valueOrNull(divider.subtitle));
    writer.writeField(3, valueOrNull(divider.imagePath));
    writer.writeField(4, divider.startOnNewPage);
    writer.writeField(0, divider.type());
}

BoxRecordPtr SectionDividerEncoding::read(ValueReader &reader) const
{
    // Field 0 is not read: a divider's type is "divider" whatever was stored.
    const RecordFields fields(typeName(), reader.readFields());
    auto divider = std::make_shared<SectionDivider>(fields.requiredString(1));
    divider->subtitle = fields.optionalString(2);
    divider->imagePath = fields.optionalString(3);
    // A body without field 4, or with a non-boolean value there, throws BoxError and fails the
    // whole record.
    divider->startOnNewPage = fields.requiredBool(4);
    return divider;
}
