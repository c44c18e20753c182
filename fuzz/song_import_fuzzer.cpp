// Feeds arbitrary bytes to everything a song file passes through on its way
// in: the text decoding, the ChordPro and chords-over-lyrics readers, the
// choice between them, and the JSON song list with each song object. Each
// must end in songs or in its own refusal: never a crash, a hang, a leak or
// a read past the bytes.
//
// What the ChordPro reader makes of any text must also come back the same
// through the writer: a song that changed on its way out and in again is a
// fault, so it aborts like one.
//
// Build and run through scripts/fuzz.sh (FUZZER=song_import).

#include "exchange/ChordProReader.h"
#include "exchange/ChordProWriter.h"
#include "exchange/ChordsOverLyricsReader.h"
#include "exchange/SongExchange.h"
#include "exchange/SongFileImport.h"
#include "exchange/TextDecoder.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool sameSong(const Song &a, const Song &b)
{
    if (a.title != b.title || a.artist != b.artist || a.originalKey != b.originalKey
        || a.versions != b.versions)
        return false;
    for (const auto &[name, text] : a.versions) {
        Q_UNUSED(text);
        if (a.versionKeys.value(name) != b.versionKeys.value(name))
            return false;
    }
    return true;
}

void exerciseText(const QString &text)
{
    const QList<Song> read = ChordProReader::read(text, u"fuzz.cho"_s);
    QList<std::shared_ptr<const Song>> written;
    for (const Song &song : read)
        written.append(std::make_shared<const Song>(song));
    const QList<Song> again = ChordProReader::read(ChordProWriter::write(written), u"fuzz.cho"_s);
    if (again.size() != read.size()) {
        std::fprintf(stderr, "round trip: %lld songs became %lld\n",
                     static_cast<long long>(read.size()), static_cast<long long>(again.size()));
        std::abort();
    }
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (!sameSong(read[i], again[i])) {
            std::fprintf(stderr, "round trip changed song %lld\n", static_cast<long long>(i));
            std::abort();
        }
    }
    ChordsOverLyricsReader::read(text, u"fuzz.txt"_s);
    ChordsOverLyricsReader::looksLikeSheet(text);
}

void exerciseJson(const QByteArray &bytes)
{
    try {
        SongExchange::checkSongList(bytes);
    } catch (const SongExchange::InvalidFile &) {
        return;
    }
    // The import builds one element at a time; what it builds must be what
    // the document reader makes of the same list.
    const auto list = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd());
    std::size_t index = 0;
    SongExchange::forEachElement(bytes, [&](const nlohmann::ordered_json &element) {
        if (index >= list.size() || element != list[index]) {
            std::fprintf(stderr, "element %zu differs from the document's\n", index);
            std::abort();
        }
        ++index;
        try {
            Song::fromJson(element);
        } catch (const std::exception &) {
            // A bad element is skipped by the import: that is the answer.
        }
    });
    if (index != list.size()) {
        std::fprintf(stderr, "%zu elements of %zu\n", index, list.size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(u"tunevault.*=false"_s);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QString &name : {u"song.cho"_s, u"song.txt"_s, u"song"_s})
        SongFileImport::formatOf(name, bytes);
    try {
        exerciseText(TextDecoder::decode(bytes).text);
    } catch (const TextDecoder::NotText &) {
        // Refused as no text: the import says so.
    }
    exerciseJson(bytes);
    return 0;
}
