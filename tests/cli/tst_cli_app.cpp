/*
 * Tests CliApp, the front end of the command line, against in-memory streams. It covers the
 * top-level options --help, -h, --version and --data-dir, choosing a registered command by name,
 * and handing that command the data folder and the arguments after its name. It also checks that
 * every failure becomes exactly one line on standard error. runCli connects three QBuffers over
 * byte arrays to CliApp::run and decodes the outputs as UTF-8. recordingCommand builds a Command
 * whose callback records what it was given into a Seen, so each test can tell whether the command
 * ran and with what.
 */
#include "CliApp.h"
#include "app_info/AppInfo.h"

#include <QBuffer>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// One run of the program against in-memory streams.
struct Run
{
    // Starts at -1 so that a run that never set it does not look like a success.
    int exitCode = -1;
    QString out;
    QString err;

    // Blank lines are dropped, so a trailing newline does not add an empty line.
    QStringList errLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
};

// Standard input is an empty buffer; output and error are written into byte arrays that are
// decoded after the run returns.
Run runCli(const CliApp &cli, const QStringList &args)
{
    QByteArray inBytes;
    QByteArray outBytes;
    QByteArray errBytes;
    QBuffer in(&inBytes);
    QBuffer out(&outBytes);
    QBuffer err(&errBytes);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);

    Run run;
    run.exitCode = cli.run(args, in, out, err);
    run.out = QString::fromUtf8(outBytes);
    run.err = QString::fromUtf8(errBytes);
    return run;
}

// What a command saw of its invocation.
struct Seen
{
    // Counts calls, so a test can prove that a command did not run at all.
    int runs = 0;
    QString dataDir;
    QStringList args;
};

CliApp::Command recordingCommand(const QString &name, Seen &seen)
{
    CliApp::Command command;
    command.name = name;
    command.synopsis = name + u" [--out FILE] [ID ...]"_s;
    command.summary = u"write songs out"_s;
    command.help = u"Writes the named songs, or all of them."_s;
    // seen is captured by reference, so it must outlive every run of this command, as the locals
    // in each test do.
    command.run = [&seen](CliApp::Context &context) {
        ++seen.runs;
        seen.dataDir = context.dataDir;
        seen.args = context.args;
        context.out.write("done\n");
        return CliApp::kExitOk;
    };
    return command;
}

} // namespace

class TestCliApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpPrintsUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{u"--help"_s};
        QTest::newRow("-h") << QStringList{u"-h"_s};
        // --help is still honoured after --data-dir and its value.
        QTest::newRow("after --data-dir") << QStringList{u"--data-dir"_s, u"/x"_s, u"--help"_s};
    }

    void helpPrintsUsage()
    {
        QFETCH(QStringList, args);
        CliApp cli;

        const Run run = runCli(cli, args);

        QCOMPARE(run.exitCode, CliApp::kExitOk);
        QVERIFY2(run.out.startsWith(u"Usage: tunevault-cli"_s), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    void versionPrintsNameAndVersion()
    {
        CliApp cli;

        const Run run = runCli(cli, {u"--version"_s});

        QCOMPARE(run.exitCode, CliApp::kExitOk);
        QCOMPARE(run.out, u"tunevault-cli "_s + AppInfo::version() + u'\n');
        // A non-empty version ensures the line above did not just match "tunevault-cli " followed
        // by nothing.
        QVERIFY(!AppInfo::version().isEmpty());
        QCOMPARE(run.err, QString());
    }

    // Scripts read the first line of standard error as the reason; there
    // must be exactly one, and nothing on standard output.
    void errorsExitWithOneLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mentions");

        QTest::newRow("no command") << QStringList() << u"no command"_s;
        QTest::newRow("only --data-dir")
            << QStringList{u"--data-dir"_s, u"/x"_s} << u"no command"_s;
        QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << u"--frobnicate"_s;
        QTest::newRow("unknown short option") << QStringList{u"-x"_s} << u"-x"_s;
        QTest::newRow("unknown command") << QStringList{u"launch"_s} << u"launch"_s;
        QTest::newRow("--data-dir without value")
            << QStringList{u"--data-dir"_s} << u"--data-dir"_s;
        // An empty name must not fall back to the user's own library.
        QTest::newRow("--data-dir \"\"")
            << QStringList{u"--data-dir"_s, QString(), u"export"_s} << u"empty name"_s;
        QTest::newRow("--data-dir=")
            << QStringList{u"--data-dir="_s, u"export"_s} << u"empty name"_s;
        // The unknown command is reported even though --help follows it, because options after a
        // command name belong to that command.
        QTest::newRow("option after unknown command")
            << QStringList{u"launch"_s, u"--help"_s} << u"launch"_s;
    }

    void errorsExitWithOneLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mentions);
        CliApp cli;
        Seen seen;
        cli.addCommand(recordingCommand(u"export"_s, seen));

        const Run run = runCli(cli, args);

        QCOMPARE(run.exitCode, CliApp::kExitError);
        QCOMPARE(run.errLines().size(), 1);
        QVERIFY(run.err.endsWith(u'\n'));
        QVERIFY2(run.err.startsWith(u"tunevault-cli: "_s), qPrintable(run.err));
        QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // No error case may reach the command.
        QCOMPARE(seen.runs, 0);
    }

    void commandGetsDataDirAndArgs_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QStringList>("commandArgs");

        // Without --data-dir the command sees an empty dataDir.
        QTest::newRow("no options") << QStringList{u"export"_s} << QString() << QStringList();
        QTest::newRow("--data-dir DIR")
            << QStringList{u"--data-dir"_s, u"/srv/songs"_s, u"export"_s, u"a"_s, u"b"_s}
            << u"/srv/songs"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("--data-dir=DIR")
            << QStringList{u"--data-dir=/srv/songs"_s, u"export"_s, u"a"_s} << u"/srv/songs"_s
            << QStringList{u"a"_s};
        // Only the first = splits the option, so spaces and later = signs stay in the folder name.
        QTest::newRow("folder with spaces and =")
            << QStringList{u"--data-dir=/srv/my songs=old"_s, u"export"_s} << u"/srv/my songs=old"_s
            << QStringList();
        // When --data-dir is given more than once, the last one wins, in either spelling.
        QTest::newRow("last --data-dir wins")
            << QStringList{u"--data-dir"_s, u"/a"_s, u"--data-dir=/b"_s, u"export"_s} << u"/b"_s
            << QStringList();
        // Options after the command are the command's own.
        QTest::newRow("command options passed through")
            << QStringList{u"export"_s, u"--out"_s, u"f.json"_s, u"--data-dir"_s, u"/c"_s}
            << QString() << QStringList{u"--out"_s, u"f.json"_s, u"--data-dir"_s, u"/c"_s};
    }

    void commandGetsDataDirAndArgs()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, dataDir);
        QFETCH(QStringList, commandArgs);
        CliApp cli;
        Seen seen;
        cli.addCommand(recordingCommand(u"export"_s, seen));

        const Run run = runCli(cli, args);

        QCOMPARE(run.exitCode, CliApp::kExitOk);
        QCOMPARE(seen.runs, 1);
        QCOMPARE(seen.dataDir, dataDir);
        QCOMPARE(seen.args, commandArgs);
        QCOMPARE(run.out, u"done\n"_s);
        QCOMPARE(run.err, QString());
    }

    void commandChosenByName()
    {
        CliApp cli;
        Seen exportSeen;
        Seen importSeen;
        cli.addCommand(recordingCommand(u"export"_s, exportSeen));
        cli.addCommand(recordingCommand(u"import"_s, importSeen));

        QCOMPARE(runCli(cli, {u"import"_s, u"x"_s}).exitCode, CliApp::kExitOk);

        QCOMPARE(exportSeen.runs, 0);
        QCOMPARE(importSeen.runs, 1);
    }

    void commandExitCodeIsPassedOn()
    {
        CliApp cli;
        CliApp::Command check;
        check.name = u"check"_s;
        // The command's own return value becomes the exit status unchanged.
        check.run = [](CliApp::Context &) { return 1; };
        cli.addCommand(check);

        QCOMPARE(runCli(cli, {u"check"_s}).exitCode, 1);
    }

    void commandHelpDoesNotRunIt_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{u"export"_s, u"--help"_s};
        // -h anywhere among the command's arguments shows that command's help instead of running
        // it.
        QTest::newRow("-h among args") << QStringList{u"export"_s, u"a"_s, u"-h"_s};
    }

    void commandHelpDoesNotRunIt()
    {
        QFETCH(QStringList, args);
        CliApp cli;
        Seen seen;
        cli.addCommand(recordingCommand(u"export"_s, seen));

        const Run run = runCli(cli, args);

        QCOMPARE(run.exitCode, CliApp::kExitOk);
        QCOMPARE(seen.runs, 0);
        QVERIFY2(run.out.startsWith(u"Usage: tunevault-cli"_s), qPrintable(run.out));
        QVERIFY2(run.out.contains(u"export [--out FILE] [ID ...]"_s), qPrintable(run.out));
        QVERIFY2(run.out.contains(u"Writes the named songs, or all of them."_s),
                 qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    void failingCommandReportsOneLine_data()
    {
        QTest::addColumn<int>("thrown"); // 0: std::runtime_error, 1: something else
        QTest::addColumn<QString>("mentions");

        // The runtime_error message has two lines, yet only one line may reach standard error.
        QTest::newRow("runtime_error with two lines") << 0 << u"boom"_s;
        // The thrown int carries no message, so mentions is empty; contains of an empty string
        // always holds, and this row only checks the line count and the prefix.
        QTest::newRow("not a std::exception") << 1 << QString();
    }

    void failingCommandReportsOneLine()
    {
        QFETCH(int, thrown);
        QFETCH(QString, mentions);
        CliApp cli;
        CliApp::Command broken;
        broken.name = u"broken"_s;
        broken.run = [thrown](CliApp::Context &) -> int {
            if (thrown == 0)
                throw std::runtime_error("boom\nsecond");
            throw 42;
        };
        cli.addCommand(broken);

        const Run run = runCli(cli, {u"broken"_s});

        QCOMPARE(run.exitCode, CliApp::kExitError);
        QCOMPARE(run.errLines().size(), 1);
        QVERIFY2(run.err.startsWith(u"tunevault-cli: "_s), qPrintable(run.err));
        QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
    }

    void usageListsCommands()
    {
        CliApp cli;
        Seen seen;
        cli.addCommand(recordingCommand(u"export"_s, seen));
        CliApp::Command longer;
        longer.name = u"list-playlists"_s;
        longer.summary = u"show every playlist"_s;
        // This command sets no synopsis or help, only a name and a summary.
        longer.run = [](CliApp::Context &) { return 0; };
        cli.addCommand(longer);

        const QString usage = runCli(cli, {u"--help"_s}).out;

        QVERIFY2(usage.contains(u"Commands:"_s), qPrintable(usage));
        const QStringList lines = usage.split(u'\n');
        // Finds the first line whose trimmed text starts with the name followed by a space, or
        // returns an empty string.
        const auto lineFor = [&lines](const QString &name) {
            for (const QString &line : lines) {
                if (line.trimmed().startsWith(name + u' '))
                    return line;
            }
            return QString();
        };
        const QString exportLine = lineFor(u"export"_s);
        const QString listLine = lineFor(u"list-playlists"_s);
        QVERIFY2(exportLine.contains(u"write songs out"_s), qPrintable(usage));
        QVERIFY2(listLine.contains(u"show every playlist"_s), qPrintable(usage));
        // Summaries start in one column, whatever the length of the names.
        QCOMPARE(exportLine.indexOf(u"write songs out"_s),
                 listLine.indexOf(u"show every playlist"_s));
    }

    void usageWithoutCommandsSaysSo()
    {
        CliApp cli;
        const QString usage = runCli(cli, {u"--help"_s}).out;
        // With no commands registered, the usage has no Commands heading and says there are none.
        QVERIFY2(!usage.contains(u"Commands:"_s), qPrintable(usage));
        QVERIFY2(usage.contains(u"No commands"_s), qPrintable(usage));
    }
};

QTEST_GUILESS_MAIN(TestCliApp)
#include "tst_cli_app.moc"
