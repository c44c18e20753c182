// tunevault-cli songbook on a data folder, as a new user makes a book: a
// 40-song Hebrew set list, a stored template with a cover, contents and
// index, read back with pdftotext. Also which songs each way of asking
// prints, and the errors scripts rely on.

#include "CliRun.h"
#include "SongbookApplication.h"
#include "SongbookCommand.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/BookTemplateRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

CliRun cli(const QString &folder, const QStringList &args)
{
    return runCli({SongbookCommand::command()}, folder, args);
}

QStringList pdfPages(const QString &pdf)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(u"pdftotext"_s),
                  {u"-enc"_s, u"UTF-8"_s, u"-layout"_s, pdf, u"-"_s});
    process.waitForFinished(60000);
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    text.remove(QRegularExpression(u"[\u200e\u200f\u202a-\u202e]"_s));
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

const QStringList kWords{u"ערב"_s,  u"שיר"_s, u"הים"_s, u"רוח"_s, u"אור"_s,  u"גשם"_s, u"לילה"_s,
                         u"בוקר"_s, u"דרך"_s, u"בית"_s, u"שמש"_s, u"חלום"_s, u"נהר"_s, u"כוכב"_s,
                         u"עמק"_s,  u"זמן"_s, u"פרח"_s, u"ירח"_s, u"שדה"_s,  u"אהבה"_s};
const QStringList kChords{u"Am"_s, u"G"_s, u"F"_s, u"E7"_s, u"C"_s, u"Dm"_s, u"G7"_s, u"Em"_s};

// Song i: a Hebrew title of its own ("<word> <word> <nn>"), an artist of
// five, sections of four chord lines, 8 to 56 lines long.
Song hebrewSong(int i)
{
    const int lines = 8 + (i * 13) % 49;
    QString text;
    for (int l = 0; l < lines; ++l) {
        if (l % 5 == 0)
            text += (l % 10 == 0 ? u"## בית\n"_s : u"## פזמון\n"_s);
        text += u"[%1]%2 %3 [%4]%5 %6\n"_s.arg(kChords[(i + l) % 8], kWords[(i + l) % 20],
                                               kWords[(i * 3 + l) % 20], kChords[(i + 2 * l) % 8],
                                               kWords[(l * 7) % 20], kWords[(i + 5 * l) % 20]);
    }
    Song::Changes fields;
    fields.title = kWords[(i * 7) % 20] + u' ' + kWords[(i * 11 + 3) % 20] + u' '
                 + u"%1"_s.arg(i + 1, 2, 10, QChar(u'0'));
    fields.artist = u"להקת "_s + kWords[i % 5];
    fields.versions = OrderedStringMap{{u"רגיל"_s, text}};
    fields.originalKey = kChords[i % 8];
    return Song(u"song-%1"_s.arg(i, 2, 10, QChar(u'0')), fields);
}

} // namespace

class TestSongbookCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

private Q_SLOTS:
    void initTestCase()
    {
        SongbookApplication::loadBundledFonts();
        QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(),
                 "poppler-utils is missing: run scripts/setup.sh");
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        QStringList ids;
        for (int i = 0; i < 40; ++i) {
            const Song song = hebrewSong(i);
            SongRepository().save(song);
            ids.append(song.id);
        }
        // The set list plays them in an order of its own.
        std::reverse(ids.begin(), ids.end());
        Playlist playlist(u"p"_s);
        playlist.name = u"ערב שירה"_s;
        playlist.songIds = ids;
        PlaylistRepository().save(playlist);

        BookTemplate book = BookTemplateRepository::defaultTemplate();
        book.id = u"cover"_s;
        book.name = u"שירון עם שער"_s;
        book.hasCoverPage = true;
        book.coverTitle = u"שירי ערב שירה"_s;
        book.coverSubtitle = u"חוברת שירים לשירה בציבור"_s;
        book.headerText = u"ערב שירה"_s;
        book.indexOptions.artistsIndex = true;
        BookTemplateRepository().save(book);
        DatabaseManager::closeAll();
    }

    void cleanup() { DatabaseManager::closeAll(); }

    void playlistBookWithCoverContentsAndIndex()
    {
        const QString pdf = dir->filePath(u"book.pdf"_s);
        const CliRun run = cli(dir->path(), {u"songbook"_s, u"--playlist"_s, u"ערב שירה"_s,
                                             u"--template"_s, u"שירון עם שער"_s, u"--out"_s, pdf});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(run.outText().endsWith(u"pages\n"_s));
        // For looking at the book as a reader would (pdftoppm -png).
        if (const QString keep = qEnvironmentVariable("TUNEVAULT_KEEP_SONGBOOK"); !keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(pdf, keep);
        }

        const QStringList pages = pdfPages(pdf);
        QVERIFY(pages[0].contains(u"שירי ערב שירה"_s));
        QVERIFY(pages[1].contains(u"תוכן העניינים"_s));
        QVERIFY(pages.join(u'\n').contains(u"אינדקס אמנים"_s));

        // Every song is on the contents, in the set list's order, and
        // starts on the page it gives. pdftotext marks the direction of
        // mixed Hebrew and numbers in its own way, so texts are compared
        // without spaces.
        const auto squeeze = [](QString text) { return text.remove(QRegularExpression(u"\\s"_s)); };
        QStringList contents;
        for (int p = 1; p < pages.size() && pages[p].contains(u"....."_s); ++p)
            contents += pages[p].split(u'\n');
        int lastLine = -1;
        for (int n = 40; n >= 1; --n) {
            const QString title = squeeze(hebrewSong(n - 1).title);
            qsizetype at = -1;
            for (qsizetype l = 0; l < contents.size(); ++l) {
                if (squeeze(contents[l]).contains(title))
                    at = l;
            }
            QVERIFY2(at > lastLine, qPrintable(title));
            lastLine = int(at);
            // The page number stands against its leader; where pdftotext
            // puts the pair in the line depends on its reading of the gaps.
            const int page =
                QRegularExpression(u"(\\d+)\\s*\\.{5,}"_s).match(contents[at]).captured(1).toInt();
            QVERIFY2(page > 2 && page <= pages.size(), qPrintable(contents[at]));
            QVERIFY2(squeeze(pages[page - 1]).contains(title), qPrintable(title));
            if (!pages[page - 2].contains(u"....."_s))
                QVERIFY2(!squeeze(pages[page - 2]).contains(title), qPrintable(title));
        }
    }

    void whichSongsEachWayOfAskingPrints()
    {
        const QString pdf = dir->filePath(u"some.pdf"_s);
        // Named ids, in the order named.
        QCOMPARE(
            cli(dir->path(), {u"songbook"_s, u"--out"_s, pdf, u"song-05"_s, u"song-01"_s}).code, 0);
        const QString named = pdfPages(pdf).join(u'\n');
        QVERIFY(named.contains(hebrewSong(5).title) && named.contains(hebrewSong(1).title));
        QVERIFY(!named.contains(hebrewSong(2).title));

        // Nothing named: every song.
        QCOMPARE(cli(dir->path(), {u"songbook"_s, u"--out"_s, pdf}).code, 0);
        const QString all = pdfPages(pdf).join(u'\n');
        for (int i = 0; i < 40; ++i)
            QVERIFY(all.contains(hebrewSong(i).title));
    }

    // main() makes the graphical application only for this command, from
    // the raw arguments, before anything parses them.
    void commandIn_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("command");
        QTest::newRow("bare") << QStringList{u"songbook"_s, u"--out"_s, u"x"_s} << u"songbook"_s;
        QTest::newRow("after the data folder")
            << QStringList{u"--data-dir"_s, u"songbook"_s, u"export"_s} << u"export"_s;
        QTest::newRow("data folder as one word")
            << QStringList{u"--data-dir=/d"_s, u"songbook"_s} << u"songbook"_s;
        QTest::newRow("help only") << QStringList{u"--help"_s} << u""_s;
        QTest::newRow("nothing") << QStringList{} << u""_s;
    }
    void commandIn()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, command);
        QCOMPARE(CliApp::commandIn(args), command);
    }

    // Every message of the command is English, like the rest of the
    // command line; the renderer's own (Hebrew on the screen) included.
    // Titles are data and stay as they are.
    void theRenderersMessagesAreEnglish()
    {
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository().save(
            Song(u"bare"_s, {.title = u"בלי גרסאות"_s, .versions = OrderedStringMap{}}));
        DatabaseManager::closeAll();
        const QRegularExpression hebrew(u"[\u0590-\u05FF]"_s);

        const CliRun warned =
            cli(dir->path(),
                {u"songbook"_s, u"--out"_s, dir->filePath(u"book.pdf"_s), u"bare"_s, u"song-01"_s});
        QVERIFY2(warned.code == 0, qPrintable(warned.err));
        QCOMPARE(warned.err, u"songbook: the song \"בלי גרסאות\" has no versions: only its title "
                             "was printed\n"_s);

        const CliRun failed =
            cli(dir->path(),
                {u"songbook"_s, u"--out"_s, dir->filePath(u"missing/book.pdf"_s), u"song-01"_s});
        QCOMPARE(failed.code, CliApp::kExitError);
        QVERIFY2(failed.err.contains(u"songbook: cannot write "_s), qPrintable(failed.err));
        QVERIFY2(!failed.err.contains(hebrew), qPrintable(failed.err));
    }

    void errorsAreOneLineAndWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no --out") << QStringList{} << u"--out FILE.pdf is required"_s;
        QTest::newRow("unknown template")
            << QStringList{u"--template"_s, u"אין"_s} << u"no template named"_s;
        QTest::newRow("unknown playlist")
            << QStringList{u"--playlist"_s, u"אין"_s} << u"no playlist named"_s;
        QTest::newRow("unknown song") << QStringList{u"nothing"_s} << u"no song with id"_s;
        QTest::newRow("songs and a playlist")
            << QStringList{u"--playlist"_s, u"ערב שירה"_s, u"song-01"_s} << u"not both"_s;
        QTest::newRow("bad spelling") << QStringList{u"--spell"_s, u"x"_s} << u"--spell"_s;
    }
    void errorsAreOneLineAndWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString pdf = dir->filePath(u"bad.pdf"_s);
        QStringList all{u"songbook"_s};
        if (!args.isEmpty() || QTest::currentDataTag() != QByteArray("no --out"))
            all += QStringList{u"--out"_s, pdf};
        const CliRun run = cli(dir->path(), all + args);
        QCOMPARE(run.code, CliApp::kExitError);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TestSongbookCommand)
#include "tst_songbook_command.moc"
