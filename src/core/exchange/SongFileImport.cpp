/*
 * Sorts a file given to the import into one of three formats and readies it for storing. formatOf
 * goes by the suffix first, then by content: a JSON list opening, a known ChordPro directive, a
 * chords-over-lyrics sheet, bracketed chords, with chords over lyrics as the fallback. prepare
 * runs every check that can refuse the file, throwing InvalidFile before anything is stored, and
 * keeps either the checked JSON bytes or the songs already read. importInto hands these to
 * SongExchange.
 */
#include "SongFileImport.h"

#include "ChordProReader.h"
#include "ChordsOverLyricsReader.h"
#include "TextDecoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QStringList &chordProExtensions()
{
    static const QStringList extensions = {u"cho"_s, u"chopro"_s, u"chordpro"_s, u"crd"_s,
                                           u"pro"_s};
    return extensions;
}

// "[" then "{" or "]", spaces between: how a JSON list of songs opens, and
// how no song text does.
bool opensAsJsonList(const QByteArray &bytes)
{
    // A UTF-8 byte order mark is skipped, so "EF BB BF [ {" still opens as a list, with i starting
    // at 3.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto skipSpace = [&] {
        while (i < bytes.size()
               && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
            ++i;
    };
    skipSpace();
    if (i >= bytes.size() || bytes[i] != '[')
        return false;
    ++i;
    skipSpace();
    // "[ ]" counts too, as an empty list, while a song line such as "[G] Amazing" fails because
    // 'G' is neither '{' nor ']'.
    return i < bytes.size() && (bytes[i] == '{' || bytes[i] == ']');
}

bool hasBracketChords(const QString &text)
{
    // A short bracket with no space right inside it: [G], [F#m7], [Dm7(b5)].
    static const QRegularExpression chord(u"\\[[^\\]\\s\\[][^\\]\\[\\n]{0,15}\\]"_s);
    return chord.match(text).hasMatch();
}

QString nameOf(const QString &fileName)
{
    return QFileInfo(fileName).fileName();
}

} // namespace

bool SongFileImport::isChordProName(const QString &fileName)
{
    return chordProExtensions().contains(QFileInfo(fileName).suffix().toLower());
}

QStringList SongFileImport::extensions()
{
    return QStringList{u"json"_s} + chordProExtensions() + QStringList{u"txt"_s};
}

SongFileImport::Format SongFileImport::formatOf(const QString &fileName, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A .json suffix decides alone, so a broken JSON file is refused as not JSON instead of being
    // read as a song text.
    if (suffix == u"json"_s)
        return Format::Json;
    if (isChordProName(fileName))
        return Format::ChordPro;
    if (opensAsJsonList(bytes))
        return Format::Json;
    QString text;
    try {
        text = TextDecoder::decode(bytes).text;
    } catch (const TextDecoder::NotText &) {
        // Bytes that are not text still get a format here; prepare decodes them again and turns
        // NotText into InvalidFile.
        return Format::ChordsOverLyrics;
    }
    // A known directive wins over the look of a sheet, and bracketed chords are only tried when
    // the sheet test fails.
    if (ChordProReader::hasKnownDirective(text))
        return Format::ChordPro;
    if (ChordsOverLyricsReader::looksLikeSheet(text))
        return Format::ChordsOverLyrics;
    if (hasBracketChords(text))
        return Format::ChordPro;
    return Format::ChordsOverLyrics;
}

SongFileImport SongFileImport::prepare(const QString &fileName, const QByteArray &bytes)
{
    SongFileImport file;
    file.m_format = formatOf(fileName, bytes);
    if (file.m_format == Format::Json) {
        // Checked now so that a bad list is refused before importInto changes anything; the bytes
        // are kept for the element-by-element import.
        SongExchange::checkSongList(bytes);
        file.m_bytes = bytes;
        return file;
    }
    QString text;
    try {
        text = TextDecoder::decode(bytes).text;
    } catch (const TextDecoder::NotText &e) {
        throw SongExchange::InvalidFile(e.what(), e.userText());
    }
    file.m_songs = file.m_format == Format::ChordPro
                     ? ChordProReader::read(text, nameOf(fileName))
                     : ChordsOverLyricsReader::read(text, nameOf(fileName));
    if (file.m_songs.isEmpty())
        throw SongExchange::InvalidFile(
            "the file holds no song",
            QCoreApplication::translate("SongImport", "לא נמצא בקובץ אף שיר"));
    return file;
}

SongExchange::ImportResult SongFileImport::importInto(const SongRepository &songs,
                                                      const TagRepository &tags) const
{
    if (m_format == Format::Json)
        return SongExchange::importSongList(m_bytes, songs, tags);
    // Songs read from text have no ids, so they are matched by title, artist and versions, and the
    // tag store is not used.
    return SongExchange::importNewSongs(m_songs, songs);
}
