// The automatic backup against a real data folder whose boxes this process
// holds open, as the running program does: the copy reads the program's own
// boxes without taking their locks, holds what they held when it started,
// is made at most once a day, keeps seven, and a failure changes nothing.

#include "data/box_store/Box.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "data/records/RecordEncodings.h"
#include "data/repositories/SongRepository.h"
#include "state/AppState.h"
#include "state/backups/AutomaticBackups.h"
#include "state/settings/SettingsBox.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAutomaticBackups : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString data() const { return dir->filePath(u"tunevault_data"_s); }
    QString backupsFolder() const { return AutomaticBackups::folderIn(data()); }

    static void saveSongs(int from, int to)
    {
        for (int i = from; i < to; ++i)
            SongRepository().save(
                Song(u"s%1"_s.arg(i, 3, 10, QChar(u'0')), {.title = u"שיר %1"_s.arg(i)}));
    }

    // The titles a backup folder's songs box holds, read as a data folder
    // of its own.
    static QStringList titlesIn(const QString &folder)
    {
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(folder);
        QStringList titles;
        for (const auto &song : SongRepository().getAll())
            titles.append(song->title);
        DatabaseManager::closeAll();
        return titles;
    }

    // Runs the day's backup and waits for it; the failure, "" when made.
    static QString backUp(AutomaticBackups &backups, QDate day, bool *started = nullptr)
    {
        QSignalSpy finished(&backups, &AutomaticBackups::finished);
        const bool began = backups.startIfDue(day);
        if (started)
            *started = began;
        backups.waitForFinished();
        return finished.isEmpty() ? QString() : finished.constFirst().at(0).toString();
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(data());
        SettingsBox::write(SettingsBox::kThemeMode, u"light"_s);
        saveSongs(0, 3);
    }

    void cleanup()
    {
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride({});
    }

    // The store keeps its boxes open and locked throughout: a backup that
    // took the locks as another program would be refused here.
    void theProgramsOwnOpenBoxesAreBackedUp()
    {
        AutomaticBackups backups;
        const QDate day(2026, 12, 15);
        bool started = false;
        QCOMPARE(backUp(backups, day, &started), QString());
        QVERIFY(started);

        const QString folder = QDir(backupsFolder()).filePath(u"2026-12-15"_s);
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{u"backup-summary"_s, u"settings.hive"_s, u"songs.hive"_s}));
        QCOMPARE(backups.entries().size(), 1);
        QCOMPARE(backups.entries().constFirst().songs, 3);
        QCOMPARE(backups.entries().constFirst().date, day);
        // The store goes on writing as before.
        SongRepository().save(Song(u"x"_s, {.title = u"אחרי"_s}));
        QCOMPARE(titlesIn(folder), (QStringList{u"שיר 0"_s, u"שיר 1"_s, u"שיר 2"_s}));
    }

    // What the boxes held when the snapshots were taken, whatever the store
    // wrote and compacted before the copy read them.
    void aSnapshotHoldsItsMomentThroughWritesAndCompaction()
    {
        std::vector<BoxSnapshot> boxes;
        boxes.push_back(DatabaseManager::openBox(u"songs"_s, u"Song"_s)->snapshot());
        saveSongs(3, 5);
        SongRepository().remove(u"s000"_s);
        DatabaseManager::openBox(u"songs"_s, u"Song"_s)->compact();
        saveSongs(5, 6);

        AutomaticBackups::write(boxes, backupsFolder(), QDate(2026, 12, 15));
        QCOMPARE(titlesIn(QDir(backupsFolder()).filePath(u"2026-12-15"_s)),
                 (QStringList{u"שיר 0"_s, u"שיר 1"_s, u"שיר 2"_s}));
    }

    // One a day, the newest seven kept; anything else in the folder is not
    // ours and stays.
    void onceADayAndTheLastSevenKept()
    {
        AutomaticBackups backups;
        QDir().mkpath(QDir(backupsFolder()).filePath(u"my notes"_s));
        const QDate first(2026, 12, 1);
        for (int day = 0; day < 9; ++day) {
            saveSongs(3 + day, 4 + day);
            QCOMPARE(backUp(backups, first.addDays(day)), QString());
        }
        bool started = true;
        QCOMPARE(backUp(backups, first.addDays(8), &started), QString());
        QVERIFY(!started);

        QStringList dates;
        for (const AutomaticBackups::Entry &entry : backups.entries())
            dates.append(entry.date.toString(Qt::ISODate));
        QCOMPARE(dates,
                 (QStringList{u"2026-12-09"_s, u"2026-12-08"_s, u"2026-12-07"_s, u"2026-12-06"_s,
                              u"2026-12-05"_s, u"2026-12-04"_s, u"2026-12-03"_s}));
        QCOMPARE(backups.entries().constFirst().songs, 12);
        QCOMPARE(backups.entries().constLast().songs, 6);
        QVERIFY(QDir(QDir(backupsFolder()).filePath(u"my notes"_s)).exists());
    }

    // A backup that cannot be written is told once and leaves the earlier
    // backups and the library as they were.
    void aFailedBackupIsToldAndChangesNothing()
    {
        AutomaticBackups backups;
        QCOMPARE(backUp(backups, QDate(2026, 12, 14)), QString());
        const QString earlier = QDir(backupsFolder()).filePath(u"2026-12-14"_s);
        // Where the day's backup would go, a file of the user's that no
        // backup may replace.
        QFile blocker(QDir(backupsFolder()).filePath(u"2026-12-15"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QDir().mkpath(QDir(backupsFolder()).filePath(u"2026-12-16"_s));
        QFile stranger(QDir(backupsFolder()).filePath(u"2026-12-16/mine.txt"_s));
        QVERIFY(stranger.open(QIODevice::WriteOnly));
        stranger.close();

        QVERIFY(!backUp(backups, QDate(2026, 12, 15)).isEmpty());
        const QString failure = backUp(backups, QDate(2026, 12, 16));
        QVERIFY2(failure.contains(u"mine.txt"_s), qPrintable(failure));

        QCOMPARE(SongRepository().getAll().size(), 3);
        SongRepository().save(Song(u"x"_s, {.title = u"עוד"_s}));
        QCOMPARE(titlesIn(earlier), (QStringList{u"שיר 0"_s, u"שיר 1"_s, u"שיר 2"_s}));
    }

    // The backups folder lives in the data folder: it must never pass for a
    // box, nor stop a backup or a restore of the folder.
    void theBackupsFolderIsNoPartOfTheLibrary()
    {
        AutomaticBackups backups;
        QCOMPARE(backUp(backups, QDate(2026, 12, 15)), QString());
        DatabaseManager::closeAll();

        const QString manual = dir->filePath(u"manual"_s);
        const DatabaseBackup::Outcome outcome = DatabaseBackup::backup(data(), manual);
        QVERIFY(!outcome.anyRefused());
        QCOMPARE(QDir(manual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{u"settings.hive"_s, u"songs.hive"_s}));

        const QString day = QDir(backupsFolder()).filePath(u"2026-12-15"_s);
        QStringList picked;
        for (const QString &name : QDir(day).entryList({u"*.hive"_s}, QDir::Files))
            picked.append(QDir(day).filePath(name));
        BoxStore registry;
        RecordEncodings::registerAll(registry);
        const DatabaseBackup::Outcome restored =
            DatabaseBackup::restore(data(), picked, registry.registry());
        QCOMPARE(restored.copied(), 2);
        QVERIFY(QDir(day).exists());
        QCOMPARE(titlesIn(data()), (QStringList{u"שיר 0"_s, u"שיר 1"_s, u"שיר 2"_s}));
    }
};

QTEST_GUILESS_MAIN(TestAutomaticBackups)
#include "tst_automatic_backups.moc"
