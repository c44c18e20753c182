#include "SongExchange.h"

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFormat.h"
#include "data/records/RecordId.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

QByteArray SongExchange::exportBytes(const QList<std::shared_ptr<const Song>> &songs,
                                     const QList<std::shared_ptr<const Tag>> &tags)
{
    QHash<QString, QString> names;
    for (const auto &tag : tags)
        names.insert(tag->id, tag->name);

    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto &song : songs) {
        nlohmann::ordered_json object = song->toJson();
        nlohmann::ordered_json tagNames = nlohmann::ordered_json::array();
        for (const QString &id : song->tags)
            tagNames.push_back(names.value(id, id).toStdString());
        object["tags"] = std::move(tagNames);
        array.push_back(std::move(object));
    }
    // dump(2): two-space indentation, "key": value, [] and {} for empty
    // containers, UTF-8 left as it is, no trailing line break.
    const std::string text = array.dump(2);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

QString sizeText(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? u"%1 MiB"_s.arg(bytes / kMiB) : u"%1 bytes"_s.arg(bytes);
}

} // namespace

QByteArray SongExchange::readFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UnreadableFile(file.errorString().toStdString());
    const auto tooLarge = [&] {
        return UnreadableFile(
            u"the file holds more than %1, the most a song file may hold"_s.arg(sizeText(maxBytes))
                .toStdString());
    };
    if (!file.isSequential() && file.size() > maxBytes)
        throw tooLarge();
    // In pieces, whatever the file is: a pipe or a device has no size to
    // check beforehand, and a regular file may grow while it is read.
    constexpr qint64 kChunkBytes = 1024 * 1024;
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(std::min(kChunkBytes, maxBytes + 1 - bytes.size()));
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw UnreadableFile(file.errorString().toStdString());
            break;
        }
        bytes += chunk;
        if (bytes.size() > maxBytes)
            throw tooLarge();
    }
    return bytes;
}

SongExchange::ImportResult SongExchange::importBytes(const QByteArray &bytes,
                                                     const SongRepository &songs,
                                                     const TagRepository &tags)
{
    return importSongList(parseSongList(bytes), songs, tags);
}

nlohmann::ordered_json SongExchange::parseSongList(const QByteArray &bytes)
{
    if (!QByteArrayView(bytes).isValidUtf8())
        throw InvalidFile("the file is not valid UTF-8");
    // The JSON reader takes a NUL byte for the end of the text and would
    // import a list with anything behind it. JSON allows no NUL anywhere,
    // not even in a string, so one is refused wherever it stands.
    if (const qsizetype at = bytes.indexOf('\0'); at >= 0) {
        throw InvalidFile(
            u"a NUL byte at byte %1: JSON allows none, not even after the list"_s.arg(at)
                .toStdString());
    }
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const nlohmann::json::exception &e) {
        throw InvalidFile(e.what());
    }
    if (!document.is_array())
        throw InvalidFile("the file does not hold a list of songs");
    return document;
}

SongExchange::ImportResult SongExchange::importSongList(const nlohmann::ordered_json &document,
                                                        const SongRepository &songs,
                                                        const TagRepository &tags)
{

    // Known ids are taken once: two songs of the file with the same new id
    // are both imported, the later one stored last.
    QSet<QString> knownIds;
    for (const auto &song : songs.getAll())
        knownIds.insert(song->id);
    QHash<QString, std::shared_ptr<const Tag>> tagsById;
    QHash<QString, std::shared_ptr<const Tag>> tagsByName;
    for (const auto &tag : tags.getAll()) {
        tagsById.insert(tag->id, tag);
        tagsByName.insert(tag->name, tag); // the later in key order wins
    }

    ImportResult result;
    for (const auto &element : document) {
        std::optional<Song> read;
        try {
            read = Song::fromJson(element);
        } catch (const std::exception &) {
            ++result.skipped;
            continue;
        }
        const Song &song = *read;
        // Refused here, not by the store: its refusal would read as a
        // failed write.
        if (song.id.toUtf8().size() > BoxFormat::kMaxStringKeyBytes) {
            ++result.skipped;
            continue;
        }
        try {
            QStringList ids;
            for (const QString &entry : song.tags) {
                if (tagsById.contains(entry)) {
                    ids.append(entry);
                } else if (const auto named = tagsByName.value(entry)) {
                    ids.append(named->id);
                } else {
                    const Tag created(RecordId::generate(), entry);
                    tags.save(created);
                    const auto stored = std::make_shared<Tag>(created);
                    tagsById.insert(created.id, stored);
                    tagsByName.insert(created.name, stored);
                    ids.append(created.id);
                }
            }
            if (knownIds.contains(song.id)) {
                ++result.skipped;
                continue;
            }
            songs.save(song.copyWith({.tags = ids}));
            ++result.imported;
        } catch (const BoxError &e) {
            throw WriteFailed(e.message(), result);
        }
    }
    return result;
}

namespace {

// What makes two songs without ids the same song.
QString sameSongKey(const Song &song)
{
    QString key = song.title + u'\x1f' + song.artist;
    for (const auto &[name, text] : song.versions)
        key += u'\x1e' + name + u'\x1f' + text;
    return key;
}

} // namespace

SongExchange::ImportResult SongExchange::importNewSongs(const QList<Song> &read,
                                                        const SongRepository &songs)
{
    QSet<QString> known;
    for (const auto &song : songs.getAll())
        known.insert(sameSongKey(*song));
    ImportResult result;
    for (const Song &song : read) {
        const QString key = sameSongKey(song);
        if (known.contains(key)) {
            ++result.skipped;
            continue;
        }
        try {
            songs.save(song);
        } catch (const BoxError &e) {
            throw WriteFailed(e.message(), result);
        }
        known.insert(key);
        ++result.imported;
    }
    return result;
}
