/*
 * Writes a tag as three numbered fields and reads it back by number. The id and name are required.
 */
#include "TagEncoding.h"

#include "RecordFields.h"
#include "Tag.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString TagEncoding::typeName() const
{
    return u"Tag"_s;
}

bool TagEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<Tag>(record);
}

void TagEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &tag = static_cast<const Tag &>(record);
    writer.writeFieldCount(3);
    writer.writeField(0, tag.id);
    writer.writeField(1, tag.name);
    // A tag with no colour is written as null, which the reader turns back into no colour.
    writer.writeField(2, valueOrNull(tag.color));
}

BoxRecordPtr TagEncoding::read(ValueReader &reader) const
{
    const RecordFields fields(typeName(), reader.readFields());
    QString id = fields.requiredString(0);
    QString name = fields.requiredString(1);
    return std::make_shared<Tag>(std::move(id), std::move(name), fields.optionalString(2));
}
