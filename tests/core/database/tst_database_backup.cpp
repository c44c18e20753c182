// Backups out of and restores into a real data folder: what is copied, what
// a restore refuses, and that a refused or failed restore leaves every box
// of the folder byte for byte as it was.

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/FileLock.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "data/records/RecordEncodings.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "state/settings/SettingsBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every file of a folder with its bytes, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, bytesOf(dir.filePath(name)));
    return files;
}

QStringList songTitles(const QString &folder)
{
    DatabaseManager::setDataFolderOverride(folder);
    QStringList titles;
    for (const auto &song : SongRepository().getAll())
        titles.append(song->title);
    DatabaseManager::closeAll();
    return titles;
}

} // namespace

class TestDatabaseBackup : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    BoxStore encodings; // only for its registry
    QString data() const { return dir->filePath(u"tunevault_data"_s); }
    QString other() const { return dir->filePath(u"other_data"_s); }

    // A library of two songs, a tag, a custom chord and a setting, written by
    // the store as the application writes it.
    void seed(const QString &folder, const QString &titlePrefix)
    {
        DatabaseManager::setDataFolderOverride(folder);
        TagRepository().save(Tag(u"t"_s, titlePrefix + u" תגית"_s));
        SongRepository().save(Song(u"a"_s, {.title = titlePrefix + u" 1"_s}));
        SongRepository().save(Song(u"b"_s, {.title = titlePrefix + u" 2"_s}));
        CustomChordRepository().save(CustomChord(u"c"_s, u"Fsus4"_s, 0));
        SettingsBox::write(SettingsBox::kThemeMode, u"light"_s);
        DatabaseManager::closeAll();
    }

    DatabaseBackup::Outcome restore(const QStringList &picked)
    {
        return DatabaseBackup::restore(data(), picked, encodings.registry());
    }

private Q_SLOTS:
    void initTestCase() { RecordEncodings::registerAll(encodings); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        seed(data(), u"שיר"_s);
    }

    void cleanup()
    {
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride({});
    }

    void backupCopiesEveryBoxFileByteForByte()
    {
        writeBytes(QDir(data()).filePath(u"notes.txt"_s), "not a box");
        const QString target = dir->filePath(u"a/b/tunevault_backup"_s);

        const DatabaseBackup::Outcome outcome = DatabaseBackup::backup(data(), target);

        const QStringList expected{u"custom_chords.hive"_s, u"settings.hive"_s, u"songs.hive"_s,
                                   u"tags.hive"_s};
        QCOMPARE(outcome.copied(), 4);
        QVERIFY(!outcome.anyRefused());
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden), expected);
        for (const QString &name : expected)
            QCOMPARE(bytesOf(QDir(target).filePath(name)), bytesOf(QDir(data()).filePath(name)));
        // A backup leaves no lock files behind in the data folder.
        QVERIFY(QDir(data()).entryList({u"*.lock"_s}, QDir::Files).isEmpty());
    }

    void backupTwiceOverwritesTheEarlierCopies()
    {
        const QString target = dir->filePath(u"backup"_s);
        DatabaseBackup::backup(data(), target);
        const QByteArray first = bytesOf(QDir(target).filePath(u"songs.hive"_s));

        DatabaseManager::setDataFolderOverride(data());
        SongRepository().save(Song(u"c"_s, {.title = u"חדש"_s}));
        DatabaseManager::closeAll();
        DatabaseBackup::backup(data(), target);

        const QByteArray second = bytesOf(QDir(target).filePath(u"songs.hive"_s));
        QVERIFY(second != first);
        QCOMPARE(second, bytesOf(QDir(data()).filePath(u"songs.hive"_s)));
    }

    void backupToAPathThatNamesAFileFails()
    {
        const QString file = dir->filePath(u"taken"_s);
        writeBytes(file, "x");
        try {
            DatabaseBackup::backup(data(), file);
            QFAIL("a backup into a file succeeded");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(file)), qPrintable(e.message()));
        }
        QCOMPARE(bytesOf(file), QByteArray("x"));
    }

    // A box another process holds refuses the whole backup: the previous
    // backup stays as it was rather than giving way to one without songs.
    void backupRefusesABoxHeldElsewhereAndKeepsThePreviousBackup()
    {
        const QString target = dir->filePath(u"backup"_s);
        DatabaseBackup::backup(data(), target);
        const QMap<QString, QByteArray> previous = snapshot(target);
        DatabaseManager::setDataFolderOverride(data());
        TagRepository().save(Tag(u"t2"_s, u"חדשה"_s));
        DatabaseManager::closeAll();

        FileLock held(QDir(data()).filePath(u"songs.lock"_s));
        FileLock::Failure failure{};
        QString error;
        QVERIFY(held.tryLock(&failure, &error));
        const DatabaseBackup::Outcome outcome = DatabaseBackup::backup(data(), target);

        QCOMPARE(outcome.copied(), 0);
        QVERIFY(outcome.anyRefused());
        for (const DatabaseBackup::FileOutcome &file : outcome.files) {
            if (file.fileName == u"songs.hive"_s)
                QVERIFY2(file.problem.contains(u"locked by another process"_s),
                         qPrintable(file.problem));
            else
                QCOMPARE(file.problem, DatabaseBackup::notBackedUpProblem());
        }
        QCOMPARE(snapshot(target), previous);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{u"backup"_s, u"tunevault_data"_s}));
    }

    // A backup holds the boxes of the library it was made from and nothing
    // else: neither a stray file of the data folder named like a box, nor a
    // box an earlier backup into the same folder had and this library lacks.
    void backupReplacesTheWholePreviousBackup()
    {
        const QString target = dir->filePath(u"backup"_s);
        QDir().mkpath(target);
        writeBytes(QDir(target).filePath(u"playlists.hive"_s), "an older library's playlists");
        writeBytes(QDir(target).filePath(u"songs.lock"_s), "");
        writeBytes(QDir(data()).filePath(u"stray.hive"_s), "not one of the boxes");

        DatabaseBackup::backup(data(), target);

        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"custom_chords.hive"_s, u"settings.hive"_s, u"songs.hive"_s,
                              u"tags.hive"_s}));
    }

    // Nothing is copied from a damaged box: the backup stops, names the box
    // and the repair, and the previous backup stays.
    void backupOfADamagedBoxStopsNamingIt()
    {
        const QString target = dir->filePath(u"backup"_s);
        DatabaseBackup::backup(data(), target);
        const QMap<QString, QByteArray> previous = snapshot(target);
        QByteArray songs = bytesOf(QDir(data()).filePath(u"songs.hive"_s));
        songs[songs.size() / 2] = char(songs[songs.size() / 2] ^ 0x20);
        writeBytes(QDir(data()).filePath(u"songs.hive"_s), songs);

        try {
            DatabaseBackup::backup(data(), target);
            QFAIL("a damaged box was backed up");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"\"songs\""_s) && e.message().contains(u"damaged"_s)
                         && e.message().contains(u"check --repair"_s),
                     qPrintable(e.message()));
        }
        QCOMPARE(snapshot(target), previous);
    }

    // A folder holding anything but box files is not a backup to replace:
    // the user who names their documents folder loses nothing.
    void backupRefusesAFolderThatIsNotABackup()
    {
        const QString target = dir->filePath(u"documents"_s);
        QDir().mkpath(QDir(target).filePath(u"photos"_s));
        writeBytes(QDir(target).filePath(u"letter.txt"_s), "keep me");
        const QMap<QString, QByteArray> before = snapshot(target);

        try {
            DatabaseBackup::backup(data(), target);
            QFAIL("a backup replaced a folder of other files");
        } catch (const BoxError &e) {
            QVERIFY2(e.message().contains(u"not part of a backup"_s), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(target), before);
        QVERIFY(QFileInfo(QDir(target).filePath(u"photos"_s)).isDir());
    }

    void backupWithoutADataFolderFails()
    {
        QVERIFY_THROWS_EXCEPTION(
            BoxError, DatabaseBackup::backup(dir->filePath(u"none"_s), dir->filePath(u"b"_s)));
    }

    void restoringTheSongsBoxAloneReplacesOnlyTheSongs()
    {
        seed(other(), u"גיבוי"_s);
        DatabaseManager::setDataFolderOverride(other());
        SongRepository().save(Song(u"z"_s, {.title = u"גיבוי 3"_s}));
        DatabaseManager::closeAll();
        const QMap<QString, QByteArray> before = snapshot(data());

        const DatabaseBackup::Outcome outcome = restore({QDir(other()).filePath(u"songs.hive"_s)});

        QCOMPARE(outcome.copied(), 1);
        QCOMPARE(songTitles(data()), (QStringList{u"גיבוי 1"_s, u"גיבוי 2"_s, u"גיבוי 3"_s}));
        const QMap<QString, QByteArray> after = snapshot(data());
        for (const QString &name : before.keys()) {
            if (name != u"songs.hive"_s)
                QCOMPARE(after.value(name), before.value(name));
        }
        // Nothing of the restore's own working files is left.
        QCOMPARE(after.keys(), before.keys());
    }

    void restoreRefusesAndChangesNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");

        // The songs box of another library, whole, to damage below.
        seed(other(), u"גיבוי"_s);
        const QByteArray songs = bytesOf(QDir(other()).filePath(u"songs.hive"_s));
        const QByteArray tags = bytesOf(QDir(other()).filePath(u"tags.hive"_s));
        QByteArray flipped = songs;
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);

        QTest::newRow("unknown name") << u"songs.json"_s << songs << u"not a box file"_s;
        QTest::newRow("lock file") << u"songs.lock"_s << QByteArray() << u"not a box file"_s;
        QTest::newRow("a byte flipped") << u"songs.hive"_s << flipped << u"damaged from byte"_s;
        QTest::newRow("cut short")
            << u"songs.hive"_s << songs.left(songs.size() - 3) << u"damaged from byte"_s;
        QTest::newRow("not a box at all")
            << u"songs.hive"_s << QByteArray("{\"songs\": []}") << u"damaged from byte"_s;
        QTest::newRow("another box's records")
            << u"songs.hive"_s << tags << u"does not belong in the box \"songs\""_s;
        QTest::newRow("records in the settings box")
            << u"settings.hive"_s << tags << u"does not belong in the box \"settings\""_s;
        QTest::newRow("songs in the templates box")
            << u"book_templates.hive"_s << songs
            << u"does not belong in the box \"book_templates\""_s;
    }

    void restoreRefusesAndChangesNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);

        // A good file picked with the bad one is not restored either.
        seed(other(), u"גיבוי"_s);
        const QString picked = dir->filePath(u"picked"_s);
        QDir().mkpath(picked);
        writeBytes(QDir(picked).filePath(fileName), bytes);
        const QMap<QString, QByteArray> before = snapshot(data());

        const DatabaseBackup::Outcome outcome =
            restore({QDir(other()).filePath(u"tags.hive"_s), QDir(picked).filePath(fileName)});

        QCOMPARE(outcome.files.size(), 2);
        QCOMPARE(outcome.files[0].fileName, u"tags.hive"_s);
        QCOMPARE(outcome.files[0].problem, DatabaseBackup::notRestoredProblem());
        QCOMPARE(outcome.files[1].fileName, fileName);
        QVERIFY2(outcome.files[1].problem.contains(problem), qPrintable(outcome.files[1].problem));
        QCOMPARE(outcome.copied(), 0);
        QCOMPARE(snapshot(data()), before);
        QCOMPARE(songTitles(data()), (QStringList{u"שיר 1"_s, u"שיר 2"_s}));
    }

    // A file far larger than any library is refused by its size, before it
    // is read into memory (a sparse file: nothing is written to the disk).
    void restoreRefusesAFileAboveTheSizeLimit()
    {
        const QString huge = dir->filePath(u"picked/songs.hive"_s);
        QDir().mkpath(dir->filePath(u"picked"_s));
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(DatabaseBackup::kMaxBoxFileSize + 1));
        file.close();
        const QMap<QString, QByteArray> before = snapshot(data());

        const DatabaseBackup::Outcome outcome = restore({huge});

        QVERIFY2(outcome.files.value(0).problem.contains(u"larger than 1024 MiB"_s),
                 qPrintable(outcome.files.value(0).problem));
        QCOMPARE(snapshot(data()), before);
    }

    void restoreTakesTheBaseNameOnly()
    {
        seed(other(), u"גיבוי"_s);
        // However the path is spelled, the file lands as data/songs.hive and
        // nowhere else.
        const QString roundabout = other() + u"/../other_data/./songs.hive"_s;
        const DatabaseBackup::Outcome outcome = restore({roundabout, roundabout});
        QCOMPARE(outcome.files[1].problem, u"picked twice"_s);
        QCOMPARE(outcome.copied(), 0);

        QCOMPARE(restore({roundabout}).copied(), 1);
        QCOMPARE(songTitles(data()), (QStringList{u"גיבוי 1"_s, u"גיבוי 2"_s}));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void restoreIsRefusedWhileTheFolderIsInUse()
    {
        seed(other(), u"גיבוי"_s);
        // Any box held, not only a picked one.
        FileLock held(QDir(data()).filePath(u"playlists.lock"_s));
        FileLock::Failure failure{};
        QString error;
        QVERIFY(held.tryLock(&failure, &error));
        const QMap<QString, QByteArray> before = snapshot(data());

        QVERIFY_THROWS_EXCEPTION(BoxError, restore({QDir(other()).filePath(u"songs.hive"_s)}));
        QCOMPARE(snapshot(data()), before);
    }

    // What a restore cut short before its journal leaves (its new boxes
    // written beside the old ones, links to the old ones) is removed at the
    // next opening, which says so; the boxes are the old ones.
    void theNextOpeningRemovesWhatARestoreLeftBehind()
    {
        seed(other(), u"גיבוי"_s);
        const QDir folder(data());
        writeBytes(folder.filePath(u".songs.hive.incoming"_s),
                   bytesOf(QDir(other()).filePath(u"songs.hive"_s)));
        QVERIFY(QFile::copy(folder.filePath(u"tags.hive"_s),
                            folder.filePath(u".tags.hive.previous"_s)));
        writeBytes(folder.filePath(u".restore-journal.draft"_s), "songs replaces\n");

        QCOMPARE(songTitles(data()), (QStringList{u"שיר 1"_s, u"שיר 2"_s}));
        QVERIFY(DatabaseManager::takeRestoreRecoveryNote().contains(u"Removed"_s));
        QVERIFY(DatabaseManager::takeRestoreRecoveryNote().isEmpty());
        QCOMPARE(folder.entryList({u".*"_s}, QDir::Files | QDir::Hidden), QStringList());
    }

    // With the journal there, old and new boxes may stand side by side: the
    // next opening puts every journalled box back as it was before the
    // restore, a box the restore added is removed, and the user is told.
    void theNextOpeningUndoesAJournalledRestore()
    {
        seed(other(), u"גיבוי"_s);
        const QDir folder(data());
        const QByteArray oldSongs = bytesOf(folder.filePath(u"songs.hive"_s));
        const QByteArray oldTags = bytesOf(folder.filePath(u"tags.hive"_s));
        // Killed after the songs were replaced, before the tags were: the
        // tags' new box still waits beside the old one.
        QVERIFY(QFile::rename(folder.filePath(u"songs.hive"_s),
                              folder.filePath(u".songs.hive.previous"_s)));
        writeBytes(folder.filePath(u"songs.hive"_s),
                   bytesOf(QDir(other()).filePath(u"songs.hive"_s)));
        QVERIFY(QFile::copy(folder.filePath(u"tags.hive"_s),
                            folder.filePath(u".tags.hive.previous"_s)));
        writeBytes(folder.filePath(u".tags.hive.incoming"_s),
                   bytesOf(QDir(other()).filePath(u"tags.hive"_s)));
        writeBytes(folder.filePath(u"playlists.hive"_s), "added by the restore");
        writeBytes(folder.filePath(u".restore-journal"_s),
                   "songs replaces\ntags replaces\nplaylists adds\n");

        QCOMPARE(songTitles(data()), (QStringList{u"שיר 1"_s, u"שיר 2"_s}));
        const QString note = DatabaseManager::takeRestoreRecoveryNote();
        QVERIFY2(note.contains(u"undone"_s) && note.contains(u"songs.hive"_s), qPrintable(note));
        QCOMPARE(bytesOf(folder.filePath(u"songs.hive"_s)), oldSongs);
        QCOMPARE(bytesOf(folder.filePath(u"tags.hive"_s)), oldTags);
        QVERIFY(!QFile::exists(folder.filePath(u"playlists.hive"_s)));
        QCOMPARE(folder.entryList({u".*"_s}, QDir::Files | QDir::Hidden), QStringList());
    }

    void aFailedReplacementPutsTheEarlierBoxesBack()
    {
        seed(other(), u"גיבוי"_s);
        // The tags box cannot be replaced: a folder full of files stands in
        // its place. The songs box, replaced first, must go back.
        QDir(data()).remove(u"tags.hive"_s);
        QDir().mkpath(QDir(data()).filePath(u"tags.hive/inside"_s));
        const QMap<QString, QByteArray> before = snapshot(data());

        QVERIFY_THROWS_EXCEPTION(BoxError, restore({QDir(other()).filePath(u"songs.hive"_s),
                                                    QDir(other()).filePath(u"tags.hive"_s)}));
        QCOMPARE(snapshot(data()), before);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_database_backup.moc"
