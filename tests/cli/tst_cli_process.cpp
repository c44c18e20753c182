// The real tunevault-cli in a child process, for what only a process shows:
// standard streams that cannot be written or read, the file-size limit, a
// full disk. Each case names the outcome a script relies on: the exit
// status and the one line on standard error.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Outcome
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out;
    QString err;
};

enum class Stream { Piped, Closed, DevFull, Folder };

struct Child
{
    QStringList args;
    Stream in = Stream::Piped;
    Stream out = Stream::Piped;
    QByteArray input;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

Outcome runCli(const Child &child, const QString &folder)
{
    QProcess process;
    if (child.in == Stream::Folder)
        process.setStandardInputFile(folder);
    if (child.out == Stream::DevFull)
        process.setStandardOutputFile(u"/dev/full"_s);
    const rlim_t limit = child.fileSizeLimit;
    const bool closeIn = child.in == Stream::Closed;
    const bool closeOut = child.out == Stream::Closed;
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([=] {
        if (closeIn)
            ::close(0);
        if (closeOut)
            ::close(1);
        if (limit != RLIM_INFINITY) {
            // The default action of SIGXFSZ ends the process; the program
            // must take care of it itself, whatever its parent left set.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit tight{limit, limit};
            setrlimit(RLIMIT_FSIZE, &tight);
        }
    });
    process.start(QStringLiteral(TUNEVAULT_CLI), child.args);
    if (!process.waitForStarted(10000))
        return {};
    if (child.in == Stream::Piped) {
        process.write(child.input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), process.exitStatus(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs `script` under sh in a user and mount namespace of its own, where it
// can mount a small tmpfs: a full disk without root on the host. "$1"... are
// `args`; the script exits 77 when it cannot mount. Empty when this machine
// offers no such namespace or mount, and the test is then skipped; a run
// that does not end is killed and reads as a crash.
std::optional<Outcome> runInOwnMountNamespace(const QString &script, const QStringList &args)
{
    QProcess shell;
    shell.start(u"unshare"_s, QStringList{u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s} + args);
    if (!shell.waitForStarted(10000))
        return std::nullopt;
    // A hang is a failure of the command, not a machine without the means.
    if (!shell.waitForFinished(60000)) {
        shell.kill();
        shell.waitForFinished();
        return Outcome{};
    }
    const QByteArray err = shell.readAllStandardError();
    if (shell.exitCode() == 77 || err.startsWith("unshare:"))
        return std::nullopt;
    return Outcome{shell.exitCode(), shell.exitStatus(), shell.readAllStandardOutput(),
                   QString::fromUtf8(err)};
}

} // namespace

class TestCliProcess : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

private Q_SLOTS:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    // Output that never arrived, or input that was never there, is an error:
    // exit 2 with the reason, never 0 with an empty or cut-off result.
    void unusableStandardStreamsFail_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::addColumn<QString>("reason");

        const QString data = u"--data-dir=DATA"_s; // the test's own folder
        const QString full = u"No space left on device"_s;
        QTest::newRow("export > /dev/full")
            << QStringList{data, u"export"_s} << int(Stream::Piped) << int(Stream::DevFull) << full;
        QTest::newRow("check > /dev/full")
            << QStringList{data, u"check"_s} << int(Stream::Piped) << int(Stream::DevFull) << full;
        QTest::newRow("transpose > /dev/full")
            << QStringList{u"transpose"_s, u"1"_s} << int(Stream::Piped) << int(Stream::DevFull)
            << full;
        QTest::newRow("--help > /dev/full")
            << QStringList{u"--help"_s} << int(Stream::Piped) << int(Stream::DevFull) << full;
        QTest::newRow("export >&-") << QStringList{data, u"export"_s} << int(Stream::Piped)
                                    << int(Stream::Closed) << u"closed"_s;
        QTest::newRow("transpose < folder")
            << QStringList{u"transpose"_s, u"1"_s} << int(Stream::Folder) << int(Stream::Piped)
            << u"Is a directory"_s;
        QTest::newRow("transpose <&-") << QStringList{u"transpose"_s, u"1"_s} << int(Stream::Closed)
                                       << int(Stream::Piped) << u"standard input is closed"_s;
    }

    void unusableStandardStreamsFail()
    {
        QFETCH(QStringList, args);
        QFETCH(int, in);
        QFETCH(int, out);
        QFETCH(QString, reason);

        Child child;
        child.args = args.replaceInStrings(u"=DATA"_s, u"="_s + dir->path());
        child.in = Stream(in);
        child.out = Stream(out);
        child.input = "[Am]la\n";
        const Outcome run = runCli(child, dir->path());

        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    }

    // Refused with the bound named, before the whole file is in memory:
    // /dev/zero once grew the process to 23 GB.
    void importRefusesAFileAboveTheBound_data()
    {
        QTest::addColumn<QString>("file"); // empty: a sparse file just over the bound
        QTest::newRow("endless device") << u"/dev/zero"_s;
        QTest::newRow("regular file over 256 MiB") << QString();
    }

    void importRefusesAFileAboveTheBound()
    {
        QFETCH(QString, file);
        if (file.isEmpty()) {
            file = dir->filePath(u"huge.json"_s);
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(256) * 1024 * 1024 + 1));
        }
        Child child;
        child.args = QStringList{u"--data-dir"_s, dir->filePath(u"data"_s), u"import"_s, file};
        const Outcome run = runCli(child, dir->path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"256 MiB"_s), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }

    // A write the system refuses stops the import with exit 2, and the
    // count it reports is exactly what the data folder then holds. The
    // file-size limit must not kill the process in the middle of a frame.
    void importStopsAtARefusedWrite_data()
    {
        QTest::addColumn<bool>("fullDisk"); // else: the file-size limit
        QTest::newRow("ulimit -f") << false;
        QTest::newRow("full disk") << true;
    }

    void importStopsAtARefusedWrite()
    {
        QFETCH(bool, fullDisk);
        QStringList elements;
        for (int i = 0; i < 300; ++i) {
            elements.append(
                u"{\"id\":\"s%1\",\"title\":\"t\",\"versions\":{\"a\":\"%2\"}}"_s.arg(i).arg(
                    QString(2000, u'x')));
        }
        const QString file = dir->filePath(u"songs.json"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((u"["_s + elements.join(u',') + u"]"_s).toUtf8());
        f.close();
        const QString data = dir->filePath(u"data"_s);
        QVERIFY(QDir().mkpath(data));
        const QString exported = dir->filePath(u"exported.json"_s);

        Outcome run;
        if (fullDisk) {
            // A small tmpfs in a mount namespace of the child's own: nothing
            // of it is seen outside, and it is gone when the child ends. The
            // export afterwards reads what stayed on it.
            const auto outcome =
                runInOwnMountNamespace(u"mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77; "
                                       u"\"$2\" --data-dir \"$1\" import \"$3\"; rc=$?; "
                                       u"\"$2\" --data-dir \"$1\" export > \"$4\"; exit $rc"_s,
                                       {data, QStringLiteral(TUNEVAULT_CLI), file, exported});
            if (!outcome)
                QSKIP("this machine cannot mount a small tmpfs for the test");
            run = *outcome;
        } else {
            Child child;
            child.args = QStringList{u"--data-dir"_s, data, u"import"_s, file};
            child.fileSizeLimit = 64 * 1024;
            run = runCli(child, dir->path());
            Child exporter;
            exporter.args = QStringList{u"--data-dir"_s, data, u"export"_s, u"--out"_s, exported};
            QCOMPARE(runCli(exporter, dir->path()).exitCode, 0);
        }

        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        const QRegularExpression report(
            u"stopped by a failed write after importing (\\d+) songs \\(0 skipped\\)"_s);
        const QRegularExpressionMatch match = report.match(run.err);
        QVERIFY2(match.hasMatch(), qPrintable(run.err));
        const int imported = match.captured(1).toInt();
        QVERIFY2(imported > 0 && imported < 300, qPrintable(run.err));

        QFile back(exported);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(back.readAll()).array().size(), imported);
    }

    // A restore the disk cannot take (a full disk; the file-size limit)
    // fails with the system's reason and exit 2, and the library is as it
    // was: no box replaced by a short or empty file, no working file left.
    // A box small enough to sit in a write buffer once failed only at the
    // flush, which went unchecked: "restored", exit 0, an empty songs box.
    void restoreOntoAFullDiskKeepsTheLibrary_data()
    {
        QTest::addColumn<bool>("fullDisk"); // else: the file-size limit
        QTest::newRow("ulimit -f") << false;
        QTest::newRow("full disk") << true;
    }

    void restoreOntoAFullDiskKeepsTheLibrary()
    {
        QFETCH(bool, fullDisk);
        const auto writeSongs = [&](const QString &name, int count) {
            QStringList elements;
            for (int i = 0; i < count; ++i)
                elements.append(
                    u"{\"id\":\"%1%2\",\"title\":\"%1\",\"versions\":{\"a\":\"%3\"}}"_s.arg(name)
                        .arg(i)
                        .arg(QString(2000, u'x')));
            const QString file = dir->filePath(name + u".json"_s);
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write((u"["_s + elements.join(u',') + u"]"_s).toUtf8());
            return file;
        };
        const QString backupSource = dir->filePath(u"source"_s);
        const QString backup = dir->filePath(u"backup"_s);
        const QString small = writeSongs(u"old"_s, 1);
        for (const QStringList &args :
             {QStringList{u"--data-dir"_s, backupSource, u"import"_s, writeSongs(u"new"_s, 5)},
              QStringList{u"--data-dir"_s, backupSource, u"backup"_s, backup}}) {
            Child child;
            child.args = args;
            QCOMPARE(runCli(child, dir->path()).exitCode, 0);
        }
        const QString data = dir->filePath(u"data"_s);
        QVERIFY(QDir().mkpath(data));
        const QString exported = dir->filePath(u"exported.json"_s);
        const QString listing = dir->filePath(u"listing"_s);

        Outcome run;
        if (fullDisk) {
            const auto outcome = runInOwnMountNamespace(
                u"mount -t tmpfs -o size=128k tmpfs \"$1\" || exit 77; "
                u"\"$2\" --data-dir \"$1\" import \"$3\" >/dev/null || exit 78; "
                u"dd if=/dev/zero of=\"$1/filler\" bs=4k 2>/dev/null; "
                u"\"$2\" --data-dir \"$1\" restore \"$4\"; rc=$?; "
                u"\"$2\" --data-dir \"$1\" export > \"$5\"; ls -a \"$1\" > \"$6\"; exit $rc"_s,
                {data, QStringLiteral(TUNEVAULT_CLI), small, backup, exported, listing});
            if (!outcome)
                QSKIP("this machine cannot mount a small tmpfs for the test");
            run = *outcome;
        } else {
            Child importer;
            importer.args = QStringList{u"--data-dir"_s, data, u"import"_s, small};
            QCOMPARE(runCli(importer, dir->path()).exitCode, 0);
            Child child;
            child.args = QStringList{u"--data-dir"_s, data, u"restore"_s, backup};
            child.fileSizeLimit = 4096;
            run = runCli(child, dir->path());
            Child exporter;
            exporter.args = QStringList{u"--data-dir"_s, data, u"export"_s, u"--out"_s, exported};
            QCOMPARE(runCli(exporter, dir->path()).exitCode, 0);
            QFile out(listing);
            out.open(QIODevice::WriteOnly);
            out.write(QDir(data)
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                          .join(u'\n')
                          .toUtf8());
        }

        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(fullDisk ? u"No space left on device"_s : u"File too large"_s),
                 qPrintable(run.err));
        QVERIFY2(!run.out.contains("restored"), run.out.constData());
        QFile back(exported);
        QVERIFY(back.open(QIODevice::ReadOnly));
        const QJsonArray songs = QJsonDocument::fromJson(back.readAll()).array();
        QCOMPARE(songs.size(), 1);
        QCOMPARE(songs.first().toObject().value(u"title"_s).toString(), u"old"_s);
        QFile names(listing);
        QVERIFY(names.open(QIODevice::ReadOnly));
        const QByteArray entries = names.readAll();
        QVERIFY2(!entries.contains(".incoming") && !entries.contains(".previous")
                     && !entries.contains("journal"),
                 entries.constData());
    }

    // --out names a file. A folder or something that is no file (a device,
    // here a socket, which takes the same path without risking a real
    // device) is refused and left as it was: as root, --out /dev/full once
    // replaced the device with a regular file and said nothing.
    void exportRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("folder") << u"folder"_s << u"is a folder"_s;
        QTest::newRow("socket") << u"socket"_s << u"not a regular file"_s;
    }

    void exportRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QString target = dir->filePath(u"target"_s);
        if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(target));
        } else {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(target);
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
        }
        Child child;
        child.args = {u"--data-dir"_s, dir->filePath(u"data"_s), u"export"_s, u"--out"_s, target};
        const Outcome run = runCli(child, dir->path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        const QFileInfo after(target);
        QVERIFY(kind == u"folder"_s ? after.isDir() : !after.isFile() && after.exists());
    }

    // A named pipe is written into, as other tools do, and stays a pipe.
    void exportWritesIntoANamedPipe()
    {
        const QString fifo = dir->filePath(u"pipe"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess reader;
        reader.start(u"cat"_s, {fifo});
        QVERIFY(reader.waitForStarted());
        Child child;
        child.args = {u"--data-dir"_s, dir->filePath(u"data"_s), u"export"_s, u"--out"_s, fifo};
        const Outcome run = runCli(child, dir->path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(reader.waitForFinished(10000));
        QCOMPARE(reader.readAllStandardOutput(), QByteArray("[]"));
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
};

QTEST_GUILESS_MAIN(TestCliProcess)
#include "tst_cli_process.moc"
