// A running Tunevault whose lock file someone deletes, and tunevault-cli
// import let in meanwhile: the import's songs must survive. The running
// program (this process, through the same store and repositories as the
// application) notices at its next write that its lock is no longer its own
// and stops writing; it never compacts the box over the other's frames.

#include "data/box_store/Box.h"
#include "data/box_store/BoxError.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/RepositoryBoxes.h"
#include "data/repositories/SongRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString songsFile(const QString &folder, int count)
{
    QStringList songs;
    for (int i = 0; i < count; ++i)
        songs.append(u"{\"id\":\"imported-%1\",\"title\":\"%1\"}"_s.arg(i));
    const QString path = QDir(folder).filePath(u"import.json"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write((u"["_s + songs.join(u',') + u"]"_s).toUtf8());
    return path;
}

struct Run
{
    int code;
    QString err;
};

Run cli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(TUNEVAULT_CLI), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestLockTakeover : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString data() const { return dir.filePath(u"data"_s); }

private Q_SLOTS:
    void init() { DatabaseManager::setDataFolderOverride(data()); }
    void cleanup()
    {
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride({});
        QDir(data()).removeRecursively();
    }

    // While the lock holds, the import is refused, naming who holds it.
    void aRefusedImportNamesTheHolder()
    {
        SongRepository().save(Song(u"mine"_s, {.title = u"שלי"_s}));
        const Run run = cli({u"--data-dir"_s, data(), u"import"_s, songsFile(dir.path(), 1)});
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(
                     u"(tst_lock_takeover, process %1)"_s.arg(QCoreApplication::applicationPid())),
                 qPrintable(run.err));
    }

    void aDeletedLockNeverEndsInLostSongs()
    {
        SongRepository songs;
        songs.save(Song(u"mine"_s, {.title = u"שלי"_s}));
        QVERIFY(QFile::remove(QDir(data()).filePath(u"songs.lock"_s)));

        const Run run = cli({u"--data-dir"_s, data(), u"import"_s, songsFile(dir.path(), 500)});
        QCOMPARE(run.code, 0);

        // Edits enough to compact the box many times over: each is refused,
        // with the reason.
        for (int i = 0; i < 200; ++i) {
            try {
                songs.save(Song(u"mine"_s, {.title = u"שלי %1"_s.arg(i)}));
                QFAIL("wrote to a box whose lock is no longer ours");
            } catch (const BoxError &e) {
                QVERIFY2(e.message().contains(u"lock file"_s), qPrintable(e.message()));
            }
        }
        QVERIFY_THROWS_EXCEPTION(BoxError, RepositoryBoxes::songs()->compact());
        DatabaseManager::closeAll();

        QCOMPARE(SongRepository().getAll().size(), 501);
    }
};

QTEST_GUILESS_MAIN(TestLockTakeover)
#include "tst_lock_takeover.moc"
