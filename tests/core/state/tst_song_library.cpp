// The library as the program holds it, against a real data folder: reading
// the three lists, every write reaching the store first and the lists
// after, one song's save as one signal (never a reload), a refused write
// leaving the lists as they were, and an import reading everything again.

#include "data/box_store/BoxError.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "state/editor/EditedSong.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using Status = SongLibrary::Status;

namespace {
const QString kFirst = u"11111111-1111-4111-8111-111111111111"_s;
const QString kSecond = u"22222222-2222-4222-8222-222222222222"_s;
const QString kThird = u"33333333-3333-4333-8333-333333333333"_s;

QStringList idsOf(const QList<std::shared_ptr<const Song>> &songs)
{
    QStringList ids;
    for (const auto &song : songs)
        ids.append(song->id);
    return ids;
}
} // namespace

class TestSongLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SongLibrary> library;

    // Opens the songs' box as a box of another kind, so that the next
    // write or read through the repository fails as on a damaged or
    // locked box.
    static void breakTheSongsBox()
    {
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"songs"_s);
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository().save(Song(kThird, {.title = u"ירושלים של זהב"_s}));
        SongRepository().save(Song(kFirst, {.title = u"Hallelujah"_s}));
        library = std::make_unique<SongLibrary>();
    }

    void cleanup()
    {
        library.reset();
        DatabaseManager::closeAll();
    }

    void readsOnlyWhenAskedAndOnceForManyRequests()
    {
        QCOMPARE(library->status(), Status::Loading);
        QVERIFY(library->songs().isEmpty());
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);
        library->loadLater();
        library->loadLater();
        library->ensureLoaded();
        QCOMPARE(resets.count(), 0);
        QTRY_COMPARE(library->status(), Status::Ready);
        QCoreApplication::processEvents();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(idsOf(library->songs()), (QStringList{kFirst, kThird}));
        QCOMPARE(library->song(kThird)->title, u"ירושלים של זהב"_s);
        QVERIFY(!library->song(kSecond));

        // Once read, asking again reads nothing.
        library->ensureLoaded();
        QCoreApplication::processEvents();
        QCOMPARE(resets.count(), 1);
    }

    // A save is one signal for one id; the list stays in key order, an
    // edited song keeps its place and the others keep their very records.
    void aSaveReplacesOrInsertsOneSong()
    {
        library->load();
        const auto first = library->song(kFirst);
        QSignalSpy changed(library.get(), &SongLibrary::songChanged);
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);
        QSignalSpy count(library.get(), &SongLibrary::songCountChanged);

        library->saveSong(library->song(kThird)->copyWith({.title = u"שיר אחר"_s}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).toString(), kThird);
        QCOMPARE(library->song(kThird)->title, u"שיר אחר"_s);
        QCOMPARE(library->songs().last()->title, u"שיר אחר"_s);
        QCOMPARE(count.count(), 0);

        library->saveSong(Song(kSecond, {.title = u"Middle"_s}));
        QCOMPARE(idsOf(library->songs()), (QStringList{kFirst, kSecond, kThird}));
        QCOMPARE(library->songCount(), 3);
        QCOMPARE(count.count(), 1);
        QCOMPARE(library->song(kFirst), first);
        QCOMPARE(resets.count(), 0);

        // What the lists say is what the store says.
        SongLibrary fresh;
        fresh.load();
        QCOMPARE(idsOf(fresh.songs()), idsOf(library->songs()));
        QCOMPARE(fresh.song(kThird)->title, u"שיר אחר"_s);
    }

    void aRemovalTakesTheSongOutOfTheListsAndPlaylists()
    {
        PlaylistRepository().save(
            Playlist(u"p"_s, {.name = u"ערב"_s, .songIds = QStringList{kFirst, kThird}}));
        library->load();
        // The program's playlists follow every SongLibrary it has.
        PlaylistLibrary playlists(*library);
        QSignalSpy changed(library.get(), &SongLibrary::songChanged);
        QSignalSpy removed(library.get(), &SongLibrary::songsRemoved);
        library->removeSong(kFirst);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().toStringList(), QStringList{kFirst});
        QVERIFY(!library->song(kFirst));
        QCOMPARE(idsOf(library->songs()), QStringList{kThird});
        QCOMPARE(PlaylistRepository().getAll().first()->songIds, QStringList{kThird});
    }

    // Many songs at once: one reset for the lot, never a signal per song.
    void aBatchIsOneReset()
    {
        library->load();
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);
        QSignalSpy changed(library.get(), &SongLibrary::songChanged);
        library->saveSongs({Song(kSecond, {.title = u"New"_s}),
                            library->song(kFirst)->copyWith({.title = u"Renamed"_s})});
        QCOMPARE(resets.count(), 1);
        QCOMPARE(idsOf(library->songs()), (QStringList{kFirst, kSecond, kThird}));
        QCOMPARE(library->song(kFirst)->title, u"Renamed"_s);

        library->removeSongs({kThird, kFirst});
        QCOMPARE(resets.count(), 2);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(idsOf(library->songs()), QStringList{kSecond});
        QCOMPARE(idsOf(SongRepository().getAll()), QStringList{kSecond});
    }

    // The system refuses the second write of a batch (the file-size limit):
    // the first stays written, the lists show exactly that, and they say so.
    void aBatchRefusedPartWayKeepsWhatWasWritten()
    {
        library->load();
        const qint64 size = QFileInfo(dir->filePath(u"songs.hive"_s)).size();
        QVERIFY(size > 0);
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        tight.rlim_cur = static_cast<rlim_t>(size + 2000);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        bool threw = false;
        try {
            library->saveSongs({Song(kSecond, {.title = u"Small"_s}),
                                library->song(kFirst)->copyWith({.title = QString(5000, u'x')})});
        } catch (const std::exception &) {
            threw = true;
        }
        setrlimit(RLIMIT_FSIZE, &original);

        QVERIFY(threw);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(library->song(kSecond)->title, u"Small"_s);
        QCOMPARE(library->song(kFirst)->title, u"Hallelujah"_s);
        SongLibrary fresh;
        fresh.load();
        QCOMPARE(idsOf(fresh.songs()), idsOf(library->songs()));
        QCOMPARE(fresh.song(kFirst)->title, u"Hallelujah"_s);
    }

    // The store refuses: the error reaches the caller and the lists stay.
    void aRefusedWriteChangesNothing()
    {
        library->load();
        const auto before = library->songs();
        breakTheSongsBox();
        QSignalSpy changed(library.get(), &SongLibrary::songChanged);
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 library->saveSong(Song(kSecond, {.title = u"x"_s})));
        QVERIFY_THROWS_EXCEPTION(std::exception, library->removeSong(kFirst));
        QCOMPARE(library->songs(), before);
        QVERIFY(library->song(kFirst));
        QCOMPARE(changed.count(), 0);
    }

    void tagsAndCustomChordsFollowTheirWrites()
    {
        TagRepository().save(Tag(u"t2"_s, u"רוק"_s));
        CustomChordRepository().save(CustomChord(u"c1"_s, u"Am7b5"_s, 2));
        CustomChordRepository().save(CustomChord(u"c2"_s, u"Dsus4"_s, 1));
        library->load();
        QCOMPARE(library->tags().size(), 1);
        QCOMPARE(library->customChords().first()->name, u"Dsus4"_s);

        QSignalSpy tags(library.get(), &SongLibrary::tagsChanged);
        QSignalSpy chords(library.get(), &SongLibrary::customChordsChanged);
        library->saveTag(Tag(u"t1"_s, u"פופ"_s));
        QCOMPARE(tags.count(), 1);
        QCOMPARE(library->tags().first()->name, u"פופ"_s);
        QCOMPARE(library->tag(u"t2"_s)->name, u"רוק"_s);
        library->removeTag(u"t2"_s);
        QCOMPARE(tags.count(), 2);
        QVERIFY(!library->tag(u"t2"_s));

        library->reorderCustomChords({u"c1"_s, u"c2"_s});
        QCOMPARE(chords.count(), 1);
        QCOMPARE(library->customChords().first()->name, u"Am7b5"_s);
        library->removeCustomChord(u"c1"_s);
        QCOMPARE(library->customChords().size(), 1);
    }

    void anImportReadsEverythingAgain()
    {
        library->load();
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);
        QSignalSpy tags(library.get(), &SongLibrary::tagsChanged);
        const auto result = library->importSongs(
            uR"([{"id":"%1","title":"New","tags":["שמח"]}])"_s.arg(kSecond).toUtf8());
        QCOMPARE(result.imported, 1);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(tags.count(), 1);
        QCOMPARE(library->songCount(), 3);
        QCOMPARE(library->tags().size(), 1);
        QCOMPARE(library->song(kSecond)->tags, QStringList{library->tags().first()->id});

        // Not a song file: refused before anything changes.
        QVERIFY_THROWS_EXCEPTION(SongExchange::InvalidFile, library->importSongs("{}"));
        QCOMPARE(resets.count(), 1);
    }

    void aFailedReadIsAnErrorWithEmptyLists()
    {
        breakTheSongsBox();
        library->load();
        QCOMPARE(library->status(), Status::Error);
        QVERIFY(!library->error().isEmpty());
        QVERIFY(library->songs().isEmpty());
        QVERIFY(library->tags().isEmpty());
    }

    // The data folder renamed (or removed) under the running program: the
    // next save is kept in memory and listed as unsaved, the library says
    // once that writing stopped, and nothing reaches the moved files.
    void aVanishedDataFolderKeepsEditsInMemory()
    {
        library->load();
        PlaylistLibrary playlists(*library);
        playlists.ensureLoaded();
        QSignalSpy lost(library.get(), &SongLibrary::storageLostChanged);
        const QString moved = dir->path() + u".moved"_s;
        QVERIFY(QDir().rename(dir->path(), moved));
        const auto restoreName = qScopeGuard([&] { QDir().rename(moved, dir->path()); });

        library->saveSong(Song(kFirst, {.title = u"Hallelujah (עריכה)"_s}));
        library->saveSong(Song(kSecond, {.title = u"חדש"_s}));
        library->saveSong(Song(kFirst, {.title = u"Hallelujah (עוד)"_s}));

        QCOMPARE(lost.count(), 1);
        QVERIFY(library->isStorageLost());
        QVERIFY2(library->storageLostReason().contains(u"removed or renamed"_s),
                 qPrintable(library->storageLostReason()));
        QCOMPARE(library->song(kFirst)->title, u"Hallelujah (עוד)"_s);
        QCOMPARE(idsOf(library->unsavedSongs()), (QStringList{kFirst, kSecond}));
        QCOMPARE(library->unsavedSongs().constFirst()->title, u"Hallelujah (עוד)"_s);
        // The editor opens an unsaved song as it was last saved.
        EditedSong edited(*library, kSecond);
        QVERIFY(edited.isLoaded());
        QCOMPARE(edited.song()->title, u"חדש"_s);
        // A deletion has nothing to keep: it is refused as before.
        QVERIFY_THROWS_EXCEPTION(BoxError, library->removeSong(kThird));
        // Neither are tag and set-list edits: each is refused with the
        // store's reason (which the screens report), and the lists stay as
        // stored rather than show an edit that is not kept anywhere.
        const qsizetype tagsBefore = library->tags().size();
        QVERIFY_THROWS_EXCEPTION(StoreLostError, library->saveTag(Tag(u"t9"_s, u"חדש"_s)));
        QCOMPARE(library->tags().size(), tagsBefore);
        const qsizetype setsBefore = playlists.playlists().size();
        QVERIFY_THROWS_EXCEPTION(StoreLostError, playlists.create(u"ערב"_s));
        QCOMPARE(playlists.playlists().size(), setsBefore);

        library.reset();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(moved);
        QStringList titles;
        for (const auto &song : SongRepository().getAll())
            titles.append(song->title);
        QCOMPARE(titles, (QStringList{u"Hallelujah"_s, u"ירושלים של זהב"_s}));
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
    }
};

QTEST_GUILESS_MAIN(TestSongLibrary)
#include "tst_song_library.moc"
