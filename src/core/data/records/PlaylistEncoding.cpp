#include "PlaylistEncoding.h"

#include "Playlist.h"
#include "RecordFields.h"
#include "data/box_store/BoxMap.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"

#include <algorithm>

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
    writer.writeFieldCount(7);
    writer.writeField(0, playlist.id);
    writer.writeField(1, playlist.name);
    writer.writeField(2, playlist.songIds);
    writer.writeField(3, playlist.createdAt);
    writer.writeField(4, mapValue(playlist.songVersions));
    // Fields 5 and 6 came later; a reader that predates them skips them
    // (it ignores field numbers it does not know), and one that finds them
    // missing takes empty maps.
    BoxMap transpositions;
    for (auto it = playlist.songTranspositions.cbegin(); it != playlist.songTranspositions.cend();
         ++it)
        transpositions.append({QVariant::fromValue(it.key()), QVariant::fromValue(qint64(*it))});
    writer.writeField(5, QVariant::fromValue(transpositions));
    writer.writeField(6, mapValue(playlist.songNotes));
}

BoxRecordPtr PlaylistEncoding::read(ValueReader &reader) const
{
    const RecordFields fields(typeName(), reader.readFields());
    QString id = fields.requiredString(0);
    // Semitones beyond an octave say nothing more; held to the range the
    // program sets, so a wild number never reaches the chord engine.
    std::optional<QMap<QString, int>> transpositions;
    if (const auto stored = fields.optionalIntegerMap(5)) {
        transpositions.emplace();
        for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
            const int steps = static_cast<int>(
                std::clamp<qint64>(*it, -Playlist::kMaxTransposition, Playlist::kMaxTransposition));
            if (steps != 0)
                transpositions->insert(it.key(), steps);
        }
    }
    return std::make_shared<Playlist>(std::move(id),
                                      Playlist::Changes{
                                          .name = fields.requiredString(1),
                                          .songIds = fields.optionalStringList(2),
                                          .createdAt = fields.optionalDateTime(3),
                                          .songVersions = fields.optionalStringMap(4),
                                          .songTranspositions = transpositions,
                                          .songNotes = fields.optionalStringMap(6),
                                      });
}
