// tunevault-cli backup and restore killed at every one of their file system
// calls in turn (strace injects SIGKILL at the Nth call of one kind), until
// the command gets through uncut. After each kill, and after what the next
// opening of the folder does, the backup folder or the data folder must be
// wholly old or wholly new: never new songs beside old tags.

#include "data/database/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Files = QMap<QString, QByteArray>;

// The box files of a folder with their bytes.
Files boxesOf(const QString &folder)
{
    Files files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({u"*.hive"_s}, QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        files.insert(name, file.readAll());
    }
    return files;
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

int runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(TUNEVAULT_CLI), args);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString writeSongs(const QString &folder, const QString &title, int count)
{
    QStringList songs;
    for (int i = 0; i < count; ++i)
        songs.append(u"{\"id\":\"%1-%2\",\"title\":\"%1\",\"tags\":[\"%1 tag\"],"
                     "\"versions\":{\"a\":\"[Am]la\"}}"_s.arg(title)
                         .arg(i));
    const QString path = QDir(folder).filePath(title + u".json"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((u"["_s + songs.join(u',') + u"]"_s).toUtf8());
    return path;
}

// The calls that change what is on the disk. A kill at any other call (an
// open, a close, a read) leaves the files as a kill at the next of these
// does, so killing at each of these in turn reaches every state the files
// pass through. Each kind is swept on its own, since strace counts the
// calls of each kind apart.
const QStringList kCalls{u"write"_s,  u"fsync"_s, u"rename"_s, u"renameat2"_s, u"link"_s,
                         u"unlink"_s, u"mkdir"_s, u"rmdir"_s,  u"flock"_s};

} // namespace

class TestKillSweep : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString strace;
    QString oldData, newData, oldBackup, newBackup;

    // Runs `args` killed at the Nth call of `call`, for N = 1, 2, ... until
    // the command finishes uncut; `check` looks at each outcome (true: the
    // command was killed).
    void sweep(const QString &call, const std::function<QStringList()> &prepare,
               const std::function<void(bool killed, int n)> &check)
    {
        for (int n = 1; n < 2000; ++n) {
            const QStringList args = prepare();
            QProcess process;
            process.start(strace, QStringList{u"-f"_s, u"-qq"_s, u"-o"_s, u"/dev/null"_s, u"-e"_s,
                                              u"trace="_s + call, u"-e"_s,
                                              u"inject=%1:signal=KILL:when=%2"_s.arg(call).arg(n),
                                              QStringLiteral(TUNEVAULT_CLI)}
                                      + args);
            QVERIFY(process.waitForFinished(60000));
            // strace dies of the signal that killed the command.
            const bool killed =
                process.exitStatus() == QProcess::CrashExit || process.exitCode() == 128 + 9;
            if (!killed)
                QVERIFY2(process.exitCode() == 0,
                         qPrintable(u"%1 #%2: exit %3: %4"_s.arg(call)
                                        .arg(n)
                                        .arg(process.exitCode())
                                        .arg(QString::fromUtf8(process.readAllStandardError()))));
            check(killed, n);
            if (QTest::currentTestFailed())
                return;
            if (!killed) {
                qInfo("%s: killed at each of %d calls", qPrintable(call), n - 1);
                return;
            }
        }
        QFAIL("the command never finished");
    }

private Q_SLOTS:
    void initTestCase()
    {
        strace = QStandardPaths::findExecutable(u"strace"_s);
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        QProcess probe;
        probe.start(strace, {u"-o"_s, u"/dev/null"_s, u"true"_s});
        probe.waitForFinished();
        if (probe.exitCode() != 0)
            QSKIP("strace cannot trace here (ptrace not allowed)");

        // Two libraries, each with songs and tags: the old one the folder
        // holds, the new one the backup brings.
        oldData = dir.filePath(u"old-data"_s);
        newData = dir.filePath(u"new-data"_s);
        oldBackup = dir.filePath(u"old-backup"_s);
        newBackup = dir.filePath(u"new-backup"_s);
        QCOMPARE(
            runCli({u"--data-dir"_s, oldData, u"import"_s, writeSongs(dir.path(), u"old"_s, 3)}),
            0);
        QCOMPARE(
            runCli({u"--data-dir"_s, newData, u"import"_s, writeSongs(dir.path(), u"new"_s, 5)}),
            0);
        QCOMPARE(runCli({u"--data-dir"_s, oldData, u"backup"_s, oldBackup}), 0);
        QCOMPARE(runCli({u"--data-dir"_s, newData, u"backup"_s, newBackup}), 0);
        QCOMPARE(boxesOf(oldBackup).keys(), (QStringList{u"songs.hive"_s, u"tags.hive"_s}));
        QVERIFY(boxesOf(oldBackup) != boxesOf(newBackup));
    }

    void killedRestoreLeavesTheOldLibraryOrTheNew_data()
    {
        QTest::addColumn<QString>("call");
        for (const QString &call : kCalls)
            QTest::newRow(qPrintable(call)) << call;
    }

    void killedRestoreLeavesTheOldLibraryOrTheNew()
    {
        QFETCH(QString, call);
        const Files before = boxesOf(oldData);
        const Files after = boxesOf(newBackup);
        const QString data = dir.filePath(u"trial-data"_s);
        sweep(
            call,
            [&] {
                QDir(data).removeRecursively();
                copyFolder(oldData, data);
                return QStringList{u"--data-dir"_s, data, u"restore"_s, newBackup};
            },
            [&](bool killed, int n) {
                // What every opening of the folder does first.
                DatabaseBackup::finishInterruptedRestore(data);
                const Files now = boxesOf(data);
                QVERIFY2(
                    now == before || now == after,
                    qPrintable(u"killed at %1 #%2: a mix of old and new boxes"_s.arg(call).arg(n)));
                if (!killed)
                    QVERIFY(now == after);
                QCOMPARE(QDir(data).entryList({u".*"_s}, QDir::Files | QDir::Hidden),
                         QStringList());
            });
    }

    void killedBackupLeavesTheOldBackupOrTheNew_data()
    {
        QTest::addColumn<QString>("call");
        for (const QString &call : kCalls)
            QTest::newRow(qPrintable(call)) << call;
    }

    void killedBackupLeavesTheOldBackupOrTheNew()
    {
        QFETCH(QString, call);
        const Files before = boxesOf(oldBackup);
        const Files after = boxesOf(newData);
        const QString target = dir.filePath(u"trial-backup"_s);
        sweep(
            call,
            [&] {
                QDir(target).removeRecursively();
                QDir(dir.filePath(u".trial-backup.incoming"_s)).removeRecursively();
                copyFolder(oldBackup, target);
                return QStringList{u"--data-dir"_s, newData, u"backup"_s, target};
            },
            [&](bool killed, int n) {
                const Files now = boxesOf(target);
                QVERIFY2(now == before || now == after,
                         qPrintable(
                             u"killed at %1 #%2: the backup folder holds %3"_s.arg(call).arg(n).arg(
                                 now.keys().join(u", "_s))));
                if (!killed)
                    QVERIFY(now == after);
            });
    }
};

QTEST_GUILESS_MAIN(TestKillSweep)
#include "tst_kill_sweep.moc"
