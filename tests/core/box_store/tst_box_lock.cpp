// One process per box: a second one is refused with a message naming the
// box, and a lock file left by a crash does not count.

#include "BoxTestSupport.h"
#include "ScratchMount.h"
#include "data/box_store/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestBoxLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before any thread exists: the scratch mounts below stay private.
    void initTestCase() { ScratchMount::isolate(); }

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

    // The holder lets go while the next opener has the lock file open but
    // not yet locked. Had the holder deleted the file after letting go, the
    // next opener would hold a lock on a file without a name, and a third
    // would lock a new file of the same name: two holders of one box.
    void aLockFileLetGoMidOpeningIsNeverShared()
    {
        QTemporaryDir dir;
        BoxStore first, second, third;
        for (BoxStore *store : {&first, &second, &third})
            store->init(dir.path());
        first.openBox(u"songs"_s);
        bool letGo = false;
        FileLock::setBeforeLockHook([&](const QString &path) {
            if (letGo || !path.endsWith(u"songs.lock"_s))
                return;
            letGo = true;
            first.closeAll();
        });
        QVERIFY(second.openBox(u"songs"_s));
        FileLock::setBeforeLockHook({});
        QVERIFY(letGo);
        QVERIFY(QFile::exists(dir.filePath(u"songs.lock"_s)));
        try {
            third.openBox(u"songs"_s);
            QFAIL("two stores hold the same box");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"locked by another process"_s), qPrintable(e.message()));
        }
    }

    // Media that cannot be written (a backup on a read-only mount) is said to
    // be that, not blamed on a running Tunevault; a read-only store reads it.
    void readOnlyFolder()
    {
        ScratchMount disk(1 << 20);
        if (!disk.isMounted())
            QSKIP(qPrintable(u"no read-only folder to test with: "_s + disk.error()));
        {
            BoxStore store;
            store.init(disk.path());
            auto box = store.openBox(u"songs"_s);
            box->put(u"a"_s, u"one"_s);
            box->put(u"b"_s, u"two"_s);
            store.closeAll();
        }
        QFile hive(disk.filePath(u"songs.hive"_s));
        QVERIFY(hive.open(QIODevice::Append));
        hive.write("torn");
        hive.close();
        QVERIFY(disk.remountReadOnly());
        const QByteArray before = [&] {
            QFile f(disk.filePath(u"songs.hive"_s));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        BoxStore writer;
        writer.init(disk.path());
        try {
            writer.openBox(u"songs"_s);
            QFAIL("opened a read-only folder for writing");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"cannot be written (Read-only file system)"_s),
                     qPrintable(e.message()));
            QVERIFY(!e.message().contains(u"running"_s));
            QVERIFY(!e.message().contains(u"is cannot"_s));
        }

        BoxStore reader;
        reader.init(disk.path());
        reader.setReadOnly(true);
        reader.setDiagnostics([](const QString &) {});
        QList<BoxRecovery> recoveries;
        reader.setRecoveryObserver([&](const BoxRecovery &r) { recoveries.append(r); });
        auto box = reader.openBox(u"songs"_s);
        QCOMPARE(box->get(u"b"_s)->toString(), u"two"_s);
        QVERIFY_THROWS_EXCEPTION(BoxError, box->put(u"c"_s, 3));
        // Damage is skipped in memory and told, but nothing is cut or kept.
        QCOMPARE(recoveries.size(), 1);
        QCOMPARE(recoveries[0].bytesCut, 4);
        QVERIFY(recoveries[0].savedPath.isEmpty());
        // A box the folder lacks reads as empty.
        QCOMPARE(reader.openBox(u"tags"_s)->size(), 0);
        reader.closeAll();
        QFile f(disk.filePath(u"songs.hive"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(!QFile::exists(disk.filePath(u"tags.hive"_s)));
    }

    // Each way a lock can fail is told as what it is: a box in use, or a
    // lock file that cannot be made for another reason, never a mixture.
    void lockFailuresSayWhatHappened_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("background");
        // Opened on another thread, the failure is said when the box is
        // taken, in the same words.
        for (const bool background : {false, true}) {
            const char *how = background ? ", opened in the background" : "";
            QTest::addRow("held by another store%s", how)
                << u"held"_s
                << u"The box \"songs\" is locked by another process (%2): is Tunevault "
                   "already running with this data folder?"_s
                << background;
            QTest::addRow("a folder where the lock file goes%s", how)
                << u"folder"_s << u"The box \"songs\" cannot be locked: %1: Is a directory."_s
                << background;
        }
    }

    void lockFailuresSayWhatHappened()
    {
        QFETCH(QString, cause);
        QFETCH(QString, said);
        QFETCH(bool, background);
        QTemporaryDir dir;
        BoxStore holder, store;
        holder.init(dir.path());
        store.init(dir.path());
        if (cause == u"held"_s)
            holder.openBox(u"songs"_s);
        else
            QVERIFY(QDir().mkdir(dir.filePath(u"songs.lock"_s)));
        if (background) {
            store.openBoxInBackground(u"songs"_s);
            // Asking what is open says nothing of it.
            QVERIFY(!store.isBoxOpen(u"songs"_s));
            store.openBoxInBackground(u"songs"_s);
        }
        try {
            store.openBox(u"songs"_s);
            QFAIL("opened");
        } catch (const BoxError &e) {
            // The holder is named by what it wrote into the lock file.
            const QString holderName =
                u"tst_box_lock, process %1"_s.arg(QCoreApplication::applicationPid());
            QCOMPARE(e.message(),
                     said.contains(u"%1"_s)
                         ? said.arg(QDir::toNativeSeparators(dir.filePath(u"songs.lock"_s)))
                         : QString(said).replace(u"%2"_s, holderName));
        }
    }

    // The files a box writes stop being its own: someone deleted its lock
    // file (and a second program may now hold a new one), removed or renamed
    // the data folder, or put another file in its place. The next write is
    // refused with the reason, and so is every later one and any compaction,
    // rather than writing into a file nobody will read or erasing what the
    // other program wrote.
    void writesStopWhenTheFilesAreNoLongerTheBoxs_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("said");
        QTest::newRow("lock file deleted") << u"unlock"_s << u"lock file"_s;
        QTest::newRow("data folder renamed") << u"rename"_s << u"is gone"_s;
        QTest::newRow("data folder removed") << u"remove"_s << u"is gone"_s;
        QTest::newRow("box file replaced") << u"replace"_s << u"was replaced"_s;
    }

    void writesStopWhenTheFilesAreNoLongerTheBoxs()
    {
        QFETCH(QString, change);
        QFETCH(QString, said);
        QTemporaryDir parent;
        const QString folder = parent.filePath(u"data"_s);
        BoxStore store;
        store.init(folder);
        const auto box = store.openBox(u"songs"_s);
        for (int i = 0; i < 10; ++i)
            box->put(BoxKey(i), u"first"_s);

        if (change == u"unlock"_s)
            QVERIFY(QFile::remove(QDir(folder).filePath(u"songs.lock"_s)));
        else if (change == u"rename"_s)
            QVERIFY(QDir().rename(folder, parent.filePath(u"renamed"_s)));
        else if (change == u"remove"_s)
            QVERIFY(QDir(folder).removeRecursively());
        else
            QVERIFY(QFile::remove(QDir(folder).filePath(u"songs.hive"_s))
                    && QFile(QDir(folder).filePath(u"songs.hive"_s)).open(QIODevice::WriteOnly));

        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                box->put(BoxKey(100), u"second"_s);
                QFAIL("a write went into a file that is no longer the box's");
            } catch (const BoxError &e) {
                QVERIFY2(e.message().contains(said) && e.message().contains(u"\"songs\""_s),
                         qPrintable(e.message()));
            }
        }
        QVERIFY_THROWS_EXCEPTION(BoxError, box->compact());
        if (change == u"rename"_s) {
            // What was written before stays where the folder went.
            BoxStore moved;
            moved.init(parent.filePath(u"renamed"_s));
            store.closeAll();
            QCOMPARE(moved.openBox(u"songs"_s)->size(), 10);
        }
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
