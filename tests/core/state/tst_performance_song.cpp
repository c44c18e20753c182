// The stage view's song, one provider per song id, against a real songs
// box: none until the list is loaded, the song once it is, every save
// reaching it after the list is invalidated, none again after a delete, and
// one object per id.

#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "state/ProviderContainer.h"
#include "state/library/AllSongsProvider.h"
#include "state/performance/PerformanceSongFamily.h"
#include "state/performance/PerformanceSongProvider.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kFirst = u"11111111-1111-4111-8111-111111111111"_s;
const QString kSecond = u"22222222-2222-4222-8222-222222222222"_s;
const QString kMissing = u"99999999-9999-4999-8999-999999999999"_s;
} // namespace

class TestPerformanceSong : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ProviderContainer> container;
    SongRepository songs;

    AllSongsProvider &allSongs() { return container->read<AllSongsProvider>(); }
    PerformanceSongProvider &songFor(const QString &id)
    {
        return container->read<PerformanceSongFamily>().of(id);
    }
    void waitForLoad()
    {
        QTRY_VERIFY(allSongs().status() == AsyncProvider::Status::Data
                    && !allSongs().isReloading());
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::setDataFolderOverride(dir->path());
        DatabaseManager::closeAll();
        songs.save(Song(kFirst, {.title = u"ירושלים של זהב"_s}));
        songs.save(Song(kSecond, {.title = u"Hallelujah"_s}));
        container = std::make_unique<ProviderContainer>();
    }

    void cleanup()
    {
        container.reset();
        DatabaseManager::closeAll();
    }

    void noSongUntilTheListIsLoaded()
    {
        PerformanceSongProvider &first = songFor(kFirst);
        QSignalSpy changed(&first, &PerformanceSongProvider::changed);
        QCOMPARE(allSongs().status(), AsyncProvider::Status::Loading);
        QVERIFY(!first.song());

        waitForLoad();
        QVERIFY(first.song());
        QCOMPARE(first.song()->title, u"ירושלים של זהב"_s);
        QCOMPARE(changed.count(), 1);
    }

    void anIdThatNamesNoSongStaysEmpty()
    {
        PerformanceSongProvider &missing = songFor(kMissing);
        waitForLoad();
        QVERIFY(!missing.song());
        QCOMPARE(missing.songId(), kMissing);
    }

    // A save followed by the writer's invalidation reaches the view; during
    // the reload the old record stays (no flash of the loading page), and a
    // change to another song does not disturb this one.
    void followsSavesAndKeepsTheOldSongWhileReloading()
    {
        PerformanceSongProvider &first = songFor(kFirst);
        waitForLoad();
        QSignalSpy changed(&first, &PerformanceSongProvider::changed);

        const std::shared_ptr<const Song> before = first.song();
        songs.save(before->copyWith({.title = u"ירושלים"_s}));
        allSongs().invalidate();
        QVERIFY(allSongs().isReloading());
        QCOMPARE(first.song(), before);
        waitForLoad();
        QCOMPARE(first.song()->title, u"ירושלים"_s);
        QCOMPARE(changed.count(), 1);

        const std::shared_ptr<const Song> other = songFor(kSecond).song();
        songs.save(other->copyWith({.artist = u"Leonard Cohen"_s}));
        allSongs().invalidate();
        waitForLoad();
        QCOMPARE(changed.count(), 1);
    }

    void aDeletedSongBecomesNone()
    {
        PerformanceSongProvider &first = songFor(kFirst);
        waitForLoad();
        QSignalSpy changed(&first, &PerformanceSongProvider::changed);

        songs.remove(kFirst);
        allSongs().invalidate();
        waitForLoad();
        QVERIFY(!first.song());
        QCOMPARE(changed.count(), 1);
    }

    void oneMemberPerId()
    {
        PerformanceSongFamily &family = container->read<PerformanceSongFamily>();
        PerformanceSongProvider &a = family.of(kFirst);
        PerformanceSongProvider &b = family.of(kSecond);
        QCOMPARE(&family.of(kFirst), &a);
        QVERIFY(&a != &b);
        QCOMPARE(family.size(), 2);
        waitForLoad();
        QCOMPARE(a.song()->id, kFirst);
        QCOMPARE(b.song()->id, kSecond);
    }

    // A member made after the list is loaded answers at once.
    void aLateMemberAnswersAtOnce()
    {
        waitForLoad();
        QVERIFY(songFor(kSecond).song());
    }
};

QTEST_GUILESS_MAIN(TestPerformanceSong)
#include "tst_performance_song.moc"
