#include "SongEncoding.h"

#include "RecordFields.h"
#include "Song.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/SharedStringCache.h"
#include "data/box_store/StoredText.h"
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

namespace {

// Reads a song in the exact shape write() gives it: ten fields in order,
// each of its usual type, versions as stored texts when the reader has an
// image. Opening a songs box is mostly this, and going through readFields()
// builds and throws away a map of variants per song. None for any other
// shape (songs of older files, nulls, other types), which readFields() then
// reads with every check and message it has; a song in this shape passes
// those checks, so both ways give the same song.
std::shared_ptr<Song> readWrittenShape(ValueReader &reader)
{
    using namespace BoxFormat;
    // Nesting is the one limit a shorter path could pass where the long
    // one stops.
    if (reader.depth() + 3 > ValueReader::maxDepth())
        return nullptr;
    if (reader.readU8() != 10)
        return nullptr;
    const auto field = [&reader](int number, quint8 type) {
        if (reader.readU8() != number || reader.peekType() != type)
            return false;
        reader.readU8();
        return true;
    };
    // Names, keys and tags repeat from song to song.
    const auto shared = [&reader] { return SharedStringCache::text(reader.readCheckedUtf8()); };
    const auto stringMap = [&reader, &shared](bool keepTexts, OrderedStringMap &map) {
        const quint32 n = reader.readU32();
        for (quint32 i = 0; i < n; ++i) {
            if (reader.readU8() != kString)
                return false;
            const QString name = shared();
            if (reader.readU8() != kString)
                return false;
            if (keepTexts)
                map.insertStored(name, StoredText(reader.image(), reader.readCheckedUtf8()));
            else
                map.insert(name, shared());
        }
        return true;
    };
    // Read as readValue() reads them, without building the QDateTime.
    const auto dateTime = [&reader]() {
        const qint64 milliseconds = reader.readIntegerAsDouble();
        return Timestamp::fromMSecsSinceEpoch(milliseconds, reader.readU8() != 0);
    };

    if (!field(0, kString))
        return nullptr;
    auto song = std::make_shared<Song>(Song::Unset{}, reader.readString());
    if (!field(1, kString))
        return nullptr;
    song->title = reader.readString();
    if (!field(2, kString))
        return nullptr;
    song->artist = shared();
    if (!field(3, kStringList))
        return nullptr;
    const quint32 tagCount = reader.readU32();
    song->tags.reserve(tagCount <= quint32(reader.remaining() / 4) ? tagCount : 0);
    for (quint32 i = 0; i < tagCount; ++i)
        song->tags.append(shared());
    if (!field(4, kMap) || !stringMap(reader.image() != nullptr, song->versions))
        return nullptr;
    if (!field(5, kString))
        return nullptr;
    song->originalKey = shared();
    if (!field(6, kDouble))
        return nullptr;
    song->scrollSpeed = reader.readDouble();
    if (!field(7, kDateTime))
        return nullptr;
    song->createdAt = dateTime();
    if (!field(8, kDateTime))
        return nullptr;
    song->updatedAt = dateTime();
    if (!field(9, kMap) || !stringMap(false, song->versionKeys))
        return nullptr;
    return song;
}

} // namespace

BoxRecordPtr SongEncoding::read(ValueReader &reader) const
{
    const qsizetype start = reader.position();
    try {
        if (std::shared_ptr<Song> song = readWrittenShape(reader))
            return song;
    } catch (const BoxError &) {
        // Reread below, which finds the same fault and words it.
    }
    reader.seek(start);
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
