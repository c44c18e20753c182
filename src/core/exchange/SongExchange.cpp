#include "SongExchange.h"

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFormat.h"
#include "data/records/RecordId.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

QString hebrewSizeText(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? QCoreApplication::translate("SongImport", "%1 MB").arg(bytes / kMiB)
                             : QCoreApplication::translate("SongImport", "%1 בתים").arg(bytes);
}

// What the system said, in words the dialog can show: its own error
// strings are English.
SongExchange::UnreadableFile unreadable(const QFile &file)
{
    QString why;
    if (!QFileInfo::exists(file.fileName()))
        why = QCoreApplication::translate("SongImport", "הקובץ לא נמצא");
    else if (file.error() == QFileDevice::PermissionsError)
        why = QCoreApplication::translate("SongImport", "אין הרשאה לקרוא את הקובץ");
    else if (file.error() == QFileDevice::ReadError)
        why = QCoreApplication::translate("SongImport", "קריאת הקובץ נכשלה");
    else
        why = QCoreApplication::translate("SongImport", "לא ניתן לפתוח את הקובץ");
    return SongExchange::UnreadableFile(file.errorString().toStdString(), why);
}

} // namespace

QString SongExchange::notJsonText(std::size_t at)
{
    return QCoreApplication::translate("SongImport", "הקובץ אינו JSON תקין (שגיאה בבית %1)")
        .arg(at);
}

QByteArray SongExchange::readFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(file);
    const auto tooLarge = [&] {
        return UnreadableFile(
            u"the file holds more than %1, the most a song file may hold"_s.arg(sizeText(maxBytes))
                .toStdString(),
            QCoreApplication::translate("SongImport",
                                        "הקובץ גדול מדי: קובץ שירים מכיל לכל היותר %1")
                .arg(hebrewSizeText(maxBytes)));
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
                throw unreadable(file);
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
    checkSongList(bytes);
    return importSongList(bytes, songs, tags);
}

namespace {

using ExchangeJson = nlohmann::ordered_json;

// Reads a whole song file as events and keeps nothing of it but whether it
// opened with a list: a file is checked without building it.
class SongListCheck
{
public:
    bool null() { return seen(false); }
    bool boolean(bool) { return seen(false); }
    bool number_integer(ExchangeJson::number_integer_t) { return seen(false); }
    bool number_unsigned(ExchangeJson::number_unsigned_t) { return seen(false); }
    bool number_float(ExchangeJson::number_float_t, const ExchangeJson::string_t &)
    {
        return seen(false);
    }
    bool string(ExchangeJson::string_t &) { return seen(false); }
    bool binary(ExchangeJson::binary_t &) { return seen(false); }
    bool start_object(std::size_t) { return seen(false); }
    bool key(ExchangeJson::string_t &) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return seen(true); }
    bool end_array() { return true; }
    bool parse_error(std::size_t at, const std::string &, const nlohmann::detail::exception &e)
    {
        throw SongExchange::InvalidFile(e.what(), SongExchange::notJsonText(at));
    }

    bool isList() const { return m_isList; }

private:
    bool seen(bool list)
    {
        if (!m_started) {
            m_started = true;
            m_isList = list;
        }
        return true;
    }

    bool m_started = false;
    bool m_isList = false;
};

// Builds the elements of a checked list one at a time and hands each over
// when it is whole. The stack holds the containers still open inside the
// current element; only the innermost one grows, so pointers to the outer
// ones stay valid while it does.
class SongListElements
{
public:
    explicit SongListElements(const std::function<void(const ExchangeJson &)> &element)
        : m_element(element)
    {
    }

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(ExchangeJson::number_integer_t v) { return value(v); }
    bool number_unsigned(ExchangeJson::number_unsigned_t v) { return value(v); }
    bool number_float(ExchangeJson::number_float_t v, const ExchangeJson::string_t &)
    {
        return value(v);
    }
    bool string(ExchangeJson::string_t &v) { return value(std::move(v)); }
    bool binary(ExchangeJson::binary_t &v) { return value(ExchangeJson::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(ExchangeJson::object()); }
    bool key(ExchangeJson::string_t &name)
    {
        m_key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t)
    {
        if (!m_inList) {
            m_inList = true;
            return true;
        }
        return open(ExchangeJson::array());
    }
    bool end_array()
    {
        if (m_open.empty()) {
            m_inList = false;
            return true;
        }
        return close();
    }
    bool parse_error(std::size_t at, const std::string &, const nlohmann::detail::exception &e)
    {
        throw SongExchange::InvalidFile(e.what(), SongExchange::notJsonText(at));
    }

private:
    // Where a value read now goes: the element itself, or its place in the
    // innermost open container (a later duplicate key replaces the earlier
    // value in its first place, as the document reader does).
    ExchangeJson *place()
    {
        if (m_open.empty()) {
            m_current = ExchangeJson();
            return &m_current;
        }
        ExchangeJson *parent = m_open.back();
        if (parent->is_object())
            return &(*parent)[m_key];
        parent->push_back(ExchangeJson());
        return &parent->back();
    }

    template <typename T>
    bool value(T &&v)
    {
        *place() = std::forward<T>(v);
        if (m_open.empty())
            deliver();
        return true;
    }

    bool open(ExchangeJson &&container)
    {
        ExchangeJson *at = place();
        *at = std::move(container);
        m_open.push_back(at);
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        if (m_open.empty())
            deliver();
        return true;
    }

    void deliver()
    {
        m_element(m_current);
        m_current = ExchangeJson();
    }

    const std::function<void(const ExchangeJson &)> &m_element;
    std::vector<ExchangeJson *> m_open;
    ExchangeJson m_current;
    ExchangeJson::string_t m_key;
    bool m_inList = false;
};

} // namespace

void SongExchange::checkSongList(QByteArrayView bytes)
{
    if (!bytes.isValidUtf8())
        throw InvalidFile("the file is not valid UTF-8",
                          QCoreApplication::translate("SongImport", "הקובץ אינו בקידוד UTF-8"));
    // The JSON reader takes a NUL byte for the end of the text and would
    // import a list with anything behind it. JSON allows no NUL anywhere,
    // not even in a string, so one is refused wherever it stands.
    if (const qsizetype at = bytes.indexOf('\0'); at >= 0) {
        throw InvalidFile(
            u"a NUL byte at byte %1: JSON allows none, not even after the list"_s.arg(at)
                .toStdString(),
            QCoreApplication::translate("SongImport",
                                        "יש בקובץ תו אפס (בבית %1), ו-JSON אינו מתיר אותו")
                .arg(at));
    }
    SongListCheck check;
    ExchangeJson::sax_parse(bytes.begin(), bytes.end(), &check);
    if (!check.isList())
        throw InvalidFile("the file does not hold a list of songs",
                          QCoreApplication::translate("SongImport", "הקובץ אינו מכיל רשימת שירים"));
}

void SongExchange::forEachElement(
    QByteArrayView bytes, const std::function<void(const nlohmann::ordered_json &)> &element)
{
    SongListElements elements(element);
    ExchangeJson::sax_parse(bytes.begin(), bytes.end(), &elements);
}

SongExchange::ImportResult SongExchange::importSongList(QByteArrayView bytes,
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
    forEachElement(bytes, [&](const ExchangeJson &element) {
        std::optional<Song> read;
        try {
            read = Song::fromJson(element);
        } catch (const std::exception &) {
            ++result.skipped;
            return;
        }
        const Song &song = *read;
        // Refused here, not by the store: its refusal would read as a
        // failed write.
        if (song.id.toUtf8().size() > BoxFormat::kMaxStringKeyBytes) {
            ++result.skipped;
            return;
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
                return;
            }
            songs.saveImported(song.copyWith({.tags = ids}));
            ++result.imported;
        } catch (const BoxError &e) {
            throw WriteFailed(e.message(), result);
        }
    });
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
            songs.saveImported(song);
        } catch (const BoxError &e) {
            throw WriteFailed(e.message(), result);
        }
        known.insert(key);
        ++result.imported;
    }
    return result;
}
