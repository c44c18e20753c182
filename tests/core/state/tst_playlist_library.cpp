// The set lists as the program holds them, against a real data folder: the
// rules of a drag, of adding songs and of the version a song plays, every
// write reaching the store before the list, a missing song's placeholder,
// and a song deleted in the library leaving every playlist.

#include "data/database/DatabaseManager.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Status = PlaylistLibrary::Status;

namespace {
const QString kA = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
const QString kB = u"aaaaaaaa-0000-4000-8000-000000000002"_s;
const QString kC = u"aaaaaaaa-0000-4000-8000-000000000003"_s;
const QString kGone = u"aaaaaaaa-0000-4000-8000-00000000dead"_s;
const QString kSet = u"set"_s;

std::shared_ptr<const Playlist> stored(const QString &id)
{
    return PlaylistRepository().getById(id);
}
} // namespace

class TestPlaylistLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SongLibrary> songs;
    std::unique_ptr<PlaylistLibrary> playlists;

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository repo;
        repo.save(Song(kA, {.title = u"ראשון"_s}));
        repo.save(Song(
            kB, {.title = u"שני"_s,
                 .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]א"_s}, {u"קל"_s, u"[C]ב"_s}}}));
        repo.save(Song(kC, {.title = u"שלישי"_s}));
        PlaylistRepository().save(
            Playlist(kSet, {.name = u"ערב"_s,
                            .songIds = QStringList{kA, kB, kC},
                            .createdAt = QDateTime(QDate(2026, 1, 2), QTime(20, 0)),
                            .songVersions = OrderedStringMap{{kB, u"קל"_s}}}));
        songs = std::make_unique<SongLibrary>();
        songs->load();
        playlists = std::make_unique<PlaylistLibrary>(*songs);
    }

    void cleanup()
    {
        playlists.reset();
        songs.reset();
        DatabaseManager::closeAll();
    }

    void reorderedFollowsTheDragIndexes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        const QString a = u"1"_s, b = u"2"_s, c = u"3"_s;
        QTest::newRow("first to the end") << 0 << 3 << QStringList{b, c, a};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{c, a, b};
        QTest::newRow("first one down") << 0 << 2 << QStringList{b, a, c};
        QTest::newRow("middle one up") << 1 << 0 << QStringList{b, a, c};
        QTest::newRow("dropped on itself") << 1 << 1 << QStringList{a, b, c};
        QTest::newRow("dropped just below itself") << 1 << 2 << QStringList{a, b, c};
        QTest::newRow("from out of range") << 3 << 0 << QStringList{a, b, c};
        QTest::newRow("to out of range") << 0 << 4 << QStringList{a, b, c};
        QTest::newRow("negative") << -1 << 0 << QStringList{a, b, c};
    }
    void reorderedFollowsTheDragIndexes()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        QCOMPARE(PlaylistLibrary::reordered({u"1"_s, u"2"_s, u"3"_s}, from, to), expected);
    }

    void addingSkipsIdsAlreadyThere_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one new, one held")
            << QStringList{u"a"_s, u"b"_s} << QStringList{u"b"_s, u"c"_s}
            << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("nothing new")
            << QStringList{u"a"_s} << QStringList{u"a"_s} << QStringList{u"a"_s};
        QTest::newRow("twice in one request, in its order")
            << QStringList{} << QStringList{u"c"_s, u"a"_s, u"c"_s} << QStringList{u"c"_s, u"a"_s};
        // A stored list that holds an id twice is left as it is.
        QTest::newRow("stored twice")
            << QStringList{u"a"_s, u"a"_s} << QStringList{u"a"_s} << QStringList{u"a"_s, u"a"_s};
    }
    void addingSkipsIdsAlreadyThere()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, added);
        QFETCH(QStringList, expected);
        QCOMPARE(PlaylistLibrary::withSongsAdded(ids, added), expected);
    }

    void theVersionFollowsTheRecordWhileTheSongHasIt_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("performed");
        QTest::addColumn<QString>("choice");
        QTest::newRow("nothing recorded") << QString() << u"רגיל"_s << u"רגיל"_s;
        QTest::newRow("recorded") << u"קל"_s << u"קל"_s << u"קל"_s;
        // The song lost that version: performed in its first, and the
        // drop-down shows no choice rather than a wrong one.
        QTest::newRow("recorded, since renamed") << u"ישן"_s << u"רגיל"_s << QString();
    }
    void theVersionFollowsTheRecordWhileTheSongHasIt()
    {
        QFETCH(QString, recorded);
        QFETCH(QString, performed);
        QFETCH(QString, choice);
        const Song song(kB, {.versions = OrderedStringMap{{u"רגיל"_s, u""_s}, {u"קל"_s, u""_s}}});
        OrderedStringMap versions;
        if (!recorded.isEmpty())
            versions.insert(kB, recorded);
        const Playlist playlist(kSet, {.songVersions = versions});
        QCOMPARE(PlaylistLibrary::versionToPerform(playlist, song), performed);
        QCOMPARE(PlaylistLibrary::versionChoice(playlist, song), choice);

        const Song empty(kA, {.versions = OrderedStringMap{}});
        QCOMPARE(PlaylistLibrary::versionToPerform(playlist, empty), QString());
    }

    void readsOnFirstUse()
    {
        QCOMPARE(playlists->status(), Status::Loading);
        QVERIFY(playlists->playlists().isEmpty());
        playlists->ensureLoaded();
        QCOMPARE(playlists->status(), Status::Ready);
        QCOMPARE(playlists->playlists().size(), 1);
        QCOMPARE(playlists->playlist(kSet)->songIds, (QStringList{kA, kB, kC}));
    }

    // Every write is in the store when it returns, and the list here holds
    // the same; names are trimmed and an empty one writes nothing.
    void writesReachTheStoreFirst()
    {
        playlists->load();
        QSignalSpy changed(playlists.get(), &PlaylistLibrary::playlistsChanged);

        QCOMPARE(playlists->create(u"   "_s), QString());
        QCOMPARE(changed.count(), 0);
        const QString id = playlists->create(u"  חזרה  "_s);
        QCOMPARE(id.size(), 36);
        QCOMPARE(stored(id)->name, u"חזרה"_s);
        QVERIFY(stored(id)->songIds.isEmpty());
        QCOMPARE(playlists->playlists().size(), 2);
        QCOMPARE(changed.count(), 1);

        // Renaming keeps the songs, their order, the versions and the date.
        QVERIFY(!playlists->rename(kSet, u" "_s));
        QVERIFY(playlists->rename(kSet, u"ערב שירה"_s));
        const auto renamed = stored(kSet);
        QCOMPARE(renamed->name, u"ערב שירה"_s);
        QCOMPARE(renamed->songIds, (QStringList{kA, kB, kC}));
        QCOMPARE(renamed->songVersions.value(kB), u"קל"_s);
        QCOMPARE(renamed->createdAt, QDateTime(QDate(2026, 1, 2), QTime(20, 0)));

        playlists->reorder(kSet, 0, 3);
        QCOMPARE(stored(kSet)->songIds, (QStringList{kB, kC, kA}));
        playlists->reorder(kSet, 2, 0);
        QCOMPARE(stored(kSet)->songIds, (QStringList{kA, kB, kC}));

        playlists->setSongVersion(kSet, kB, u"רגיל"_s);
        QCOMPARE(stored(kSet)->songVersions.value(kB), u"רגיל"_s);
        playlists->setSongVersion(kSet, kB, QString());
        QCOMPARE(stored(kSet)->songVersions.value(kB), u"רגיל"_s);

        // Removing keeps the version, so adding the song back brings it.
        playlists->removeSong(kSet, kB);
        QCOMPARE(stored(kSet)->songIds, (QStringList{kA, kC}));
        QCOMPARE(stored(kSet)->songVersions.value(kB), u"רגיל"_s);

        QCOMPARE(playlists->addSongs(kSet, {kC, kB}), 1);
        QCOMPARE(stored(kSet)->songIds, (QStringList{kA, kC, kB}));
        QCOMPARE(playlists->addSongs(kSet, {kA}), 0);
        QCOMPARE(stored(kSet)->songIds, (QStringList{kA, kC, kB}));
        QCOMPARE(playlists->playlist(kSet)->songIds, stored(kSet)->songIds);

        playlists->remove(id);
        QVERIFY(!stored(id));
        QCOMPARE(playlists->playlists().size(), 1);
        QVERIFY(SongRepository().getById(kA));

        // A playlist that is gone is not written again by a late request.
        playlists->addSongs(id, {kA});
        playlists->reorder(id, 0, 1);
        QVERIFY(!stored(id));
    }

    void aMissingSongResolvesToAPlaceholder()
    {
        const auto found = playlists->resolve(kA);
        QCOMPARE(found, songs->song(kA));
        const auto missing = playlists->resolve(kGone);
        QCOMPARE(missing->id, kGone);
        QCOMPARE(missing->title, u"(שיר לא נמצא)"_s);
        QCOMPARE(missing->versions.size(), 1);
        QCOMPARE(missing->versions.entries().first().second, QString());
    }

    // A song deleted in the library leaves every playlist that held it, its
    // version, set key and note with it, one at a time or a selection at
    // once; a playlist that never held it is not written. The edit that
    // follows starts from what is stored, so the song never comes back.
    void deletedSongsLeaveThePlaylists_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("readFirst");
        QTest::newRow("one song") << false << true;
        QTest::newRow("the selection bar's batch") << true << true;
        // Nobody looked at a playlist yet: the store is cleaned all the same.
        QTest::newRow("batch, playlists not read yet") << true << false;
    }
    void deletedSongsLeaveThePlaylists()
    {
        QFETCH(bool, batch);
        QFETCH(bool, readFirst);
        PlaylistRepository().save(Playlist(u"other"_s, {.songIds = QStringList{kC}}));
        PlaylistRepository().save(
            stored(kSet)->copyWith({.songTranspositions = QMap<QString, int>{{kB, 2}, {kC, -3}},
                                    .songNotes = OrderedStringMap{{kB, u"קאפו 2"_s}}}));
        if (readFirst)
            playlists->load();
        const auto otherBefore = stored(u"other"_s);
        QSignalSpy changed(playlists.get(), &PlaylistLibrary::playlistsChanged);

        songs->saveSong(songs->song(kA)->copyWith({.title = u"שונה"_s}));
        QCOMPARE(changed.count(), 0);

        if (batch)
            songs->removeSongs({kB});
        else
            songs->removeSong(kB);

        for (const auto &set : {stored(kSet), playlists->playlist(kSet)}) {
            QCOMPARE(set->songIds, (QStringList{kA, kC}));
            QVERIFY(!set->songVersions.contains(kB));
            QCOMPARE(set->songTranspositions, (QMap<QString, int>{{kC, -3}}));
            QVERIFY(set->songNotes.isEmpty());
        }
        QCOMPARE(stored(u"other"_s), otherBefore);
        QCOMPARE(playlists->playlist(u"other"_s)->songIds, QStringList{kC});

        // One drag after the delete: stored without the deleted song.
        playlists->reorder(kSet, 0, 2);
        QCOMPARE(stored(kSet)->songIds, (QStringList{kC, kA}));
    }

    // The set key and the note of a song: held to the range, trimmed, cut,
    // and taken out by 0 or an empty note; both outlive a removal of the
    // song from the set, as its version does.
    void setKeysAndNotes()
    {
        playlists->load();
        playlists->setSongTransposition(kSet, kB, 3);
        playlists->setSongTransposition(kSet, kC, -40);
        playlists->setSongNote(kSet, kB, u"  קאפו 2, מתחילים בפזמון \n"_s);
        playlists->setSongNote(kSet, kC, QString(500, u'א'));
        auto set = stored(kSet);
        QCOMPARE(set->songTranspositions,
                 (QMap<QString, int>{{kB, 3}, {kC, -Playlist::kMaxTransposition}}));
        QCOMPARE(set->songNotes.value(kB), u"קאפו 2, מתחילים בפזמון"_s);
        QCOMPARE(set->songNotes.value(kC).size(), PlaylistLibrary::kMaxNoteLength);

        playlists->removeSong(kSet, kB);
        QCOMPARE(stored(kSet)->songTranspositions.value(kB), 3);
        QCOMPARE(stored(kSet)->songNotes.value(kB), u"קאפו 2, מתחילים בפזמון"_s);

        playlists->setSongTransposition(kSet, kB, 0);
        playlists->setSongNote(kSet, kB, u"   "_s);
        set = stored(kSet);
        QVERIFY(!set->songTranspositions.contains(kB));
        QVERIFY(!set->songNotes.contains(kB));
        // The rest of the record is untouched.
        QCOMPARE(set->songVersions.value(kB), u"קל"_s);
        QCOMPARE(set->name, u"ערב"_s);
    }

    // Names in the Hebrew order (Hebrew before Latin), numbers by value,
    // whatever the case of a Latin name; or the newest first.
    void theListIsInNameOrderOrNewestFirst()
    {
        const auto made = [](const QString &name, int day) {
            return std::make_shared<const Playlist>(
                name, Playlist::Changes{.name = name,
                                        .createdAt = QDateTime(QDate(2026, 1, day), QTime(12, 0))});
        };
        const QList<std::shared_ptr<const Playlist>> lists{
            made(u"תל אביב"_s, 1), made(u"ערב 10"_s, 2), made(u"beta"_s, 3),
            made(u"ערב 9"_s, 4),   made(u"Alpha"_s, 5),  made(u"אביב"_s, 6)};
        const auto names = [](const auto &ordered) {
            QStringList out;
            for (const auto &p : ordered)
                out.append(p->name);
            return out;
        };
        QCOMPARE(
            names(PlaylistLibrary::listOrder(lists, false)),
            (QStringList{u"אביב"_s, u"ערב 9"_s, u"ערב 10"_s, u"תל אביב"_s, u"Alpha"_s, u"beta"_s}));
        QCOMPARE(
            names(PlaylistLibrary::listOrder(lists, true)),
            (QStringList{u"אביב"_s, u"Alpha"_s, u"ערב 9"_s, u"beta"_s, u"ערב 10"_s, u"תל אביב"_s}));
    }

    // The store refuses: the error reaches the caller, the list stays; a
    // failed read is an Error with an empty list.
    void aRefusedWriteChangesNothing()
    {
        playlists->load();
        const auto before = playlists->playlists();
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"playlists"_s); // as a box of another kind
        QSignalSpy changed(playlists.get(), &PlaylistLibrary::playlistsChanged);
        QVERIFY_THROWS_EXCEPTION(std::exception, playlists->create(u"x"_s));
        QVERIFY_THROWS_EXCEPTION(std::exception, playlists->reorder(kSet, 0, 3));
        QVERIFY_THROWS_EXCEPTION(std::exception, playlists->remove(kSet));
        QCOMPARE(playlists->playlists(), before);
        QCOMPARE(changed.count(), 0);

        playlists->load();
        QCOMPARE(playlists->status(), Status::Error);
        QVERIFY(!playlists->error().isEmpty());
        QVERIFY(playlists->playlists().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPlaylistLibrary)
#include "tst_playlist_library.moc"
