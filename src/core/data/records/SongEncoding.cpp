#include "SongEncoding.h"

#include "RecordFields.h"
#include "Song.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString SongEncoding::typeName() const
{
    return u"Song"_s;
}

bool SongEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<Song>(record);
}

void SongEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &song = static_cast<const Song &>(record);
    // Box dates hold milliseconds: the microseconds of a song's dates stay
    // behind here.
    writer.writeFieldCount(10);
    writer.writeField(0, song.id);
    writer.writeField(1, song.title);
    writer.writeField(2, song.artist);
    writer.writeField(3, song.tags);
    writer.writeField(4, mapValue(song.versions));
    writer.writeField(5, song.originalKey);
    writer.writeField(6, song.scrollSpeed);
    writer.writeField(7, song.createdAt.dateTime());
    writer.writeField(8, song.updatedAt.dateTime());
    writer.writeField(9, mapValue(song.versionKeys));
}

BoxRecordPtr SongEncoding::read(ValueReader &reader) const
{
    // The versions' texts are most of a songs box: checked here, decoded
    // when a song is first shown.
    const RecordFields fields(typeName(), reader.readFields({4}));
    QString id = fields.requiredString(0);
    QString title = fields.requiredString(1);
    const std::optional<QDateTime> createdAt = fields.optionalDateTime(7);
    const std::optional<QDateTime> updatedAt = fields.optionalDateTime(8);
    return std::make_shared<Song>(
        std::move(id),
        Song::Changes{
            .title = std::move(title),
            .artist = fields.requiredString(2),
            .tags = fields.optionalStringList(3),
            .versions = fields.optionalStringMap(4),
            .originalKey = fields.requiredString(5),
            .scrollSpeed = fields.requiredDouble(6),
            .versionKeys = fields.optionalStringMap(9),
            .createdAt = createdAt ? std::optional(Timestamp(*createdAt)) : std::nullopt,
            .updatedAt = updatedAt ? std::optional(Timestamp(*updatedAt)) : std::nullopt,
        });
}
