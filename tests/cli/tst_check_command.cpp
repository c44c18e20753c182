// tunevault-cli check: reports every box, finds damage, changes nothing
// unless asked, and keeps away from a folder a running Tunevault holds.

#include "CheckCommand.h"
#include "CliApp.h"
#include "ScratchMount.h"
#include "data/box_store/Box.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/Crc32.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Exit status and the decoded text of both output streams of one check run.
struct Run
{
    int code;
    QString out;
    QString err;
};

// Runs the check command on the folder with any extra arguments, then closes every store so the
// next step sees only the files on disk.
Run check(const QString &folder, const QStringList &extra = {})
{
    CliApp cli;
    cli.addCommand(CheckCommand::command());
    QBuffer in, out, err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code =
        cli.run(QStringList{u"--data-dir"_s, folder, u"check"_s} + extra, in, out, err);
    DatabaseManager::closeAll();
    return {code, QString::fromUtf8(out.data()), QString::fromUtf8(err.data())};
}

// Returns empty bytes if the file cannot be opened.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Does nothing if the file cannot be opened for appending; the tests then fail on the size or
// bytes they compare afterwards.
void appendTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::Append))
        f.write(bytes);
}

} // namespace

class TestCheckCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // Path of the named box file inside the test's folder.
    QString hive(const QString &name) const { return dir->filePath(name + u".hive"_s); }

private Q_SLOTS:
    // Before any thread exists: the scratch mounts below stay private.
    void initTestCase() { ScratchMount::isolate(); }

    // The tags box gets key "a" written twice and "b" once, so it holds 2 live keys and 1 obsolete
    // frame; settings holds 1 key. closeAll flushes both boxes to disk.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        BoxStore store;
        store.init(dir->path());
        auto tags = store.openBox(u"tags"_s);
        tags->put(u"a"_s, u"one"_s);
        tags->put(u"a"_s, u"two"_s);
        tags->put(u"b"_s, u"three"_s);
        store.openBox(u"settings"_s)->put(u"themeMode"_s, u"light"_s);
        store.closeAll();
    }

    void soundFolderReportsEveryBox()
    {
        const Run run = check(dir->path());
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(u"settings: 1 live keys, 0 obsolete frames, "_s),
                 qPrintable(run.out));
        // The byte count reported for tags must equal the file's size on disk.
        QVERIFY(run.out.contains(u"tags: 2 live keys, 1 obsolete frames, %1 bytes\n"_s.arg(
            QFileInfo(hive(u"tags"_s)).size())));
        QVERIFY(run.err.isEmpty());
        // A check leaves no lock files behind.
        QVERIFY(QDir(dir->path()).entryList({u"*.lock"_s}).isEmpty());
    }

    // One line per box file, whatever its name holds; the automatic
    // backups' folder beside the boxes is none of them.
    void aNameWithANewlineIsOneQuotedLineAndBackupsAreNoBox()
    {
        // A copy of tags under a name containing a newline is a fourth box. The copy inside the
        // backups folder must not add a line, so 4 lines are expected, not 5.
        QVERIFY(QFile::copy(hive(u"tags"_s), hive(u"odd\nname"_s)));
        QVERIFY(QDir().mkpath(dir->filePath(u"backups/2026-12-15"_s)));
        QVERIFY(QFile::copy(hive(u"tags"_s), dir->filePath(u"backups/2026-12-15/tags.hive"_s)));
        const Run run = check(dir->path());
        QCOMPARE(run.code, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // Box lines follow in name order after the first line, which is not checked here; the odd
        // name is printed quoted as a shell would read it, with \n written out.
        QVERIFY2(lines.at(1).startsWith(u"$'odd\\nname': 2 live keys"_s), qPrintable(run.out));
        QVERIFY2(lines.at(2).startsWith(u"settings: "_s), qPrintable(run.out));
        QVERIFY2(lines.at(3).startsWith(u"tags: "_s), qPrintable(run.out));
    }

    void damagedTailIsReportedAndLeftAlone()
    {
        const QByteArray before = readFile(hive(u"tags"_s));
        // The 3 appended bytes are reported as a damaged tail starting at the old file size;
        // without --repair the file keeps all 3 bytes.
        appendTo(hive(u"tags"_s), QByteArray("\x20\x00\x00", 3));
        const Run run = check(dir->path());
        QCOMPARE(run.code, 1);
        QVERIFY2(run.out.contains(u"damaged tail at byte %1 (3 bytes)"_s.arg(before.size())),
                 qPrintable(run.out));
        QCOMPARE(readFile(hive(u"tags"_s)).size(), before.size() + 3);
    }

    void repairCutsTheTailOnce()
    {
        const QByteArray before = readFile(hive(u"tags"_s));
        // 11 bytes are appended. --repair still exits 1 because damage was found, but the file
        // comes back to exactly its earlier bytes, and a second check finds nothing.
        appendTo(hive(u"tags"_s), QByteArray("\x20\x00\x00\x00garbage", 11));
        const Run first = check(dir->path(), {u"--repair"_s});
        QCOMPARE(first.code, 1);
        QVERIFY(first.out.contains(u"cut off"_s));
        QCOMPARE(readFile(hive(u"tags"_s)), before);
        QCOMPARE(check(dir->path()).code, 0);
    }

    // Bytes that passed their checksum are as written: reported, never cut.
    void undecodableFrameIsNeverCut()
    {
        // Key kind 2 does not exist; the length and CRC are right.
        QByteArray frame = QByteArray::fromHex("0a0000000200");
        // The checksum is computed over the frame and appended little-endian, so the frame passes
        // its CRC and only its decoding fails.
        char crc[4];
        qToLittleEndian<quint32>(Crc32::of(frame), crc);
        frame.append(crc, 4);
        appendTo(hive(u"tags"_s), frame);
        const QByteArray before = readFile(hive(u"tags"_s));

        const Run run = check(dir->path(), {u"--repair"_s});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.out.contains(u"does not decode: Unsupported key type"_s), qPrintable(run.out));
        // Even with --repair the file keeps this frame, because its bytes passed their checksum.
        QCOMPARE(readFile(hive(u"tags"_s)), before);
    }

    void heldFolderIsRefused()
    {
        QProcess holder;
        // The helper holds the tags box. The check must refuse with exit status 2 and one error
        // line naming the box in quotes; once the helper ends, the lock is gone and the check
        // passes.
        holder.start(QStringLiteral(BOX_LOCK_HOLDER), {dir->path(), u"tags"_s});
        QVERIFY(holder.waitForReadyRead(10000));
        const Run run = check(dir->path());
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.contains(u"\"tags\""_s), qPrintable(run.err));
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(check(dir->path()).code, 0);
    }

    // One flipped byte in the middle of a library of a thousand songs costs
    // one song: check says so and names the file the damaged bytes will be
    // kept in, and changes nothing; --repair does what opening would.
    void damagedSongInTheMiddleOfAThousand()
    {
        DatabaseManager::setDataFolderOverride(dir->path());
        const SongRepository songs;
        // Ids are zero-padded to four digits, song-0000 to song-0999, so they stay distinct.
        for (int i = 0; i < 1000; ++i)
            songs.save(Song(u"song-%1"_s.arg(i, 4, 10, QChar(u'0')),
                            {.title = u"שיר %1"_s.arg(i), .artist = u"אמן"_s}));
        DatabaseManager::closeAll();
        QByteArray bytes = readFile(hive(u"songs"_s));
        const qsizetype middle = bytes.size() / 2;
        // Flipping one bit of the byte at the middle of the file breaks the checksum of the one
        // frame holding it.
        bytes[middle] = static_cast<char>(bytes[middle] ^ 0x20);
        {
            QFile f(hive(u"songs"_s));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        const Run run = check(dir->path());
        QCOMPARE(run.code, 1);
        // Check alone reports 999 songs kept and 1 frame lost, and names the file prefix where
        // --repair would save the damaged bytes, in native separators. The box is left unchanged
        // and no such file is created.
        QVERIFY2(run.out.contains(u"songs: 999 records kept, 1 frame lost ("_s),
                 qPrintable(run.out));
        const QString kept = QDir::toNativeSeparators(dir->filePath(u"songs.damaged-"_s));
        QVERIFY(run.out.contains(u"check --repair keeps them and saves the damaged bytes in "_s
                                 + kept));
        QCOMPARE(readFile(hive(u"songs"_s)), bytes);
        QVERIFY(QDir(dir->path()).entryList({u"songs.damaged-*"_s}).isEmpty());

        const Run repair = check(dir->path(), {u"--repair"_s});
        QCOMPARE(repair.code, 1);
        QVERIFY2(repair.out.contains(u"the damaged bytes are saved in "_s + kept),
                 qPrintable(repair.out));
        // --repair creates exactly one songs.damaged- file, and songs.hive shrinks by exactly that
        // file's size.
        const QStringList saved = QDir(dir->path()).entryList({u"songs.damaged-*"_s});
        QCOMPARE(saved.size(), 1);
        const qint64 cut = QFileInfo(dir->filePath(saved.first())).size();
        QCOMPARE(QFileInfo(hive(u"songs"_s)).size(), bytes.size() - cut);

        // After the repair the box checks clean, and the repository loads the 999 songs that
        // survived.
        const Run after = check(dir->path());
        QCOMPARE(after.code, 0);
        QVERIFY(after.out.contains(u"songs: 999 live keys, 0 obsolete frames"_s));
        DatabaseManager::setDataFolderOverride(dir->path());
        QCOMPARE(SongRepository().getAll().size(), 999);
        DatabaseManager::closeAll();
    }

    // Something that is not a file where a box file should be is damage,
    // not a sound folder.
    void notABoxFileIsDamage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("a folder") << u"folder"_s << u"songs.hive is a folder"_s;
        QTest::newRow("a dangling link") << u"link"_s << u"which does not exist"_s;
    }

    // A folder or a dangling link stands where songs.hive should be; it must be reported as not a
    // box file, with exit status 1.
    void notABoxFileIsDamage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(hive(u"songs"_s)));
        else
            QVERIFY(QFile::link(dir->filePath(u"gone.hive"_s), hive(u"songs"_s)));
        const Run run = check(dir->path());
        QCOMPARE(run.code, 1);
        QVERIFY2(run.out.contains(u"songs: not a box file: "_s), qPrintable(run.out));
        QVERIFY2(run.out.contains(said), qPrintable(run.out));
        // The real boxes are still checked.
        QVERIFY(run.out.contains(u"tags: 2 live keys"_s));
    }

    // A backup on read-only media: checked without a lock (nothing can
    // write it), but never repaired.
    void readOnlyFolderIsCheckedNotRepaired()
    {
        // Without a scratch mount the test is skipped, not failed, and the reason is shown.
        ScratchMount disk(1 << 20);
        if (!disk.isMounted())
            QSKIP(qPrintable(u"no read-only folder to test with: "_s + disk.error()));
        for (const QString &name : {u"tags.hive"_s, u"settings.hive"_s})
            QVERIFY(QFile::copy(dir->filePath(name), disk.filePath(name)));
        // "torn" appended to tags gives it a damaged tail before the folder becomes read-only.
        appendTo(disk.filePath(u"tags.hive"_s), "torn");
        QVERIFY(disk.remountReadOnly());

        // A read-only folder is checked without taking a lock and says so; the damage still gives
        // exit status 1, and standard error stays empty.
        const Run run = check(disk.path());
        QCOMPARE(run.code, 1);
        QVERIFY2(run.out.contains(u"tags: 2 live keys, 1 obsolete frames"_s), qPrintable(run.out));
        QVERIFY(run.out.contains(u"damaged tail"_s));
        QVERIFY(run.out.contains(u"read without a lock (the folder cannot be written)"_s));
        QVERIFY(run.err.isEmpty());

        const Run repair = check(disk.path(), {u"--repair"_s});
        // --repair needs to write, so it fails with exit status 2 and the read-only reason. The
        // message must not mention a running instance, so a read-only folder is not mistaken for a
        // held one.
        QCOMPARE(repair.code, 2);
        QVERIFY2(repair.err.contains(u"cannot be written (Read-only file system)"_s),
                 qPrintable(repair.err));
        QVERIFY(!repair.err.contains(u"running"_s));
    }

    void missingFolderIsAnError()
    {
        // A folder that does not exist is an error, exit status 2, not an empty library.
        const Run run = check(dir->filePath(u"nowhere"_s));
        QCOMPARE(run.code, 2);
        QVERIFY(run.err.contains(u"no data folder"_s));
    }

    // --fix is not an option of check, so it is rejected with exit status 2.
    void unknownArgumentIsAnError() { QCOMPARE(check(dir->path(), {u"--fix"_s}).code, 2); }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_check_command.moc"
