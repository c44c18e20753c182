// Reads arbitrary bytes as a chords-over-lyrics sheet. Whatever the text,
// the reader must come back with songs, never crash, hang or read past a
// line, and every song it gives must be one the library can take: an id, a
// title, one version, and text in the program's own line form.
//
// Build: configure with -DTUNEVAULT_FUZZ=ON as scripts/fuzz.sh does, then
// build chords_over_lyrics_fuzzer and run it on fuzz/corpus/chords_over_lyrics.

#include "exchange/ChordsOverLyricsReader.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readAsSheet(const QString &text)
{
    ChordsOverLyricsReader::looksLikeSheet(text);
    const QList<Song> songs = ChordsOverLyricsReader::read(text, u"fuzz.txt"_s);
    for (const Song &song : songs) {
        check(song.id.size() == 36);
        check(!song.title.isEmpty());
        check(song.versions.size() == 1);
        const QString body = song.versions.value(Song::defaultVersionName());
        check(!body.contains(u'\r') && !body.contains(u'\t'));
        check(!body.startsWith(u'\n') && !body.endsWith(u'\n'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The importer hands over text it has decoded; UTF-8 reaches every
    // character, UTF-16 also lone surrogates.
    readAsSheet(QString::fromUtf8(bytes));
    if (size % 2 == 0) {
        readAsSheet(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)));
    }
    return 0;
}
