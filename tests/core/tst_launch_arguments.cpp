// The application's command line: which files a start offers for import
// (absolute, once each, in order), and the options that end the start.

#include "app_info/LaunchArguments.h"

#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Each parse row resolves relative names against /home/me/work, the working folder passed to
// parse.
class TestLaunchArguments : public QObject
{
    Q_OBJECT

    using Action = LaunchArguments::Action;

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");

        // Actions are kept as int in the data columns and compared as int.
        const int run = int(Action::Run);
        QTest::newRow("nothing") << QStringList() << run << QStringList();
        QTest::newRow("absolute kept")
            << QStringList{u"/songs/a.cho"_s} << run << QStringList{u"/songs/a.cho"_s};
        // The running window that may receive them works elsewhere.
        QTest::newRow("relative from the working folder")
            << QStringList{u"a.cho"_s, u"../b.json"_s} << run
            << QStringList{u"/home/me/work/a.cho"_s, u"/home/me/b.json"_s};
        // The first two names clean to the same /songs/a.cho, which is listed once, in its first
        // place; the relative a.cho resolves elsewhere, so it is kept as a second file.
        QTest::newRow("cleaned and once each")
            << QStringList{u"/songs/./a.cho"_s, u"/songs/x/../a.cho"_s, u"a.cho"_s} << run
            << QStringList{u"/songs/a.cho"_s, u"/home/me/work/a.cho"_s};
        // Percent-encoded, as a desktop sends it.
        const QString localUrl =
            QString::fromLatin1(QUrl::fromLocalFile(u"/songs/שיר.cho"_s).toEncoded());
        // Confirms that the argument really arrives percent-encoded, so the row tests decoding
        // rather than a plain path.
        QVERIFY(localUrl.contains(u"%D7%A9"_s));
        QTest::newRow("file URL from a desktop")
            << QStringList{localUrl} << run << QStringList{u"/songs/שיר.cho"_s};
        QUrl remote;
        remote.setScheme(u"file"_s);
        remote.setHost(u"host.example"_s);
        remote.setPath(u"/x.cho"_s);
        // A file URL with a host is not taken as a local file and is dropped, while the plain path
        // beside it is kept.
        QTest::newRow("remote URL is no file") << QStringList{remote.toString(), u"/songs/a.cho"_s}
                                               << run << QStringList{u"/songs/a.cho"_s};
        QTest::newRow("empty argument skipped") << QStringList{u""_s} << run << QStringList();
        // After --, arguments that look like options are taken as file names and resolved like any
        // relative name.
        QTest::newRow("a file named like an option after --")
            << QStringList{u"--"_s, u"--version"_s, u"-x"_s} << run
            << QStringList{u"/home/me/work/--version"_s, u"/home/me/work/-x"_s};
        QTest::newRow("a lone dash is a name")
            << QStringList{u"-"_s} << run << QStringList{u"/home/me/work/-"_s};
        QTest::newRow("--version")
            << QStringList{u"--version"_s} << int(Action::ShowVersion) << QStringList();
        // An information option ends the start even after a file, so the files list is not checked
        // for it.
        QTest::newRow("-v after a file")
            << QStringList{u"a.cho"_s, u"-v"_s} << int(Action::ShowVersion) << QStringList();
        QTest::newRow("--help") << QStringList{u"--help"_s} << int(Action::ShowHelp)
                                << QStringList();
        QTest::newRow("-h") << QStringList{u"-h"_s} << int(Action::ShowHelp) << QStringList();
        QTest::newRow("unknown option")
            << QStringList{u"a.cho"_s, u"--frobnicate"_s} << int(Action::Fail) << QStringList();
    }

    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QStringList, files);

        const LaunchArguments parsed = LaunchArguments::parse(args, u"/home/me/work"_s);

        QCOMPARE(int(parsed.action), action);
        // Files are compared only for Run, the one action whose list matters.
        if (parsed.action == Action::Run)
            QCOMPARE(parsed.files, files);
        // An error text is present exactly when the action is Fail.
        QCOMPARE(parsed.error.isEmpty(), parsed.action != Action::Fail);
    }

    void unknownOptionIsNamed()
    {
        const LaunchArguments parsed = LaunchArguments::parse({u"--frobnicate"_s}, u"/home/me"_s);
        // QVERIFY2 prints the actual error text when it lacks the option's name.
        QVERIFY2(parsed.error.contains(u"--frobnicate"_s), qPrintable(parsed.error));
    }

    // Read from the raw command line, Qt's own options still in it.
    void informationAsked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");

        QTest::newRow("none") << QStringList{u"a.cho"_s} << int(Action::Run);
        QTest::newRow("beside Qt's options")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s}
            << int(Action::ShowVersion);
        // When both -h and --version are given, the one earlier on the line decides.
        QTest::newRow("first asked wins")
            << QStringList{u"-h"_s, u"--version"_s} << int(Action::ShowHelp);
        // -- ends option reading here too, so --help after it asks for nothing.
        QTest::newRow("after -- it is a file")
            << QStringList{u"--"_s, u"--help"_s} << int(Action::Run);
    }

    void informationAsked()
    {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QCOMPARE(int(LaunchArguments::informationAsked(args)), action);
    }
};

QTEST_GUILESS_MAIN(TestLaunchArguments)
#include "tst_launch_arguments.moc"
