// Where the data lives and how the store is set up: a first start, leftover
// lock files, a data folder deleted under the running program, and a
// lock that belongs to a live process.

#include "data/box_store/Box.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test gets a fresh temporary directory and points the data folder two levels below it, so
// the folder and its parent start out absent and every test sees its own files.
class TestDatabaseManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The extra "nested" level is never created by the test itself, so a test that finds the
    // folder afterwards shows the manager built the whole path, parents included.
    QString folder() const { return dir->filePath(u"nested/tunevault_data"_s); }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer destroys the previous test's QTemporaryDir, which removes that
        // directory and everything in it.
        dir = std::make_unique<QTemporaryDir>();
        // Closing before setting the override means no box from an earlier test is still open when
        // the new folder takes effect.
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(folder());
    }

    // Runs even after a failed check, so a test that stops early still leaves nothing open for the
    // next one.
    void cleanup() { DatabaseManager::closeAll(); }

    void defaultFolderIsTheApplicationDataFolder()
    {
        // An empty override makes dataFolder() fall back to its default. QStandardPaths test mode
        // points writable locations at a test path, so the real user data folder is never used.
        DatabaseManager::setDataFolderOverride({});
        QStandardPaths::setTestModeEnabled(true);
        const QString expected =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                .filePath(u"tunevault_data"_s);
        QCOMPARE(DatabaseManager::dataFolder(), expected);
        QStandardPaths::setTestModeEnabled(false);
    }

    void firstStartCreatesTheFolderAndEmptyBoxFiles()
    {
        QVERIFY(!QDir(folder()).exists());
        // initialize() creates the folder (the earlier check proved it absent) but no box file
        // yet.
        DatabaseManager::initialize();
        QVERIFY(DatabaseManager::isInitialized());
        QVERIFY(QDir(folder()).exists());
        QVERIFY(!QFile::exists(QDir(folder()).filePath(u"songs.hive"_s)));

        // Opening a box is what creates its file, and it starts at zero bytes.
        auto songs = DatabaseManager::openBox(u"songs"_s);
        QCOMPARE(QFileInfo(QDir(folder()).filePath(u"songs.hive"_s)).size(), 0);
        songs->put(u"x"_s, 1);
        // After closeAll() the manager reports itself uninitialized; the next openBox() is made
        // without initialize(), so opening a box must bring the store up by itself.
        DatabaseManager::closeAll();
        QVERIFY(!DatabaseManager::isInitialized());

        // The second start finds it.
        QCOMPARE(DatabaseManager::openBox(u"songs"_s)->get(u"x"_s)->toInt(), 1);
    }

    void leftoverLockFileDoesNotStopTheStart()
    {
        // A zero-byte songs.lock left in the folder, with no process behind it, must not make the
        // first open fail.
        QDir().mkpath(folder());
        QFile stale(QDir(folder()).filePath(u"songs.lock"_s));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QVERIFY(DatabaseManager::openBox(u"songs"_s));
    }

    void getDatabasePathRecreatesADeletedFolder()
    {
        DatabaseManager::initialize();
        // The folder is deleted while the manager is initialized; getDatabasePath() must still
        // return the same path and create it again, empty.
        QVERIFY(QDir(folder()).removeRecursively());
        QCOMPARE(DatabaseManager::getDatabasePath(), folder());
        QVERIFY(QDir(folder()).exists());
        QVERIFY(QDir(folder()).isEmpty());
    }

    void afterCloseAllBoxesReopenFromTheFiles()
    {
        auto songs = DatabaseManager::openBox(u"songs"_s);
        songs->put(u"a"_s, 1);
        DatabaseManager::closeAll();
        // Another copy of the file arrives (a restore).
        {
            // A second store writes the same file while the manager has nothing open. The braces
            // end that store before the manager opens the box again.
            BoxStore other;
            other.init(folder());
            other.openBox(u"songs"_s)->put(u"b"_s, 2);
        }
        auto again = DatabaseManager::openBox(u"songs"_s);
        // A new object that holds both "a" and "b" shows closeAll() dropped the old box and the
        // reopen read the file.
        QVERIFY(again != songs);
        QCOMPARE(again->size(), 2);
    }

    // Clearing lock files must never take a live process's lock away: that
    // would let two programs write the same box.
    void clearingLocksLeavesHeldLocksAlone()
    {
        QDir().mkpath(folder());
        QProcess holder;
        // The helper program gets the folder and the box name and takes the songs lock. Its first
        // output within 10 seconds is the signal that the lock is held.
        holder.start(QStringLiteral(BOX_LOCK_HOLDER), {folder(), u"songs"_s});
        QVERIFY(holder.waitForReadyRead(10000));

        // Three leftovers beside the held lock: a plain file, an empty directory and a directory
        // with something inside it.
        QFile stale(QDir(folder()).filePath(u"tags.lock"_s));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QDir().mkpath(QDir(folder()).filePath(u"empty.lock"_s));
        QDir().mkpath(QDir(folder()).filePath(u"full.lock/inside"_s));

        DatabaseManager::clearStaleLockFiles(folder());

        // Afterwards the held lock and the non-empty directory remain, while the stale file and
        // the empty directory are gone. The box behind the held lock still refuses to open.
        QVERIFY(QFile::exists(QDir(folder()).filePath(u"songs.lock"_s)));
        QVERIFY(!QFile::exists(QDir(folder()).filePath(u"tags.lock"_s)));
        QVERIFY(!QDir(QDir(folder()).filePath(u"empty.lock"_s)).exists());
        QVERIFY(QDir(QDir(folder()).filePath(u"full.lock"_s)).exists());
        QVERIFY_THROWS_EXCEPTION(BoxError, DatabaseManager::openBox(u"songs"_s));

        // Closing the helper's input lets it end; once it has finished, the same box opens.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(DatabaseManager::openBox(u"songs"_s));
    }

    void clearingLocksOfAMissingFolderIsQuiet_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fileInItsPlace");
        // One row names a path that does not exist at any level. The other names a regular file
        // where the folder should be.
        QTest::newRow("nothing there") << u"does/not/exist"_s << false;
        QTest::newRow("a file in its place") << u"songs.lock"_s << true;
    }

    // A data folder that is not there (a first start, a folder removed
    // under the program): nothing thrown, nothing said, nothing created or
    // removed in its place.
    void clearingLocksOfAMissingFolderIsQuiet()
    {
        QFETCH(QString, path);
        QFETCH(bool, fileInItsPlace);
        const QString missing = dir->filePath(path);
        if (fileInItsPlace) {
            QFile file(missing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("held elsewhere");
        }

        // Any warning at all fails the test, which is what makes the call "quiet".
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY_THROWS_NO_EXCEPTION(DatabaseManager::clearStaleLockFiles(missing));

        // The temporary directory must list nothing for the first row (not even "does") and only
        // the file for the second.
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 fileInItsPlace ? QStringList{path} : QStringList());
        // The file still holds its bytes, so it was neither removed nor rewritten.
        if (fileInItsPlace) {
            QFile file(missing);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("held elsewhere"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabaseManager)
#include "tst_database_manager.moc"
