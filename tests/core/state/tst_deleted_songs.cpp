// Undoing a deletion of songs, against a real data folder: the songs come
// back with their ids and stored contents, and every playlist that held
// them gets its entries back in their places with their versions, set keys
// and notes, in the store as well as in the lists.

#include "data/database/DatabaseManager.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "state/library/DeletedSongs.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {
// Fixed ids, so stored contents before deletion and after undo can be compared string for string.
const QString kA = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
const QString kB = u"aaaaaaaa-0000-4000-8000-000000000002"_s;
const QString kC = u"aaaaaaaa-0000-4000-8000-000000000003"_s;
const QString kD = u"aaaaaaaa-0000-4000-8000-000000000004"_s;

// Everything a playlist carries, as one comparable string.
QString described(const Playlist &playlist)
{
    // Joins the name, the song ids, versions (id=name), transpositions (id^steps) and notes
    // (id#text) with "|". A lost or moved detail in any of these changes the string.
    QStringList parts{playlist.name, playlist.songIds.join(u',')};
    for (const auto &entry : playlist.songVersions)
        parts << entry.first + u'=' + entry.second;
    for (auto it = playlist.songTranspositions.cbegin(); it != playlist.songTranspositions.cend();
         ++it)
        parts << it.key() + u'^' + QString::number(it.value());
    for (const auto &entry : playlist.songNotes)
        parts << entry.first + u'#' + entry.second;
    return parts.join(u'|');
}

QString storedSong(const QString &id)
{
    const auto song = SongRepository().getById(id);
    // The whole stored JSON is compared, so a restored song must match every field, timestamps
    // included.
    return song ? QString::fromStdString(song->toJson().dump()) : QString();
}

QString storedPlaylist(const QString &id)
{
    const auto playlist = PlaylistRepository().getById(id);
    // An empty string when the playlist is not stored.
    return playlist ? described(*playlist) : QString();
}
} // namespace

class TestDeletedSongs : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SongLibrary> songs;
    std::unique_ptr<PlaylistLibrary> playlists;
    // Built on references to songs and playlists, which is why cleanup resets it before them.
    std::unique_ptr<DeletedSongs> deleted;

    // Before any deletion.
    QMap<QString, QString> songsBefore;
    // Filled in init before any deletion. checkEverythingAsBefore compares against it.
    QMap<QString, QString> playlistsBefore;

    // Checks both the store and the in-memory libraries. Restoring the store alone would pass the
    // first comparison but fail the second.
    void checkEverythingAsBefore()
    {
        for (auto it = songsBefore.cbegin(); it != songsBefore.cend(); ++it) {
            QCOMPARE(storedSong(it.key()), it.value());
            QVERIFY(songs->song(it.key()));
        }
        for (auto it = playlistsBefore.cbegin(); it != playlistsBefore.cend(); ++it) {
            QCOMPARE(storedPlaylist(it.key()), it.value());
            QCOMPARE(described(*playlists->playlist(it.key())), it.value());
        }
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository repo;
        // An old fixed time, so a restore that re-saved the song with a new time would show in the
        // stored JSON.
        const Timestamp old(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));
        repo.save(Song(kA, {.title = u"ראשון"_s, .artist = u"זמר"_s}));
        repo.save(
            Song(kB, {.title = u"שני"_s,
                      .tags = QStringList{u"t1"_s},
                      .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]א"_s}, {u"קל"_s, u"[C]ב"_s}},
                      .originalKey = u"Am"_s,
                      .createdAt = old,
                      .updatedAt = old}));
        repo.save(Song(kC, {.title = u"שלישי"_s}));
        repo.save(Song(kD, {.title = u"רביעי"_s}));
        // evening holds all four songs and attaches a version, transpositions and a note to them,
        // so undo must put all of these back.
        PlaylistRepository().save(
            Playlist(u"evening"_s, {.name = u"ערב"_s,
                                    .songIds = QStringList{kA, kB, kC, kD},
                                    .songVersions = OrderedStringMap{{kB, u"קל"_s}},
                                    .songTranspositions = QMap<QString, int>{{kB, -2}, {kC, 3}},
                                    .songNotes = OrderedStringMap{{kB, u"קאפו 2"_s}}}));
        PlaylistRepository().save(
            Playlist(u"morning"_s, {.name = u"בוקר"_s, .songIds = QStringList{kC, kA}}));
        // The libraries are created after the store is written, so load reads these songs.
        // playlists is not loaded here; the test decides.
        songs = std::make_unique<SongLibrary>();
        songs->load();
        playlists = std::make_unique<PlaylistLibrary>(*songs);
        deleted = std::make_unique<DeletedSongs>(*songs, *playlists);
        songsBefore.clear();
        playlistsBefore.clear();
        for (const QString &id : {kA, kB, kC, kD})
            songsBefore.insert(id, storedSong(id));
        for (const QString &id : {u"evening"_s, u"morning"_s})
            playlistsBefore.insert(id, storedPlaylist(id));
    }

    void cleanup()
    {
        deleted.reset();
        playlists.reset();
        songs.reset();
        DatabaseManager::closeAll();
    }

    // One from the stage or the editor, many from the selection: either
    // way all of it comes back, before or after the playlists were read.
    void undoPutsSongsAndTheirSetEntriesBack_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("playlistsReadFirst");
        QTest::newRow("one song") << QStringList{kB} << true;
        QTest::newRow("one song, playlists not read yet") << QStringList{kB} << false;
        // The selections are given out of list order, so restoring must not depend on the order
        // the ids arrive in.
        QTest::newRow("a selection") << QStringList{kD, kB, kC} << true;
        QTest::newRow("a selection, playlists not read yet") << QStringList{kC, kA} << false;
    }
    void undoPutsSongsAndTheirSetEntriesBack()
    {
        QFETCH(QStringList, ids);
        QFETCH(bool, playlistsReadFirst);
        // When false, the playlist library has never been loaded before deleting and undoing, and
        // undo must still restore the stored playlists.
        if (playlistsReadFirst)
            playlists->load();
        QSignalSpy deletions(deleted.get(), &DeletedSongs::deleted);
        // One id goes through removeSong and several through removeSongs. Either way exactly one
        // deleted signal is expected, carrying the number of songs removed.
        if (ids.size() == 1)
            songs->removeSong(ids.constFirst());
        else
            songs->removeSongs(ids);
        QCOMPARE(deletions.size(), 1);
        QCOMPARE(deletions.at(0).at(0).toInt(), ids.size());
        QVERIFY(deleted->canUndo());
        for (const QString &id : ids) {
            QVERIFY(!SongRepository().getById(id));
            // The deletion also takes the ids out of the stored playlist, which is what undo has
            // to reverse.
            QVERIFY(!PlaylistRepository().getById(u"evening"_s)->songIds.contains(id));
        }

        deleted->undo();

        // An undo is used up once done.
        QVERIFY(!deleted->canUndo());
        checkEverythingAsBefore();
    }

    // Only the last deletion is kept; once forgotten, nothing comes back.
    void onlyTheLastDeletionCanBeUndone()
    {
        // Two separate deletions. Undo brings back only C, so A stays gone and morning, which was
        // [C, A], ends as [C].
        songs->removeSong(kA);
        songs->removeSong(kC);
        deleted->undo();
        QVERIFY(songs->song(kC));
        QVERIFY(!songs->song(kA));
        QCOMPARE(playlists->playlist(u"morning"_s)->songIds, QStringList{kC});

        songs->removeSong(kD);
        // forget drops the pending deletion, so the following undo restores nothing, in memory or
        // in the store.
        deleted->forget();
        deleted->undo();
        QVERIFY(!songs->song(kD));
        QVERIFY(!SongRepository().getById(kD));
    }

    // What happened to the set lists while the bar showed stays: a playlist
    // deleted meanwhile is not brought back, and one edited keeps the edit.
    void undoKeepsWhatChangedMeanwhile()
    {
        songs->removeSongs({kA, kB});
        playlists->remove(u"morning"_s);
        // After A and B are removed, evening is [C, D], and the reorder makes it [D, C]. Undo puts
        // A and B back at their earlier places 0 and 1, giving [A, B, D, C].
        playlists->reorder(u"evening"_s, 1, 0); // [C, D] -> [D, C]
        deleted->undo();
        QVERIFY(!PlaylistRepository().getById(u"morning"_s));
        QCOMPARE(PlaylistRepository().getById(u"evening"_s)->songIds,
                 (QStringList{kA, kB, kD, kC}));
        QCOMPARE(storedSong(kB), songsBefore.value(kB));
    }

    void putBackRule_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("putBack");
        QTest::addColumn<QStringList>("expected");
        const QString a = u"a"_s, b = u"b"_s, c = u"c"_s, x = u"x"_s;
        // Worked cases: a list emptied meanwhile gets the song appended. A song held twice comes
        // back twice, and one already back is not added again. A song added meanwhile stays after
        // the restored ones, so [b, x] with a put back gives [a, b, x].
        QTest::newRow("unchanged rest")
            << QStringList{a, b, c} << QStringList{b} << QStringList{a, c} << QStringList{a, b, c};
        QTest::newRow("list shortened meanwhile: at the end")
            << QStringList{a, b, c} << QStringList{} << QStringList{c} << QStringList{c};
        QTest::newRow("held twice")
            << QStringList{a, b, a} << QStringList{b} << QStringList{a} << QStringList{a, b, a};
        QTest::newRow("already back is left alone")
            << QStringList{a, b} << QStringList{b, a} << QStringList{a} << QStringList{b, a};
        QTest::newRow("a song added meanwhile keeps its place")
            << QStringList{a, b} << QStringList{b, x} << QStringList{a} << QStringList{a, b, x};
    }
    void putBackRule()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, current);
        QFETCH(QStringList, putBack);
        QFETCH(QStringList, expected);
        const Playlist old(u"p"_s, {.songIds = before});
        const Playlist now(u"p"_s, {.songIds = current});
        // withSongsPutBack is static, so the rule is tested without any library or store.
        QCOMPARE(PlaylistLibrary::withSongsPutBack(now, old, putBack).songIds, expected);
    }
};

QTEST_GUILESS_MAIN(TestDeletedSongs)
#include "tst_deleted_songs.moc"
