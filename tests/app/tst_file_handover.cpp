// A second start handing its files to the running window: both ends of the
// local socket in one process (the starting side on a thread of its own,
// since it waits), what passes and what is dropped, and what the server
// survives.

#include "window/FileHandover.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

class TestFileHandover : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int serial = 0;

    // A fresh name for each test's server, in the test's own folder.
    QString nextServerName()
    {
#ifdef Q_OS_UNIX
        return dir.filePath(u"h%1.socket"_s.arg(++serial));
#else
        return u"tunevault-test-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(++serial);
#endif
    }

    QString writeFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("{title: x}\n");
        return path;
    }

    // handOver() from another thread, while this one serves; its answer.
    static bool handOverFromThread(const QString &name, const QStringList &files, int timeoutMs)
    {
        std::atomic<int> result{-1};
        std::unique_ptr<QThread> thread(QThread::create(
            [&] { result = FileHandover::handOver(name, files, timeoutMs) ? 1 : 0; }));
        thread->start();
        // The server's side needs this thread's event loop meanwhile.
        if (!QTest::qWaitFor([&] { return result != -1; }, timeoutMs + 5000))
            qWarning("the hand-over never returned");
        thread->wait();
        return result == 1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
    }

    void filesReachTheRunningWindow()
    {
        FileHandover server(nextServerName());
        QVERIFY(server.listen());
        QSignalSpy received(&server, &FileHandover::filesHandedOver);
        const QStringList files{writeFile(u"a.cho"_s), writeFile(u"שיר ב.json"_s)};

        QVERIFY(handOverFromThread(server.serverName(), files, 3000));

        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), files);
    }

    // A start with no files only asks for the window.
    void noFilesStillReachesTheWindow()
    {
        FileHandover server(nextServerName());
        QVERIFY(server.listen());
        QSignalSpy received(&server, &FileHandover::filesHandedOver);

        QVERIFY(handOverFromThread(server.serverName(), {}, 3000));

        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList());
    }

    void nothingListeningIsNoHandOver()
    {
        QVERIFY(!FileHandover::handOver(nextServerName(), {writeFile(u"c.cho"_s)}, 500));
    }

    // Whatever the sender says, only absolute paths of existing regular
    // files are passed on.
    void onlyExistingRegularFilesPass()
    {
        const QString good = writeFile(u"good.cho"_s);
        QDir(dir.path()).mkdir(u"folder"_s);
        QStringList offered{good,
                            u"relative.cho"_s,
                            u""_s,
                            dir.filePath(u"missing.cho"_s),
                            dir.filePath(u"folder"_s),
                            good};
#ifdef Q_OS_UNIX
        const QString fifo = dir.filePath(u"pipe.cho"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        offered.append(fifo);
        const QString link = dir.filePath(u"link.cho"_s);
        QVERIFY(QFile::link(good, link));
        offered.append(link);
#endif
        // Each dropped one is logged, with why.
        QTest::ignoreMessage(QtWarningMsg, "ignored, not an absolute path: relative.cho");
        QTest::ignoreMessage(QtWarningMsg, "ignored, not an absolute path: ");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(u"ignored, no such file: "_s + offered.at(3)));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(u"ignored, not a regular file: "_s + offered.at(4)));
#ifdef Q_OS_UNIX
        QTest::ignoreMessage(QtWarningMsg, qPrintable(u"ignored, not a regular file: "_s + fifo));
#endif
        QStringList expected{good};
#ifdef Q_OS_UNIX
        // A link to a regular file is one; the pipe is not.
        expected.append(link);
#endif
        QCOMPARE(FileHandover::acceptedFiles(offered), expected);
    }

    // Raw bytes on the socket: a request in pieces is still one; anything
    // else is closed without a word, and the server goes on serving.
    void requestsInPiecesAndGarbage_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<bool>("accepted");

        // A file that exists: the test program itself.
        const QString path = QCoreApplication::applicationFilePath();
        const QByteArray whole = FileHandover::encodeRequest({path});
        QTest::newRow("whole") << QList<QByteArray>{whole} << true;
        QTest::newRow("in two pieces") << QList<QByteArray>{whole.left(6), whole.mid(6)} << true;
        QTest::newRow("not a hand-over")
            << QList<QByteArray>{QByteArray("GET / HTTP/1.0\r\n\r\n")} << false;
        QByteArray wrongMagic = whole;
        wrongMagic[0] = 'X';
        QTest::newRow("wrong mark") << QList<QByteArray>{wrongMagic} << false;
        // Four thousand million paths: refused before anything is sized.
        QByteArray hugeCount = FileHandover::encodeRequest({});
        hugeCount.replace(4, 4, QByteArray(4, '\xff'));
        QTest::newRow("count too large") << QList<QByteArray>{hugeCount} << false;
        QTest::newRow("bytes after the request")
            << QList<QByteArray>{whole + QByteArray("x")} << false;
    }

    void requestsInPiecesAndGarbage()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(bool, accepted);

        FileHandover server(nextServerName());
        QVERIFY(server.listen());
        QSignalSpy received(&server, &FileHandover::filesHandedOver);
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg, "not a hand-over; closed");

        QLocalSocket client;
        client.connectToServer(server.serverName());
        QVERIFY(client.waitForConnected(2000));
        for (const QByteArray &piece : writes) {
            client.write(piece);
            client.flush();
            QTest::qWait(20);
        }

        QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.count(), accepted ? 1 : 0);
        QCOMPARE(client.readAll(), accepted ? QByteArray("k") : QByteArray());

        // Still serving.
        QVERIFY(handOverFromThread(server.serverName(), {}, 3000));
        QTRY_COMPARE(received.count(), accepted ? 2 : 1);
    }

    // A socket file left by a program that crashed is replaced; the data
    // folder's lock, held by the caller, says nobody uses it.
    void leftoverSocketIsReplaced()
    {
        const QString name = nextServerName();
#ifdef Q_OS_UNIX
        QFile leftover(name);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
#endif
        FileHandover server(name);
        QVERIFY(server.listen());
        QSignalSpy received(&server, &FileHandover::filesHandedOver);
        QVERIFY(handOverFromThread(name, {}, 3000));
        QTRY_COMPARE(received.count(), 1);
    }

    // One user's one data folder is one window: another folder (or user)
    // is another name, the same folder however written the same name.
    void serverNameFollowsTheDataFolder()
    {
        const QString name = FileHandover::serverNameFor(u"/home/me/.local/share/Tunevault/d"_s);
        QCOMPARE(FileHandover::serverNameFor(u"/home/me/.local/share/Tunevault/./d/"_s), name);
        QVERIFY(FileHandover::serverNameFor(u"/home/me/other"_s) != name);
#ifdef Q_OS_UNIX
        // In the user's own runtime folder, never a shared one.
        QVERIFY2(name.startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                 + u'/'),
                 qPrintable(name));
#endif
    }
};

QTEST_GUILESS_MAIN(TestFileHandover)
#include "tst_file_handover.moc"
