// The repositories over a real data folder: the song-deletion cascade, tags
// changed in place, chords renumbered with gaps, shortcut texts exactly.

#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/RepositoryBoxes.h"
#include "data/repositories/ShortcutRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

Song songWithTags(const QString &id, const QStringList &tags)
{
    // The id goes into the title, so each song's title is different.
    return Song(id, {.title = u"שיר "_s + id, .tags = tags});
}

Playlist playlist(const QString &id, const QStringList &songIds,
                  const OrderedStringMap &versions = {})
{
    return Playlist(id, {.name = u"רשימה "_s + id, .songIds = songIds, .songVersions = versions});
}

} // namespace

// As with the template tests, the repository members live across all tests, and init points them
// at a new empty folder.
class TestRepositories : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    SongRepository songs;
    PlaylistRepository playlists;
    TagRepository tags;
    CustomChordRepository chords;
    ShortcutRepository shortcuts;

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
    }

    void cleanup() { DatabaseManager::closeAll(); }

    void songsInKeyOrderAndGetByIdOfNothing()
    {
        songs.save(songWithTags(u"b"_s, {}));
        songs.save(songWithTags(u"a"_s, {}));
        const auto all = songs.getAll();
        QCOMPARE(all.size(), 2);
        // "b" was saved first, but getAll lists "a" first: the order comes from the keys, not from
        // the saves.
        QCOMPARE(all[0]->id, u"a"_s);
        QVERIFY(!songs.getById(u"missing"_s));
        QCOMPARE(songs.getById(u"b"_s)->id, u"b"_s);
        // The box's own object, shared by every reader.
        QCOMPARE(songs.getById(u"b"_s), songs.getById(u"b"_s));
    }

    // The repository removes the song alone: the playlists are written by
    // their one owner, PlaylistLibrary, which the library tells.
    void deletingASongWritesOnlyTheSong()
    {
        songs.save(songWithTags(u"s1"_s, {}));
        playlists.save(playlist(u"p1"_s, {u"s1"_s}));
        // The playlists box's write offset serves as a write counter: if it has not moved, nothing
        // was appended to that box.
        const qint64 before = RepositoryBoxes::playlists()->writeOffset();
        songs.remove(u"s1"_s);
        QVERIFY(!songs.getById(u"s1"_s));
        // Playlist p1 still names s1, yet its box was not written.
        QCOMPARE(RepositoryBoxes::playlists()->writeOffset(), before);
    }

    void deletingASongNoPlaylistHoldsWritesOnlyTheDeletion()
    {
        songs.save(songWithTags(u"s1"_s, {}));
        playlists.save(playlist(u"p1"_s, {u"other"_s}));
        const qint64 before = RepositoryBoxes::playlists()->writeOffset();
        songs.remove(u"s1"_s);
        QCOMPARE(RepositoryBoxes::playlists()->writeOffset(), before);
        // Deleting it again writes nothing at all.
        const qint64 songsBefore = RepositoryBoxes::songs()->writeOffset();
        // s1 is already gone, so this second remove must not append a deletion record; the
        // unchanged offset proves it.
        songs.remove(u"s1"_s);
        QCOMPARE(RepositoryBoxes::songs()->writeOffset(), songsBefore);
    }

    // Saving replaces the whole tag, a colour it no longer has included;
    // a tag read before keeps what it had.
    void savingAnExistingTagReplacesIt()
    {
        tags.save(Tag(u"t"_s, u"רוק"_s, u"#FF0000"_s));
        // held keeps the record as read before the second save, which the later checks show is
        // left unchanged.
        const auto held = tags.getAll().first();
        tags.save(Tag(u"t"_s, u"פופ"_s));
        QCOMPARE(tags.getAll().size(), 1);
        QCOMPARE(tags.getAll().first()->name, u"פופ"_s);
        // The new tag has no colour and the old colour is not carried over, so the save replaces
        // the tag rather than merging it.
        QVERIFY(!tags.getAll().first()->color);
        QCOMPARE(held->name, u"רוק"_s);
        QCOMPARE(held->color, u"#FF0000"_s);

        // Reading again after closing the boxes shows that the replacement itself was stored, not
        // just cached.
        DatabaseManager::closeAll();
        const auto reread = tags.getAll().first();
        QCOMPARE(reread->name, u"פופ"_s);
        QVERIFY(!reread->color);
    }

    void removeFromAllSongsTakesOneOccurrence()
    {
        // The tag "t" appears twice so the test can show that only one occurrence is removed.
        Song tagged = songWithTags(u"s1"_s, {u"t"_s, u"x"_s, u"t"_s});
        songs.save(tagged);
        songs.save(songWithTags(u"s2"_s, {u"y"_s}));
        const Timestamp updated = songs.getById(u"s1"_s)->updatedAt;
        const qint64 before = RepositoryBoxes::songs()->writeOffset();

        tags.removeFromAllSongs(u"t"_s);

        // Only the first "t" is taken out: t, x, t becomes x, t.
        QCOMPARE(songs.getById(u"s1"_s)->tags, (QStringList{u"x"_s, u"t"_s}));
        // Changing the tags this way does not touch updatedAt.
        QCOMPARE(songs.getById(u"s1"_s)->updatedAt, updated);
        QCOMPARE(songs.getById(u"s2"_s)->tags, QStringList{u"y"_s});
        // One write: s1's.
        const qint64 written = RepositoryBoxes::songs()->writeOffset() - before;
        DatabaseManager::closeAll();
        QCOMPARE(songs.getById(u"s1"_s)->tags, (QStringList{u"x"_s, u"t"_s}));
        // The test only checks that s1's change reached the file; s2, which lacks "t", keeps its
        // tags.
        QVERIFY(written > 0);
    }

    void chordsSortByOrderAndReorderLeavesGaps()
    {
        chords.save(CustomChord(u"c"_s, u"Cadd9"_s, 0));
        chords.save(CustomChord(u"a"_s, u"Asus2"_s, 1));
        chords.save(CustomChord(u"b"_s, u"Bm7b5"_s, 1));
        QStringList names;
        for (const auto &chord : chords.getAll())
            names.append(chord->name);
        // The sort is by order, so c (order 0) comes first and a and b (both order 1) follow.
        QCOMPARE(names, (QStringList{u"Cadd9"_s, u"Asus2"_s, u"Bm7b5"_s}));

        // Each id takes its position in the list as its order: b gets 0, the unknown "gone" takes
        // 1 without being stored, c gets 2 and a gets 3, which leaves a gap at 1.
        chords.reorder({u"b"_s, u"gone"_s, u"c"_s, u"a"_s});
        QList<qint64> orders;
        names.clear();
        for (const auto &chord : chords.getAll()) {
            names.append(chord->name);
            orders.append(chord->order);
        }
        QCOMPARE(names, (QStringList{u"Bm7b5"_s, u"Cadd9"_s, u"Asus2"_s}));
        QCOMPARE(orders, (QList<qint64>{0, 2, 3}));
    }

    void shortcutTextIsCompactAndInOrder()
    {
        const ShortcutDefinition definition(u"chord_1"_s, u"אקורד 1"_s, 49, true, false, false);
        QCOMPARE(
            ShortcutRepository::jsonText(definition),
            u"{\"id\":\"chord_1\",\"label\":\"אקורד 1\",\"keyId\":49,\"ctrl\":true,\"alt\":false,\"shift\":false}"_s);
        shortcuts.save(definition);
        // The box stores exactly the text that jsonText produces.
        QCOMPARE(RepositoryBoxes::shortcuts()->get(u"chord_1"_s)->toString(),
                 ShortcutRepository::jsonText(definition));
        const auto all = shortcuts.getAll();
        QVERIFY(all.contains(u"chord_1"_s));
        QCOMPARE(all.find(u"chord_1"_s).value(), definition);
        // Resetting deletes the stored entry, so nothing is left to list.
        shortcuts.reset(u"chord_1"_s);
        QVERIFY(shortcuts.getAll().isEmpty());
    }

    void badShortcutEntriesAreLeftOut_data()
    {
        QTest::addColumn<QVariant>("stored");
        // Each row stores a bad value under "bad" next to a good entry: a non-text value, text
        // that is not JSON, a JSON array, and an object with no keyId.
        QTest::newRow("not a text") << QVariant(42);
        QTest::newRow("not JSON") << QVariant(u"{id:"_s);
        QTest::newRow("not an object") << QVariant(u"[1]"_s);
        QTest::newRow("no keyId") << QVariant(
            u"{\"id\":\"x\",\"label\":\"x\",\"ctrl\":true,\"alt\":false,\"shift\":false}"_s);
    }

    void badShortcutEntriesAreLeftOut()
    {
        QFETCH(QVariant, stored);
        shortcuts.save(ShortcutDefinition(u"good"_s, u"טוב"_s, 50));
        RepositoryBoxes::shortcuts()->put(u"bad"_s, stored);
        const auto all = shortcuts.getAll();
        // Every kind of bad entry is skipped without error, and the good one is still listed.
        QCOMPARE(all.keys(), QStringList{u"good"_s});
    }
};

QTEST_GUILESS_MAIN(TestRepositories)
#include "tst_repositories.moc"
