// tunevault-cli backup and restore on real data folders: a round trip that
// brings deleted songs back, the lines and exit statuses scripts read, and
// a folder a running Tunevault holds.

#include "BackupCommand.h"
#include "CliRun.h"
#include "RestoreCommand.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The companion with backup and restore; the data folder is left unset
// after it, as a new run finds it.
CliRun cli(const QString &folder, const QStringList &args)
{
    // Only backup and restore are registered, so any other command name fails as unknown.
    const CliRun run = runCli({BackupCommand::command(), RestoreCommand::command()}, folder, args);
    // runCli sets the data folder through --data-dir; clearing the override afterwards keeps it
    // from leaking into the next run or into the repositories the test uses directly.
    DatabaseManager::setDataFolderOverride({});
    return run;
}

// A missing file reads as a marker rather than as empty bytes, so a missing file is not taken for
// an empty one when contents are compared.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opens the folder's store, reads every song id in the order getAll returns, then closes the store
// and clears the override, so no box stays open while the command line runs next.
QStringList songIds(const QString &folder)
{
    DatabaseManager::setDataFolderOverride(folder);
    QStringList ids;
    for (const auto &song : SongRepository().getAll())
        ids.append(song->id);
    DatabaseManager::closeAll();
    DatabaseManager::setDataFolderOverride({});
    return ids;
}

// A device that takes nothing: standard output closed under the command.
class RefusingDevice : public QIODevice
{
public:
    // Opened for writing in the constructor, so writes reach writeData, which returns -1 to report
    // every write as failed.
    RefusingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

class TestBackupCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString data() const { return dir->filePath(u"data"_s); }
    QString backup() const { return dir->filePath(u"backups/today"_s); }

private Q_SLOTS:
    // Each test gets a fresh temporary folder holding one tag and two songs, "a" and "b", with
    // non-ASCII titles. closeAll puts the boxes on disk before a command opens them.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(data());
        TagRepository().save(Tag(u"t"_s, u"רוק"_s));
        SongRepository().save(Song(u"a"_s, {.title = u"ראשון"_s}));
        SongRepository().save(Song(u"b"_s, {.title = u"שני"_s}));
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride({});
    }

    void cleanup() { DatabaseManager::closeAll(); }

    void backupThenRestoreBringsDeletedSongsBack()
    {
        const CliRun saved = cli(data(), {u"backup"_s, backup()});
        QCOMPARE(saved.code, 0);
        // One line per box, songs before tags, each in a fixed form that scripts can match.
        QCOMPARE(saved.outLines(), (QStringList{u"songs.hive: copied"_s, u"tags.hive: copied"_s}));
        // The copied songs box must be byte for byte the same as the live one.
        QCOMPARE(bytesOf(QDir(backup()).filePath(u"songs.hive"_s)),
                 bytesOf(QDir(data()).filePath(u"songs.hive"_s)));

        // Removing song "a" through the repository stands for a lost song that the restore must
        // bring back.
        DatabaseManager::setDataFolderOverride(data());
        SongRepository().remove(u"a"_s);
        DatabaseManager::closeAll();
        QCOMPARE(songIds(data()), QStringList{u"b"_s});

        const CliRun restored = cli(data(), {u"restore"_s, backup()});
        QCOMPARE(restored.code, 0);
        // Each line gives the count in the backup and the count it replaced: 2 songs where only
        // "b" was left, and 1 tag over 1 tag.
        QCOMPARE(restored.outLines(), (QStringList{u"songs.hive: restored (2 songs; before: 1)"_s,
                                                   u"tags.hive: restored (1 tags; before: 1)"_s}));
        QCOMPARE(songIds(data()), (QStringList{u"a"_s, u"b"_s}));
    }

    // Junk appended to the backup's tags box makes that file damaged. The songs box is intact, yet
    // it is reported as not restored and its bytes in the data folder stay unchanged: restore
    // writes either all boxes or none.
    void aRefusedFileRestoresNothingAndExitsOne()
    {
        QCOMPARE(cli(data(), {u"backup"_s, backup()}).code, 0);
        QFile damaged(QDir(backup()).filePath(u"tags.hive"_s));
        QVERIFY(damaged.open(QIODevice::Append));
        damaged.write("junk");
        damaged.close();
        DatabaseManager::setDataFolderOverride(data());
        SongRepository().remove(u"a"_s);
        DatabaseManager::closeAll();
        // Captured after the removal, so it is the state the refused restore must leave alone.
        const QByteArray songsBefore = bytesOf(QDir(data()).filePath(u"songs.hive"_s));

        const CliRun run = cli(data(), {u"restore"_s, backup()});

        QCOMPARE(run.code, 1);
        QCOMPARE(run.outLines().size(), 2);
        QVERIFY2(run.outLines()[0].startsWith(u"songs.hive: refused: not restored"_s),
                 qPrintable(run.outLines()[0]));
        QVERIFY2(run.outLines()[1].startsWith(u"tags.hive: refused: damaged from byte"_s),
                 qPrintable(run.outLines()[1]));
        QCOMPARE(bytesOf(QDir(data()).filePath(u"songs.hive"_s)), songsBefore);
    }

    // An entry of a backup named like a box that leads to no file refuses
    // the restore: restoring the rest would bring songs back without their
    // tags. Once it was skipped without a word.
    void aBoxTheBackupCannotListRestoresNothing_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to nothing") << u"link to nothing"_s << u"does not exist"_s;
        QTest::newRow("a folder named like a box") << u"folder"_s << u"a folder"_s;
        // Its size says 0 and it reads more: once "cannot be read: Unknown
        // error".
        QTest::newRow("a link into /proc") << u"link into proc"_s << u"cannot be read whole: "_s;
        // Still one line for the file, the name quoted as a shell reads it.
        QTest::newRow("a link to a name with a newline") << u"link to newline"_s << u"$'/"_s;
    }

    // The backup's tags.hive is replaced by one of four entries that cannot be read as a file. The
    // restore must refuse with a stated reason and must never print the bare "Unknown error" text,
    // and songs.hive must keep its bytes.
    void aBoxTheBackupCannotListRestoresNothing()
    {
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        QCOMPARE(cli(data(), {u"backup"_s, backup()}).code, 0);
        const QString tags = QDir(backup()).filePath(u"tags.hive"_s);
        QVERIFY(QFile::remove(tags));
        if (entry == u"folder"_s)
            QVERIFY(QDir().mkpath(tags));
        else if (entry == u"link into proc"_s)
            QVERIFY(QFile::link(u"/proc/self/status"_s, tags));
        else if (entry == u"link to newline"_s)
            QVERIFY(QFile::link(dir->filePath(u"gone\nfor good.hive"_s), tags));
        else
            QVERIFY(QFile::link(dir->filePath(u"gone.hive"_s), tags));
        DatabaseManager::setDataFolderOverride(data());
        SongRepository().remove(u"a"_s);
        DatabaseManager::closeAll();
        const QByteArray songsBefore = bytesOf(QDir(data()).filePath(u"songs.hive"_s));

        const CliRun run = cli(data(), {u"restore"_s, backup()});

        QCOMPARE(run.code, 1);
        QCOMPARE(run.outLines().size(), 2);
        QVERIFY2(run.outLines()[1].startsWith(u"tags.hive: refused: "_s)
                     && run.outLines()[1].contains(reason)
                     && !run.outLines()[1].contains(u"Unknown error"_s),
                 qPrintable(run.outLines().join(u'|')));
        QCOMPARE(bytesOf(QDir(data()).filePath(u"songs.hive"_s)), songsBefore);
    }

    // A backup that would empty the library, or cut it to less than half,
    // is most often the wrong one: the restore is refused until --yes says
    // it is meant, and the line says what it would have replaced.
    void aMuchSmallerBackupWaitsForYes()
    {
        // A box with no live songs is made by saving and then removing one song, so songs.hive
        // exists but holds 0 songs; its backup is then offered to a library of 2 songs.
        const QString empty = dir->filePath(u"empty-library"_s);
        DatabaseManager::setDataFolderOverride(empty);
        SongRepository().save(Song(u"x"_s, {.title = u"x"_s}));
        SongRepository().remove(u"x"_s);
        DatabaseManager::closeAll();
        QCOMPARE(cli(empty, {u"backup"_s, backup()}).code, 0);
        const QByteArray songsBefore = bytesOf(QDir(data()).filePath(u"songs.hive"_s));

        // Without --yes, replacing 2 songs with 0 is refused with exit status 1, and the live
        // songs box keeps its bytes.
        const CliRun refused = cli(data(), {u"restore"_s, backup()});
        QCOMPARE(refused.code, 1);
        QVERIFY2(
            refused.outLines().value(0).startsWith(u"songs.hive: refused: would replace 2 songs "
                                                   "with 0"_s),
            qPrintable(refused.outLines().join(u'|')));
        QCOMPARE(bytesOf(QDir(data()).filePath(u"songs.hive"_s)), songsBefore);

        // With --yes the same backup is restored, reporting 0 songs where there were 2, and the
        // library reads back empty.
        const CliRun restored = cli(data(), {u"restore"_s, u"--yes"_s, backup()});
        QCOMPARE(restored.code, 0);
        QCOMPARE(restored.outLines().value(0), u"songs.hive: restored (0 songs; before: 2)"_s);
        QCOMPARE(songIds(data()), QStringList());
    }

    // %DATA% stands in the rows because the data folder only exists once init has made this test's
    // temporary folder; it is replaced before the run.
    void errorsExitTwoWithOneLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");

        QTest::newRow("backup without a folder") << QStringList{u"backup"_s} << u"one folder"_s;
        QTest::newRow("backup into a file")
            << QStringList{u"backup"_s, u"%DATA%/songs.hive"_s} << u"is a file"_s;
        QTest::newRow("restore from nowhere")
            << QStringList{u"restore"_s, u"%DATA%/nowhere"_s} << u"no folder"_s;
        // The parent of the data folder holds the data folder itself but no box file directly, so
        // restoring from it is an error rather than a restore of nothing.
        QTest::newRow("restore from a folder without boxes")
            << QStringList{u"restore"_s, u"%DATA%/.."_s} << u"no box files"_s;
    }

    void errorsExitTwoWithOneLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        args.replaceInStrings(u"%DATA%"_s, data());
        const QByteArray songsBefore = bytesOf(QDir(data()).filePath(u"songs.hive"_s));

        const CliRun run = cli(data(), args);

        QCOMPARE(run.code, 2);
        // Exactly one newline on standard error means one line of reason, and nothing may have
        // touched songs.hive.
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(bytesOf(QDir(data()).filePath(u"songs.hive"_s)), songsBefore);
    }

    // Built by hand because runCli always gives the command a buffer to write to; here standard
    // output refuses every write, and that must raise an error with exit status 2.
    void anUnwritableStandardOutputIsAnError()
    {
        CliApp app;
        app.addCommand(BackupCommand::command());
        QBuffer in, err;
        in.open(QIODevice::ReadOnly);
        err.open(QIODevice::WriteOnly);
        RefusingDevice out;
        const int code = app.run({u"--data-dir"_s, data(), u"backup"_s, backup()}, in, out, err);
        // No runCli here, so the override set by --data-dir is cleared by hand; cleanup closes the
        // store.
        DatabaseManager::setDataFolderOverride({});
        QCOMPARE(code, 2);
        QVERIFY(err.data().contains("standard output"));
    }

    // A helper process holds the songs box open. The test waits for its "open" line before running
    // anything, and closing the helper's input is what lets it finish at the end.
    void bothRefuseWhatARunningTunevaultHolds()
    {
        QCOMPARE(cli(data(), {u"backup"_s, backup()}).code, 0);
        QProcess holder;
        holder.start(QStringLiteral(BOX_LOCK_HOLDER), {data(), u"songs"_s});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("open"));

        // A backup without the songs is no backup: nothing is written, and
        // an earlier backup in that folder stays whole.
        const CliRun saved = cli(data(), {u"backup"_s, backup()});
        // With songs held, the backup exits 1 and reports tags as not backed up: a partial backup
        // is not written at all.
        QCOMPARE(saved.code, 1);
        QVERIFY2(saved.outLines().contains(u"tags.hive: refused: "_s
                                           + DatabaseBackup::notBackedUpProblem()),
                 qPrintable(saved.outLines().join(u'|')));
        // The earlier backup in that folder still has its songs box.
        QVERIFY(QFile::exists(QDir(backup()).filePath(u"songs.hive"_s)));
        QVERIFY(!QFile::exists(dir->filePath(u"second"_s)));
        // A backup into a new folder while songs are held must not even create the folder.
        QCOMPARE(cli(data(), {u"backup"_s, dir->filePath(u"second"_s)}).code, 1);
        QVERIFY(!QFile::exists(dir->filePath(u"second"_s)));

        const QByteArray tagsBefore = bytesOf(QDir(data()).filePath(u"tags.hive"_s));
        const CliRun restored = cli(data(), {u"restore"_s, backup()});
        // Restore treats a held folder as an error, with exit status 2 and a hint about a running
        // instance, and the tags box keeps its bytes.
        QCOMPARE(restored.code, 2);
        QVERIFY2(restored.err.contains(u"is Tunevault already running"_s),
                 qPrintable(restored.err));
        QCOMPARE(bytesOf(QDir(data()).filePath(u"tags.hive"_s)), tagsBefore);

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestBackupCommands)
#include "tst_backup_commands.moc"
