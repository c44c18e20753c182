#include "PlaylistEncoding.h"

#include "Playlist.h"
#include "RecordFields.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

using namespace Qt::StringLiterals;

QString PlaylistEncoding::typeName() const
{
    return u"Playlist"_s;
}

bool PlaylistEncoding::canWrite(const BoxRecord &record) const
{
    return isExactly<Playlist>(record);
}

void PlaylistEncoding::write(ValueWriter &writer, const BoxRecord &record) const
{
    const auto &playlist = static_cast<const Playlist &>(record);
    writer.writeFieldCount(5);
    writer.writeField(0, playlist.id);
    writer.writeField(1, playlist.name);
    writer.writeField(2, playlist.songIds);
    writer.writeField(3, playlist.createdAt);
    writer.writeField(4, mapValue(playlist.songVersions));
}

BoxRecordPtr PlaylistEncoding::read(ValueReader &reader) const
{
    const RecordFields fields(typeName(), reader.readFields());
    QString id = fields.requiredString(0);
    return std::make_shared<Playlist>(std::move(id),
                                      Playlist::Changes{
                                          .name = fields.requiredString(1),
                                          .songIds = fields.optionalStringList(2),
                                          .createdAt = fields.optionalDateTime(3),
                                          .songVersions = fields.optionalStringMap(4),
                                      });
}
