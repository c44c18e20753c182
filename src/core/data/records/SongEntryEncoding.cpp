/*
 * Writes and reads a SongEntry in the box format: six numbered fields, with unset optional values
 * written as null. The reader looks fields up by number, so the inherited type written last does
 * not disturb it.
 */
#include "SongEntryEncoding.h"

#include "RecordFields.h"
#include "SongEntry.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString SongEntryEncoding::typeName() const
{
    return u"SongEntry"_s;
}

bool SongEntryEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<SongEntry>(record);
}

void SongEntryEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &entry = static_cast<const SongEntry &>(record);
    // The entry's own fields first, the inherited type last.
    writer.writeFieldCount(6);
    writer.writeField(1, entry.songId);
    writer.writeField(2, valueOrNull(entry.versionName));
    writer.writeField(3, valueOrNull(entry.transposeSteps));
    writer.writeField(4, entry.startOnNewPage);
    writer.writeField(5, valueOrNull(entry.twoColumns));
    writer.writeField(0, entry.type());
}

BoxRecordPtr SongEntryEncoding::read(ValueReader &reader) const
{
    // Field 0 is not read: an entry's type is "song" whatever was stored.
    const RecordFields fields(typeName(), reader.readFields());
    // The constructor sets the type to "song"; fields 1 and 4 are required, while 2, 3 and 5 stay
    // unset when absent or null.
    auto entry = std::make_shared<SongEntry>(fields.requiredString(1));
    entry->versionName = fields.optionalString(2);
    entry->transposeSteps = fields.optionalInteger(3);
    entry->startOnNewPage = fields.requiredBool(4);
    entry->twoColumns = fields.optionalBool(5);
    return entry;
}
