// tunevault-cli export and import on a data folder: the application's exact
// bytes, the import summary, and the errors scripts rely on.

#include "CliRun.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "ScratchMount.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/SongExchange.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each call hands runCli the export and import commands together with the folder, and the tests
// read the exit code, standard output and standard error from the CliRun it returns.
CliRun cli(const QString &folder, const QStringList &args)
{
    return runCli({ExportCommand::command(), ImportCommand::command()}, folder, args);
}

} // namespace

class TestExchangeCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // Every test starts from the same library of one tag and two songs, written through the
    // repositories rather than through the CLI. Closing everything at the end releases the boxes,
    // so the test's own handles are gone before a cli run or a raw edit of songs.hive.
    void seed()
    {
        DatabaseManager::setDataFolderOverride(dir->path());
        // The tag's name, not its id, is what the export is checked for. It is also what a later
        // import matches: importing רוק and ג'אז leaves two tags, the existing one and one new.
        TagRepository().save(Tag(u"t"_s, u"רוק"_s));
        // Song b is saved before a, so the explicit id order b, a checked below cannot come from
        // insertion order.
        SongRepository().save(Song(u"b"_s, {.title = u"שני"_s, .tags = QStringList{u"t"_s}}));
        SongRepository().save(Song(u"a"_s, {.title = u"ראשון"_s}));
        DatabaseManager::closeAll();
    }

private Q_SLOTS:
    // Before any thread exists: the scratch mount below stays private.
    void initTestCase() { ScratchMount::isolate(); }

    void init()
    {
        // closeAll comes before seed so that no box from the previous test's folder is still open
        // when the override points at the new one.
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        seed();
    }

    void cleanup() { DatabaseManager::closeAll(); }

    void exportWritesTheApplicationsBytes()
    {
        const CliRun all = cli(dir->path(), {u"export"_s});
        QCOMPARE(all.code, 0);
        // The expected bytes come from the application's own exporter over the same folder. It is
        // closed again before the next cli run opens the folder.
        DatabaseManager::setDataFolderOverride(dir->path());
        const QByteArray expected =
            SongExchange::exportBytes(SongRepository().getAll(), TagRepository().getAll());
        DatabaseManager::closeAll();
        QCOMPARE(all.out, expected);
        QVERIFY(all.out.contains("\"רוק\""));

        // Given ids: that order, to a file.
        const QString file = dir->filePath(u"two.json"_s);
        QCOMPARE(cli(dir->path(), {u"export"_s, u"--out"_s, file, u"b"_s, u"a"_s}).code, 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Asked for b then a, the file follows that order. The match includes the space after the
        // colon, so it depends on the exporter's exact layout.
        QVERIFY(bytes.indexOf("\"id\": \"b\"") < bytes.indexOf("\"id\": \"a\""));
    }

    // A damaged songs box: the songs that read are exported, and standard
    // error names the box and what was skipped, with the repair to run;
    // exit 1, the file untouched. It once exited 0 with a song missing and
    // "Recovering corrupted box." although nothing was recovered.
    void exportOfADamagedBoxSaysWhatWasSkipped()
    {
        DatabaseManager::setDataFolderOverride(dir->path());
        // A third song, c, goes in first, so that after one frame is damaged two songs remain
        // readable rather than one.
        SongRepository().save(Song(u"c"_s, {.title = u"שלישי"_s}));
        DatabaseManager::closeAll();
        QFile box(QDir(dir->path()).filePath(u"songs.hive"_s));
        QVERIFY(box.open(QIODevice::ReadWrite));
        QByteArray bytes = box.readAll();
        const qsizetype middle = bytes.indexOf(u"ראשון"_s.toUtf8());
        QVERIFY(middle > 0);
        // Flipping the lowest bit of the first byte of a's title damages a's frame only. That is
        // why the expected message is 2 read, b and c, and 1 skipped.
        bytes[middle] = char(bytes[middle] ^ 0x01);
        box.seek(0);
        box.write(bytes);
        box.close();

        const CliRun run = cli(dir->path(), {u"export"_s});

        QCOMPARE(run.code, 1);
        const QRegularExpression said(u"^songs: 2 songs read, 1 damaged frame \\(\\d+ bytes\\) "
                                      "skipped; run `tunevault-cli check --repair`\n$"_s);
        QVERIFY2(said.match(run.err).hasMatch(), qPrintable(run.err));
        const QJsonArray songs = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(songs.size(), 2);
        QVERIFY(box.open(QIODevice::ReadOnly));
        // The export must not rewrite or repair the box. Its bytes after the run equal the damaged
        // bytes written above.
        QCOMPARE(box.readAll(), bytes);
    }

    void exportOfAnUnknownIdFails()
    {
        // An id that is not in the library fails the whole export with exit 2 and one line that
        // names it.
        const CliRun run = cli(dir->path(), {u"export"_s, u"nope"_s});
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY(run.err.contains(u"nope"_s));
    }

    void importReportsAndSkipsKnownSongs()
    {
        const QString file = dir->filePath(u"in.json"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three elements: a already exists, new is new, and 7 is not an object. That gives
        // imported 1 and skipped 2.
        f.write("[{\"id\":\"a\",\"title\":\"x\"},"
                "{\"id\":\"new\",\"title\":\"y\",\"tags\":[\"רוק\",\"ג'אז\"]},7]");
        f.close();
        const CliRun run = cli(dir->path(), {u"import"_s, file});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, QByteArray("imported 1, skipped 2\n"));
        DatabaseManager::setDataFolderOverride(dir->path());
        QCOMPARE(TagRepository().getAll().size(), 2);
        QVERIFY(SongRepository().getById(u"new"_s));
    }

    void importOfABrokenFileFailsWithOneLine_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("object") << QByteArray("{}");
        QTest::newRow("not JSON") << QByteArray("nope");
    }

    void importOfABrokenFileFailsWithOneLine()
    {
        QFETCH(QByteArray, contents);
        const QString file = dir->filePath(u"bad.json"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        const CliRun run = cli(dir->path(), {u"import"_s, file});
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        // A file that does not exist fails the same way, with exit 2.
        QCOMPARE(cli(dir->path(), {u"import"_s, dir->filePath(u"missing.json"_s)}).code, 2);
    }

    // A short write aborts the whole test binary with qFatal, because a helper that returns a path
    // cannot use QVERIFY, which only returns from a void function.
    QString writeFile(const QString &name, const QByteArray &contents)
    {
        const QString path = dir->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Each file through the reader its kind needs; one summary for all.
    void importReadsFilesOfEveryKind()
    {
        const QString json = writeFile(u"in.json"_s, "[{\"id\":\"a\",\"title\":\"x\"}]");
        const QString chordPro =
            writeFile(u"songs.cho"_s, u"{title: שיר}\n[Am]לה\n{ns}\n{title: Two}\nb\n"_s.toUtf8());
        const QString plain = writeFile(u"amazing.txt"_s, "{t:Amazing}\r\nA[F]mazing\r\n");
        const CliRun run = cli(dir->path(), {u"import"_s, json, chordPro, plain});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(run.out, QByteArray("imported 3, skipped 1\n"));
        QCOMPARE(cli(dir->path(), {u"import"_s, chordPro, plain}).out,
                 QByteArray("imported 0, skipped 3\n"));
    }

    void importOfABadFileAmongSeveralImportsNothing()
    {
        const QString good = writeFile(u"good.cho"_s, "{title: New}\nla\n");
        // The explicit length keeps the NUL byte, 11 bytes in all, and the NUL is what makes the
        // file unreadable.
        const QString bad = writeFile(u"bad.cho"_s, QByteArray("{title: x}\0", 11));
        const CliRun run = cli(dir->path(), {u"import"_s, good, bad});
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(u"bad.cho is not a song file"_s), qPrintable(run.err));
        DatabaseManager::setDataFolderOverride(dir->path());
        // Still two songs, a and b: the good file's song New was not kept when the other file
        // failed.
        QCOMPARE(SongRepository().getAll().size(), 2);
    }

    void exportWritesChordProThatImportsBack()
    {
        const QString out = dir->filePath(u"out.cho"_s);
        const CliRun run = cli(dir->path(), {u"export"_s, u"--format"_s, u"chordpro"_s, u"--out"_s,
                                             out, u"b"_s, u"a"_s});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The export follows the given order: b's title first, then {new_song} before a.
        QVERIFY2(bytes.startsWith(u"{title: שני}\n"_s.toUtf8()), bytes.constData());
        QVERIFY(bytes.contains(u"{new_song}\n{title: ראשון}"_s.toUtf8()));
        // The library has both: nothing doubles.
        QCOMPARE(cli(dir->path(), {u"import"_s, out}).out, QByteArray("imported 0, skipped 2\n"));
        QCOMPARE(cli(dir->path(), {u"export"_s, u"--format=json"_s}).out,
                 cli(dir->path(), {u"export"_s}).out);
        const CliRun unknown = cli(dir->path(), {u"export"_s, u"--format"_s, u"pdf"_s});
        QCOMPARE(unknown.code, 2);
        QVERIFY2(unknown.err.contains(u"unknown format pdf"_s), qPrintable(unknown.err));
    }

    // A backup on read-only media exports as it would from anywhere else.
    void exportReadsAReadOnlyFolder()
    {
        // The mount is 1 << 20 bytes, 1 MiB. The test is skipped where no such mount can be made.
        ScratchMount disk(1 << 20);
        if (!disk.isMounted())
            QSKIP(qPrintable(u"no read-only folder to test with: "_s + disk.error()));
        for (const QString &name : {u"songs.hive"_s, u"tags.hive"_s})
            QVERIFY(QFile::copy(dir->filePath(name), disk.filePath(name)));
        // Only the two boxes are copied before the remount. The export must produce the same bytes
        // as from the writable folder and exit 0.
        QVERIFY(disk.remountReadOnly());
        const CliRun expected = cli(dir->path(), {u"export"_s});
        const CliRun run = cli(disk.path(), {u"export"_s});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(run.out, expected.out);
    }

    void commandsRefuseAFolderARunningTunevaultHolds()
    {
        QProcess holder;
        // The helper holds the songs box of this folder open and prints "open" once it does. The
        // export runs only after that line, so the lock is in place.
        holder.start(QStringLiteral(BOX_LOCK_HOLDER), {dir->path(), u"songs"_s});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("open"));
        const CliRun run = cli(dir->path(), {u"export"_s});
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(u"locked by another process"_s), qPrintable(run.err));
        // Closing the helper's standard input is what lets it end within the ten seconds given.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestExchangeCommands)
#include "tst_exchange_commands.moc"
