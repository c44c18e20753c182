// A song file of any kind into the library: the kind chosen by name and
// content, real files from other programs read whole, the rules of what is
// skipped, and files that are refused without a change.

#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/ChordProReader.h"
#include "exchange/ChordProWriter.h"
#include "exchange/ChordsOverLyricsReader.h"
#include "exchange/SongFileImport.h"
#include "exchange/TextDecoder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets a Format be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(SongFileImport::Format)

namespace {

QByteArray readFixture(const QString &name)
{
    // Fixtures sit in data/songs beside the test; a missing fixture stops the whole run.
    QFile file(QFINDTESTDATA(u"data/songs/"_s + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

// The lines a player must see as the file had them: every line that is not
// a directive the reader turns into something else, a file comment or blank;
// a fact such as {capo: 2} as its "Capo: 2" line.
QStringList lyricLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        // Blank lines and file comments starting with '#' are not expected in the song body.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // A section word in brackets is a header, which bodyLines leaves out.
        if (ChordsOverLyricsReader::bracketedSectionLabel(line))
            continue;
        // A directive that reads as itself stays as a line. Any other directive is dropped, or is
        // replaced by a "Label: value" line when its resolved fact has a metadata label.
        if (const auto directive = ChordProReader::parseDirective(line);
            directive && !ChordProReader::readsAsItself(line)) {
            const auto fact = ChordProReader::resolved(*directive);
            if (const QString label = ChordProReader::metadataLabel(fact.name); !label.isEmpty())
                lines.append(label + u": "_s + fact.value);
            continue;
        }
        lines.append(line);
    }
    return lines;
}

QStringList bodyLines(const Song &song)
{
    QStringList lines;
    // The default version, without blank lines and without the "## " section headers the reader
    // adds.
    for (const QString &line : song.versions.value(Song::defaultVersionName()).split(u'\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith(u"## "_s))
            lines.append(line);
    }
    return lines;
}

void checkAllLinesKept(const QByteArray &bytes, const Song &song)
{
    // The file's bytes are decoded as the import decodes them, so both sides start from the same
    // text.
    QCOMPARE(bodyLines(song), lyricLines(TextDecoder::decode(bytes).text));
}

} // namespace

class SongFileImportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    SongRepository songs;
    TagRepository tags;

    SongExchange::ImportResult import(const QString &name, const QByteArray &bytes)
    {
        // Reading and storing are two steps: prepare can refuse a file before anything is stored,
        // and importInto then stores.
        return SongFileImport::prepare(name, bytes).importInto(songs, tags);
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        // Each test starts from an empty store in its own temporary folder.
        DatabaseManager::setDataFolderOverride(dir->path());
    }

    void cleanup() { DatabaseManager::closeAll(); }

    void choosesTheReader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SongFileImport::Format>("format");

        using F = SongFileImport::Format;
        // The .JSON extension, matched regardless of case, picks JSON even though the content
        // looks like a ChordPro directive.
        QTest::newRow("json by name") << u"a.JSON"_s << QByteArray("{t: x}") << F::Json;
        // With no extension, content whose first non-blank character is '[' reads as JSON.
        QTest::newRow("json list by content")
            << u"export"_s << QByteArray(" \n[\n  {\"id\": 1}]") << F::Json;
        // An unknown extension with an empty list as content is still JSON.
        QTest::newRow("empty json list") << u"x.dat"_s << QByteArray("[]") << F::Json;
        // Each ChordPro extension picks that reader, upper-case PRO included.
        for (const QString &extension : {u"cho"_s, u"chopro"_s, u"chordpro"_s, u"crd"_s, u"PRO"_s})
            QTest::newRow(qPrintable(extension))
                << u"song."_s + extension << QByteArray("[G]la\n") << F::ChordPro;
        // A .txt falls back to its content: a directive, or inline bracket chords, make it
        // ChordPro.
        QTest::newRow("directives in a .txt")
            << u"s.txt"_s << QByteArray("{t:Amazing}\nla") << F::ChordPro;
        QTest::newRow("soc in a file without a name")
            << QString() << QByteArray("la\n{soc}\n") << F::ChordPro;
        QTest::newRow("bracket chords, no directives")
            << u"s.txt"_s << QByteArray("Title\n\n[C]Come thou [G]fount\n") << F::ChordPro;
        // Lines with neither directives nor bracket chords go to the chords-over-lyrics reader.
        QTest::newRow("lyrics alone")
            << u"s.txt"_s << QByteArray("just\nwords\n") << F::ChordsOverLyrics;
        // formatOf does not refuse binary content; it only picks a reader, and refusal comes later
        // in prepare.
        QTest::newRow("binary") << u"s.bin"_s
                                << QByteArray("\x7F"
                                              "ELF\0\0",
                                              6)
                                << F::ChordsOverLyrics;
    }

    void choosesTheReader()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(SongFileImport::Format, format);
        QCOMPARE(int(SongFileImport::formatOf(name, bytes)), int(format));
    }

    // Files written by other people: title, artist, key, the sections as
    // headers, and every lyric line with its chords where they stood.
    void readsRealFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("headers");

        QTest::newRow("t: abbreviation, guitar comment")
            << u"cp01-chrismarksus-amazing-grace.txt"_s << u"Amazing Grace"_s << QString()
            << QString() << QStringList{u"Transition to key of G:"_s, u"John Newton"_s};
        QTest::newRow("Mac Roman, no chords")
            << u"cp03-chrismarksus-have-thine-own-way.txt"_s << u"Have Thine Own Way, Lord"_s
            << QString() << QString()
            << QStringList{u"Lyrics: Adelaide A. Pollard, 1907"_s,
                           u"Tune: “Adelaide,” George C. Stebbins, 1907"_s};
        QTest::newRow("chorus recalls, Czech")
            << u"cp10-skaut-cs-oh-freedom.chordpro"_s << u"Oh Freedom"_s << u"Spirituál Kvintet"_s
            << QString()
            << QStringList{u"Chorus"_s, u"Chorus"_s, u"Chorus"_s, u"Chorus"_s, u"Chorus"_s};
        QTest::newRow("labelled sections")
            << u"cp15-hopekcc-be-thou-my-vision.cho"_s << u"Be Thou My Vision"_s
            << u"Citizens & Saints"_s << u"G"_s
            << QStringList{u"Verse 1"_s, u"Verse 2"_s, u"Verse 3"_s, u"Tag"_s};
        QTest::newRow("pre-chorus, capo")
            << u"cp18-circle-house-rising-sun.cho"_s << u"House of the Rising Sun"_s
            << u"The Animals"_s << u"Am"_s
            << QStringList{u"Verse"_s, u"Verse"_s, u"Pre chorus"_s, u"Chorus"_s, u"Verse"_s};
        QTest::newRow("unknown and empty directives, no final newline")
            << u"cp25-domcik-pl-hej-sokoly.pro"_s << u"Hej sokoły"_s << u"Folk"_s << QString()
            << QStringList{u"Verse 1"_s, u"Chorus"_s, u"Verse"_s,  u"Chorus"_s, u"Verse"_s,
                           u"Chorus"_s,  u"Verse"_s,  u"Chorus"_s, u"Verse"_s,  u"Chorus"_s};
        QTest::newRow("title after other directives, lower-case key")
            << u"cp26-domcik-it-bella-ciao.pro"_s << u"Bella Ciao"_s << u"Folk"_s << u"Am"_s
            << QStringList();
        QTest::newRow("Hebrew, ours")
            << u"hebrew-road.cho"_s << u"שיר הדרך"_s << u"להקת הבית"_s << u"Am"_s
            << QStringList{u"בית 1"_s, u"פזמון"_s, u"בית 2"_s, u"פזמון"_s, u"פעמיים, לאט"_s};
        QTest::newRow("CRLF, no directives")
            << u"cp27-moxie-come-thou-fount.txt"_s << u"Come Thou Found of Every Blessing"_s
            << QString() << QString() << QStringList();
    }

    void readsRealFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, key);
        QFETCH(QStringList, headers);
        const QByteArray bytes = readFixture(file);
        const SongFileImport read = SongFileImport::prepare(file, bytes);
        // Every fixture here, .txt ones included, is read as ChordPro into exactly one song.
        QCOMPARE(int(read.format()), int(SongFileImport::Format::ChordPro));
        QCOMPARE(read.songs().size(), 1);
        const Song &song = read.songs().first();
        QCOMPARE(song.title, title);
        QCOMPARE(song.artist, artist);
        QCOMPARE(song.originalKey, key);
        const QString text = song.versions.value(Song::defaultVersionName());
        QStringList found;
        for (const QString &line : text.split(u'\n')) {
            // Headers are the "## " lines with those three characters cut off.
            if (line.startsWith(u"## "_s))
                found.append(line.mid(3));
        }
        QCOMPARE(found, headers);
        // Besides the headers, each line the file holds for a player has to be in the body in its
        // order.
        checkAllLinesKept(bytes, song);

        // Out as ChordPro and in again, it is the same song.
        const QList<Song> again =
            ChordProReader::read(ChordProWriter::write({std::make_shared<const Song>(song)}), file);
        QCOMPARE(again.size(), 1);
        QCOMPARE(again.first().title, song.title);
        QCOMPARE(again.first().artist, song.artist);
        QCOMPARE(again.first().originalKey, song.originalKey);
        QCOMPARE(again.first().versions, song.versions);
    }

    // The whole shared collection of other people's files, where it is at
    // hand: TUNEVAULT_SONG_CORPUS=/path/to/corpus.
    void readsEveryCorpusFile()
    {
        const QString folder = qEnvironmentVariable("TUNEVAULT_SONG_CORPUS");
        // The corpus is optional: without the variable the test is skipped rather than failed.
        if (folder.isEmpty())
            QSKIP("TUNEVAULT_SONG_CORPUS not set");
        const QStringList files = QDir(folder).entryList({u"cp*"_s}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        // Only a title directive that fills its own line is matched; files without one are checked
        // for a non-empty title only.
        static const QRegularExpression titleLine(u"^\\{(?:title|t):\\s*(.*?)\\s*\\}$"_s,
                                                  QRegularExpression::MultilineOption
                                                      | QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression artistLine(u"^\\{artist:\\s*(.*?)\\s*\\}$"_s,
                                                   QRegularExpression::MultilineOption);
        for (const QString &name : files) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const SongFileImport read = SongFileImport::prepare(name, bytes);
            QVERIFY2(read.format() == SongFileImport::Format::ChordPro, qPrintable(name));
            QCOMPARE(read.songs().size(), 1);
            const Song &song = read.songs().first();
            const QString text = TextDecoder::decode(bytes).text;
            const auto title = titleLine.match(text);
            QVERIFY2(!song.title.isEmpty(), qPrintable(name));
            if (title.hasMatch())
                QCOMPARE(song.title, title.captured(1));
            // A file with no artist line gives an empty capture, so the song must then have an
            // empty artist.
            QCOMPARE(song.artist, artistLine.match(text).captured(1));
            checkAllLinesKept(bytes, song);
        }
        // The plain sheets go to their own reader, each a song.
        for (const QString &name : QDir(folder).entryList({u"col*"_s}, QDir::Files, QDir::Name)) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const SongFileImport read = SongFileImport::prepare(name, file.readAll());
            QVERIFY2(read.format() == SongFileImport::Format::ChordsOverLyrics, qPrintable(name));
            QCOMPARE(read.songs().size(), 1);
        }
    }

    // A file's song that names no title comes in named after the file,
    // whichever reader reads it, and keeps its first line as a line.
    void anUntitledSongIsNamedAfterItsFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SongFileImport::Format>("format");
        QTest::addColumn<QString>("firstLine");

        using F = SongFileImport::Format;
        // The title is the file's base name, without folder or extension. The capo fact becomes
        // the first line as "Capo: 2".
        QTest::newRow("ChordPro") << u"/music/ערב/שיר הדרך.cho"_s
                                  << u"{capo: 2}\n[Am]שלום [G]עולם\n"_s.toUtf8() << F::ChordPro
                                  << u"Capo: 2"_s;
        QTest::newRow("inline chords in a .txt")
            << u"/music/שיר הדרך.txt"_s << u"שלום [Am]עולם\n[G]עוד"_s.toUtf8() << F::ChordPro
            << u"שלום [Am]עולם"_s;
        QTest::newRow("plain sheet")
            << u"/music/שיר הדרך.txt"_s << u"Am     G\nשלום עולם\n"_s.toUtf8()
            << F::ChordsOverLyrics << QString();
    }

    void anUntitledSongIsNamedAfterItsFile()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QFETCH(SongFileImport::Format, format);
        QFETCH(QString, firstLine);
        const SongFileImport read = SongFileImport::prepare(path, bytes);
        QCOMPARE(int(read.format()), int(format));
        QCOMPARE(read.songs().size(), 1);
        // The file name supplies the title whichever reader read the file.
        QCOMPARE(read.songs().first().title, u"שיר הדרך"_s);
        if (!firstLine.isEmpty()) {
            QCOMPARE(read.songs()
                         .first()
                         .versions.value(Song::defaultVersionName())
                         .section(u'\n', 0, 0),
                     firstLine);
        }
        // The named song is stored like any other and keeps that title.
        QCOMPARE(read.importInto(songs, tags).imported, 1);
        QCOMPARE(songs.getAll().first()->title, u"שיר הדרך"_s);
    }

    void importsChordProOnceOnly()
    {
        // Three songs, the last two identical, including their title "Two".
        const QByteArray file = u"{title: שיר}\n{soc}\n[Am]לה\n{eoc}\n{ns}\n{title: Two}\nb\n"
                                u"{ns}\n{title: Two}\nb\n"_s.toUtf8();
        const auto first = import(u"songs.cho"_s, file);
        // The second copy of "Two" in the same file is the same song.
        QCOMPARE(first.imported, 2);
        // The identical copy within the same file counts as skipped.
        QCOMPARE(first.skipped, 1);
        QCOMPARE(songs.getAll().size(), 2);
        const auto again = import(u"songs.cho"_s, file);
        QCOMPARE(again.imported, 0);
        // All three are now known, so a second import of the same file skips every one and adds
        // nothing.
        QCOMPARE(again.skipped, 3);
        QCOMPARE(songs.getAll().size(), 2);
        // A changed text is another song.
        const auto changed = import(u"songs.cho"_s, u"{title: Two}\nb!\n"_s.toUtf8());
        // The title "Two" is already stored, yet the changed body counts as new, so the match is
        // not by title alone.
        QCOMPARE(changed.imported, 1);
        QCOMPARE(songs.getAll().size(), 3);
    }

    void importsExportedChordProBack()
    {
        const auto song = std::make_shared<const Song>(
            u"s1"_s, Song::Changes{.title = u"שיר"_s,
                                   .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]א"_s},
                                                                {u"שני"_s, u"[C]ב"_s}}});
        songs.save(*song);
        // Read back it is the song the library has: nothing to add.
        const auto result = import(u"out.cho"_s, ChordProWriter::exportBytes({song}));
        QCOMPARE(result.imported, 0);
        QCOMPARE(result.skipped, 1);
    }

    void importsJsonAsBefore()
    {
        // JSON goes through the same entry point: the number 7 is skipped and tag "t" is created.
        const QByteArray file = R"([{"id": "a", "title": "x", "tags": ["t"]}, 7])";
        const auto result = import(u"export.json"_s, file);
        QCOMPARE(result.imported, 1);
        QCOMPARE(result.skipped, 1);
        QCOMPARE(tags.getAll().size(), 1);
    }

    void refusesWithoutChange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        // A binary header is refused as not text, even under a ChordPro name.
        QTest::newRow("binary") << u"a.cho"_s
                                << QByteArray("\x7F"
                                              "ELF\x02\x01\0\0",
                                              8)
                                << u"not a text file"_s;
        QTest::newRow("NUL in a song")
            << u"a.cho"_s << QByteArray("{t: x}\n[Am]la\0", 14) << u"NUL"_s;
        // A file of blank lines holds no song and is refused.
        QTest::newRow("empty ChordPro") << u"a.cho"_s << QByteArray("\n\n") << u"no song"_s;
        QTest::newRow("broken JSON") << u"a.json"_s << QByteArray("[{") << u"parse"_s;
        QTest::newRow("JSON object") << u"a.json"_s << QByteArray("{}") << u"list"_s;
    }

    void refusesWithoutChange()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            SongFileImport::prepare(name, bytes);
            QFAIL("accepted");
        } catch (const SongExchange::InvalidFile &e) {
            // The expected word only has to appear somewhere in the exception message.
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
        // prepare alone never stores, so after a refusal the library is still empty.
        QVERIFY(songs.getAll().isEmpty());
    }

    void importsTenThousandSongs()
    {
        QByteArray file;
        for (int i = 0; i < 10000; ++i)
            file += "{title: Song " + QByteArray::number(i) + "}\n[Am]la\n{new_song}\n";
        const auto result = import(u"many.cho"_s, file);
        QCOMPARE(result.imported, 10000);
        QCOMPARE(result.skipped, 0);
        QCOMPARE(songs.getAll().size(), 10000);
    }
};

QTEST_GUILESS_MAIN(SongFileImportTest)
#include "tst_song_file_import.moc"
