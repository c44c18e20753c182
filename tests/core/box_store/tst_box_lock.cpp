// One process per box: a second one is refused with a message naming the
// box, and a lock file left by a crash does not count.

#include "BoxTestSupport.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestBoxLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondProcessIsRefused()
    {
        QTemporaryDir dir;
        QProcess holder;
        holder.start(QStringLiteral(BOX_LOCK_HOLDER), {dir.path(), u"songs"_s});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("open"));

        BoxStore store;
        store.init(dir.path());
        try {
            store.openBox(u"songs"_s);
            QFAIL("opened a box another process holds");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"\"songs\""_s), qPrintable(e.message()));
            QVERIFY(e.message().contains(u"locked by another process"_s));
        }
        QVERIFY(!store.isBoxOpen(u"songs"_s));
        // Another box of the same folder is not affected.
        QVERIFY(store.openBox(u"tags"_s));

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(store.openBox(u"songs"_s));
    }

    void ourOpenBoxRefusesAnotherProcess()
    {
        QTemporaryDir dir;
        BoxStore store;
        store.init(dir.path());
        store.openBox(u"songs"_s);
        QProcess other;
        other.start(QStringLiteral(BOX_LOCK_HOLDER), {dir.path(), u"songs"_s});
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 3);
        QVERIFY(other.readAll().contains("songs"));
    }

    void lockFileLeftByACrashDoesNotBlock()
    {
        QTemporaryDir dir;
        QFile stale(dir.filePath(u"songs.lock"_s));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        BoxStore store;
        store.init(dir.path());
        QVERIFY(store.openBox(u"songs"_s));
    }
};

QTEST_GUILESS_MAIN(TestBoxLock)
#include "tst_box_lock.moc"
