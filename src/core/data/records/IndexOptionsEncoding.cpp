/*
 * Writes IndexOptions as nine numbered fields and reads them back into a default-made object. The
 * field numbers are the stored format, so write and read must agree on them. Field 7 always holds
 * IndexOptions::kFormatVersion when written and is skipped when read.
 */
#include "IndexOptionsEncoding.h"

#include "IndexOptions.h"
#include "RecordFields.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString IndexOptionsEncoding::typeName() const
{
    return u"IndexOptions"_s;
}

bool IndexOptionsEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<IndexOptions>(record);
}

void IndexOptionsEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    // The cast is sound only for records that canWrite accepted, which are exactly IndexOptions.
    const auto &options = static_cast<const IndexOptions &>(record);
    // This count must match the nine writeField calls below, fields 0 to 8.
    writer.writeFieldCount(9);
    writer.writeField(0, options.alphabeticalIndex);
    writer.writeField(1, options.artistsIndex);
    writer.writeField(2, options.tagsIndex);
    writer.writeField(3, options.alphabeticalTitle);
    writer.writeField(4, options.artistsTitle);
    writer.writeField(5, options.tagsTitle);
    writer.writeField(6, valueOrNull(options.tagsIndexTags));
    writer.writeField(7, IndexOptions::kFormatVersion);
    writer.writeField(8, options.firstLinesInIndex);
}

BoxRecordPtr IndexOptionsEncoding::read(ValueReader &reader) const
{
    const RecordFields fields(typeName(), reader.readFields());
    // The default-made object first gets the translated titles, but every field read below
    // overwrites them.
    auto options = std::make_shared<IndexOptions>();
    options->alphabeticalIndex = fields.requiredBool(0);
    options->artistsIndex = fields.requiredBool(1);
    options->tagsIndex = fields.requiredBool(2);
    options->alphabeticalTitle = fields.requiredString(3);
    options->artistsTitle = fields.requiredString(4);
    options->tagsTitle = fields.requiredString(5);
    options->tagsIndexTags = fields.optionalStringList(6);
    // Field 7 is not read: every IndexOptions carries the same format number.
    options->firstLinesInIndex = fields.requiredBool(8);
    return options;
}
