/*
 * Stores a plain BookSection as one field (field 0, its type text) and rebuilds it by reading that
 * field through RecordFields.
 */
#include "BookSectionEncoding.h"

#include "BookSection.h"
#include "RecordFields.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString BookSectionEncoding::typeName() const
{
    return u"BookSection"_s;
}

bool BookSectionEncoding::canWrite(const BoxRecord &record) const
{
    // The static_cast in write relies on this check having passed.
    return isExactly<BookSection>(record);
}

void BookSectionEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &section = static_cast<const BookSection &>(record);
    // The field count is written before the field.
    writer.writeFieldCount(1);
    writer.writeField(0, section.type());
}

BoxRecordPtr BookSectionEncoding::read(ValueReader &reader) const
{
    // RecordFields names this type, so its errors can say which record was being read.
    const RecordFields fields(typeName(), reader.readFields());
    return std::make_shared<BookSection>(fields.requiredString(0));
}
