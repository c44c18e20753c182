// The library's state: the search, filter and sort rules as tables; the
// fast index against those rules; and the providers over a real data folder
// (first load, reload keeping the old list, no store reads for a change of
// the view state, errors passed on, the selection set).

#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "state/ProviderContainer.h"
#include "state/library/AllCustomChordsProvider.h"
#include "state/library/AllSongsProvider.h"
#include "state/library/AllTagsProvider.h"
#include "state/library/FilteredSongsProvider.h"
#include "state/library/LibraryFilter.h"
#include "state/library/SearchQueryProvider.h"
#include "state/library/SelectedSongIdsProvider.h"
#include "state/library/SelectedTagFilterProvider.h"
#include "state/library/SongSearchIndex.h"
#include "state/library/SortModeProvider.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using SongList = QList<std::shared_ptr<const Song>>;
using Status = AsyncProvider::Status;

namespace {

// Tag ids as the store holds them: UUID texts, hex digits included. One
// was stored with capitals (an import from elsewhere may do that).
const QString kCoffee = u"c0ffee00-0000-4000-8000-00000000beef"_s;
const QString kOther = u"0a1b2c3d-0000-4000-8000-000000000002"_s;
const QString kUpper = u"FACADE00-0000-4000-8000-000000000003"_s;

std::shared_ptr<const Song> song(const QString &id, const QString &title, const QString &artist,
                                 const QStringList &tags = {})
{
    return std::make_shared<Song>(id,
                                  Song::Changes{.title = title, .artist = artist, .tags = tags});
}

// Titles and artists chosen so that code-unit order differs from any
// locale's: capitals before small letters, Latin before Hebrew, an empty
// artist before all.
SongList ruleSongs()
{
    return {
        song(u"trio"_s, u"Hello"_s, u"The Abc Trio"_s, {kCoffee}),
        song(u"say"_s, u"Say Hello"_s, u"Band"_s, {kOther}),
        song(u"shalom"_s, u"שלום עולם"_s, u"להקה"_s, {kCoffee, kOther}),
        song(u"zebra"_s, u"Zebra"_s, u""_s),
        song(u"apple"_s, u"apple"_s, u""_s, {kUpper}),
        song(u"Apple"_s, u"Apple"_s, u"band"_s),
    };
}

QStringList idsOf(const SongList &songs)
{
    QStringList ids;
    for (const auto &s : songs)
        ids.append(s->id);
    return ids;
}

std::optional<QString> filterOf(const QVariant &v)
{
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

} // namespace

class TestLibraryProviders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ProviderContainer> container;

    void store(const std::shared_ptr<const Song> &s) { SongRepository().save(*s); }

    AllSongsProvider &loadedSongs()
    {
        auto &all = container->read<AllSongsProvider>();
        if (!QTest::qWaitFor([&all] { return all.status() != Status::Loading; }))
            QTest::qFail("the songs never loaded", __FILE__, __LINE__);
        return all;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        container = std::make_unique<ProviderContainer>();
    }

    void cleanup()
    {
        container.reset();
        DatabaseManager::closeAll();
    }

    // ---- The rules -------------------------------------------------------

    void rules_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("tagFilter"); // invalid: none
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QStringList>("expected");

        const QVariant none;
        const auto T = SortMode::Title;
        const auto A = SortMode::Artist;
        QTest::newRow("empty query, every song by title")
            << u""_s << none << T
            << QStringList{u"Apple"_s, u"trio"_s, u"say"_s, u"zebra"_s, u"apple"_s, u"shalom"_s};
        QTest::newRow("by artist: empty artists first, by title among them")
            << u""_s << none << A
            << QStringList{u"zebra"_s, u"apple"_s, u"say"_s, u"trio"_s, u"Apple"_s, u"shalom"_s};
        QTest::newRow("'ABC' finds 'The Abc Trio'")
            << u"ABC"_s << none << T << QStringList{u"trio"_s};
        QTest::newRow("a capital query finds small letters")
            << u"HELLO"_s << none << T << QStringList{u"trio"_s, u"say"_s};
        QTest::newRow("artists of either case")
            << u"band"_s << none << A << QStringList{u"say"_s, u"Apple"_s};
        QTest::newRow("a single space")
            << u" "_s << none << T << QStringList{u"trio"_s, u"say"_s, u"shalom"_s};
        QTest::newRow("not trimmed") << u" hello"_s << none << T << QStringList{u"say"_s};
        QTest::newRow("trailing space must match too") << u"hello "_s << none << T << QStringList{};
        QTest::newRow("Hebrew title") << u"שלום"_s << none << T << QStringList{u"shalom"_s};
        QTest::newRow("Hebrew artist") << u"לה"_s << none << T << QStringList{u"shalom"_s};
        QTest::newRow("hex through tag ids")
            << u"beef"_s << none << T << QStringList{u"trio"_s, u"shalom"_s};
        QTest::newRow("tag id stored with capitals")
            << u"facade"_s << none << T << QStringList{u"apple"_s};
        QTest::newRow("nothing matches") << u"xyz"_s << none << T << QStringList{};
        QTest::newRow("tag filter")
            << u""_s << QVariant(kCoffee) << T << QStringList{u"trio"_s, u"shalom"_s};
        QTest::newRow("tag filter and query")
            << u"hello"_s << QVariant(kOther) << A << QStringList{u"say"_s};
        QTest::newRow("tag filter is exact, case included")
            << u""_s << QVariant(kCoffee.toUpper()) << T << QStringList{};
        QTest::newRow("tag filter no song carries")
            << u""_s << QVariant(u"deleted-tag"_s) << T << QStringList{};
    }

    void rules()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, tagFilter);
        QFETCH(SortMode, mode);
        QFETCH(QStringList, expected);
        const SongList songs = ruleSongs();
        QCOMPARE(idsOf(LibraryFilter::apply(songs, query, filterOf(tagFilter), mode)), expected);
        QCOMPARE(idsOf(SongSearchIndex(songs).filter(query, filterOf(tagFilter), mode)), expected);
    }

    // The index answers exactly as the rules, ties included, over the rule
    // songs with some awkward additions and over a generated library made
    // of few letters, so that many queries match partly and keys collide.
    void indexEqualsTheRules()
    {
        SongList songs = ruleSongs();
        songs.append(song(u"zebra-again"_s, u"Zebra"_s, u""_s));
        songs.append(song(u"abba-upper"_s, u"Waterloo"_s, u"ABBA"_s, {kOther, kOther}));
        songs.append(song(u"abba-lower"_s, u"Waterloo"_s, u"abba"_s, {kUpper}));
        songs.append(song(u"empty"_s, u""_s, u""_s));
        // A pasted title may hold a line break, and so may a pasted query.
        songs.append(song(u"two-lines"_s, u"Two\nLines"_s, u"Duo"_s));

        QRandomGenerator random(20240611);
        const QString letters = u"aAbBאב -e"_s;
        const QStringList tagPool{kCoffee, kOther, kUpper, u"b0a-e"_s};
        const auto randomText = [&](int maxLength) {
            QString text;
            const int length = random.bounded(maxLength + 1);
            for (int i = 0; i < length; ++i)
                text += letters.at(random.bounded(letters.size()));
            return text;
        };
        for (int i = 0; i < 300; ++i) {
            QStringList tags;
            for (int t = random.bounded(3); t > 0; --t)
                tags.append(tagPool.at(random.bounded(tagPool.size())));
            songs.append(song(u"gen-%1"_s.arg(i), randomText(5), randomText(3), tags));
        }

        QStringList queries{u""_s,     u" "_s,      u"  "_s,     u"-"_s,
                            u"beef"_s, u"BEEF"_s,   u"c0ffee"_s, u"FaCaDe"_s,
                            u"0"_s,    u"hello "_s, u" hello"_s, u"של"_s,
                            u"zz"_s,   u"\n"_s,     u"o\nl"_s,   u"o\nw"_s};
        for (const QChar first : letters) {
            queries.append(QString(first));
            for (const QChar second : letters)
                queries.append(QString(first) + second);
        }
        const QList<std::optional<QString>> filters{std::nullopt, kCoffee,      kOther, kUpper,
                                                    u"b0a-e"_s,   u"missing"_s, u""_s};

        const SongSearchIndex index(songs);
        for (const SortMode mode : {SortMode::Title, SortMode::Artist}) {
            for (const auto &filter : filters) {
                for (const QString &query : std::as_const(queries)) {
                    const QStringList expected =
                        idsOf(LibraryFilter::apply(songs, query, filter, mode));
                    const QStringList actual = idsOf(index.filter(query, filter, mode));
                    if (actual != expected) {
                        QFAIL(qPrintable(
                            u"query '%1', filter %2, mode %3:\n  expected %4\n  got      %5"_s.arg(
                                query, filter.value_or(u"none"_s),
                                QString::number(static_cast<int>(mode)), expected.join(u' '),
                                actual.join(u' '))));
                    }
                }
            }
        }
    }

    // ---- The providers on a real store ----------------------------------

    void firstLoadThenDataAndTheFilteredListFollows()
    {
        store(song(u"b"_s, u"Beta"_s, u""_s));
        store(song(u"a"_s, u"alpha"_s, u""_s));
        auto &filtered = container->read<FilteredSongsProvider>();
        auto &all = container->read<AllSongsProvider>();
        QCOMPARE(all.status(), Status::Loading);
        QCOMPARE(filtered.status(), Status::Loading);
        QVERIFY(all.songs().isEmpty());
        QVERIFY(filtered.songs().isEmpty());

        QSignalSpy spy(&filtered, &FilteredSongsProvider::changed);
        QTRY_COMPARE(filtered.status(), Status::Data);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(idsOf(all.songs()), (QStringList{u"a"_s, u"b"_s}));      // key order
        QCOMPARE(idsOf(filtered.songs()), (QStringList{u"b"_s, u"a"_s})); // 'B' < 'a'

        // Read for the first time after the songs are in: data at once.
        ProviderContainer later;
        auto &laterAll = later.read<AllSongsProvider>();
        QTRY_COMPARE(laterAll.status(), Status::Data);
        auto &laterFiltered = later.read<FilteredSongsProvider>();
        QCOMPARE(laterFiltered.status(), Status::Data);
        QCOMPARE(laterFiltered.count(), 2);
    }

    // After a write and an invalidation the old list stays, in both the
    // loaded and the filtered list, until the reload; then both are new.
    void invalidationKeepsThePreviousSongsUntilTheReload()
    {
        store(song(u"a"_s, u"Alpha"_s, u""_s));
        auto &all = loadedSongs();
        auto &filtered = container->read<FilteredSongsProvider>();
        QCOMPARE(filtered.count(), 1);
        const auto before = all.songs();

        store(song(u"b"_s, u"Beta"_s, u""_s));
        all.invalidate();
        QVERIFY(all.isReloading());
        QCOMPARE(all.status(), Status::Data);
        QCOMPARE(all.songs(), before);
        QCOMPARE(filtered.status(), Status::Data);
        QCOMPARE(idsOf(filtered.songs()), QStringList{u"a"_s});

        QTRY_VERIFY(!all.isReloading());
        QCOMPARE(all.count(), 2);
        QCOMPARE(idsOf(filtered.songs()), (QStringList{u"a"_s, u"b"_s}));
    }

    // The view state recomputes at once, inside its own setter, and never
    // reads the store; the songs' new list keeps the view state.
    void viewStateRecomputesWithoutReloading()
    {
        store(song(u"1"_s, u"Zulu"_s, u"Aleph"_s, {kCoffee}));
        store(song(u"2"_s, u"Yankee"_s, u"Bet"_s, {kOther}));
        store(song(u"3"_s, u"Xray"_s, u""_s, {kCoffee}));
        auto &all = loadedSongs();
        auto &filtered = container->read<FilteredSongsProvider>();
        const int loads = all.loads();
        QSignalSpy spy(&filtered, &FilteredSongsProvider::changed);

        container->read<SortModeProvider>().set(SortMode::Artist);
        QCOMPARE(idsOf(filtered.songs()), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
        container->read<SelectedTagFilterProvider>().set(kCoffee);
        QCOMPARE(idsOf(filtered.songs()), (QStringList{u"3"_s, u"1"_s}));
        container->read<SearchQueryProvider>().set(u"ZU"_s);
        QCOMPARE(idsOf(filtered.songs()), QStringList{u"1"_s});
        QCOMPARE(spy.count(), 3);

        QCoreApplication::processEvents();
        QCOMPARE(all.loads(), loads);
        QVERIFY(!all.isReloading());

        store(song(u"4"_s, u"Zulu 2"_s, u""_s, {kCoffee}));
        all.invalidate();
        QTRY_COMPARE(all.count(), 4);
        QCOMPARE(all.loads(), loads + 1);
        QCOMPARE(idsOf(filtered.songs()), (QStringList{u"4"_s, u"1"_s}));
    }

    // Taking a tag off every song stores new songs: after the invalidation
    // the filter sees the new tags, and the list read before keeps its own.
    void aTagTakenOffIsSeenAfterTheReload()
    {
        store(song(u"1"_s, u"One"_s, u""_s, {kCoffee}));
        store(song(u"2"_s, u"Two"_s, u""_s, {kCoffee, kOther}));
        auto &all = loadedSongs();
        auto &filtered = container->read<FilteredSongsProvider>();
        container->read<SelectedTagFilterProvider>().set(kCoffee);
        QCOMPARE(filtered.count(), 2);
        const auto before = all.songs();

        TagRepository().removeFromAllSongs(kCoffee);
        all.invalidate();
        QTRY_VERIFY(!all.isReloading());
        QVERIFY(all.songs() != before);
        QVERIFY(before.first()->tags.contains(kCoffee));
        QCOMPARE(filtered.count(), 0);
        container->read<SearchQueryProvider>().set(u"c0ffee"_s);
        container->read<SelectedTagFilterProvider>().set(std::nullopt);
        QCOMPARE(filtered.count(), 0);
    }

    // Setting a state provider to the value it has emits nothing, so a
    // screen that writes back what it shows causes no recomputation.
    void stateProvidersEmitOnlyOnARealChange()
    {
        auto &query = container->read<SearchQueryProvider>();
        auto &tag = container->read<SelectedTagFilterProvider>();
        auto &sort = container->read<SortModeProvider>();
        QCOMPARE(query.value(), u""_s);
        QVERIFY(!tag.value());
        QCOMPARE(sort.value(), SortMode::Title);
        QSignalSpy querySpy(&query, &SearchQueryProvider::changed);
        QSignalSpy tagSpy(&tag, &SelectedTagFilterProvider::changed);
        QSignalSpy sortSpy(&sort, &SortModeProvider::changed);

        query.set(u""_s);
        tag.set(std::nullopt);
        sort.set(SortMode::Title);
        QCOMPARE(querySpy.count() + tagSpy.count() + sortSpy.count(), 0);

        query.set(u"a "_s);
        query.set(u"a "_s);
        QCOMPARE(query.value(), u"a "_s);
        tag.set(u""_s); // an empty id is a filter, unlike none
        tag.set(u""_s);
        sort.set(SortMode::Artist);
        sort.set(SortMode::Artist);
        QCOMPARE(querySpy.count(), 1);
        QCOMPARE(tagSpy.count(), 1);
        QCOMPARE(sortSpy.count(), 1);
        tag.set(std::nullopt);
        QCOMPARE(tagSpy.count(), 2);
    }

    // A failed load: no songs, the same error in the filtered list; after a
    // successful reload both have data again.
    void anErrorPassesThrough()
    {
        store(song(u"a"_s, u"Alpha"_s, u""_s));
        auto &all = loadedSongs();
        auto &filtered = container->read<FilteredSongsProvider>();
        QCOMPARE(filtered.count(), 1);

        // The songs' box held open as a box of another kind: the
        // repository's open fails the way a damaged or locked box does.
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"songs"_s);
        all.invalidate();
        QTRY_COMPARE(all.status(), Status::Error);
        QVERIFY(all.songs().isEmpty());
        QVERIFY(!all.error().isEmpty());
        QCOMPARE(filtered.status(), Status::Error);
        QCOMPARE(filtered.error(), all.error());
        QVERIFY(filtered.songs().isEmpty());
        // The view state still changes, and the error stays.
        container->read<SearchQueryProvider>().set(u"a"_s);
        QCOMPARE(filtered.status(), Status::Error);

        DatabaseManager::closeAll();
        all.invalidate();
        QTRY_COMPARE(all.status(), Status::Data);
        QCOMPARE(filtered.status(), Status::Data);
        QVERIFY(filtered.error().isEmpty());
        QCOMPARE(idsOf(filtered.songs()), QStringList{u"a"_s});
    }

    void anErrorOnTheFirstLoad()
    {
        DatabaseManager::openBox(u"songs"_s);
        auto &filtered = container->read<FilteredSongsProvider>();
        QTRY_COMPARE(filtered.status(), Status::Error);
        QCOMPARE(filtered.error(), container->read<AllSongsProvider>().error());
    }

    void tagsAndCustomChordsLoad()
    {
        TagRepository().save(Tag(u"t2"_s, u"רוק"_s));
        TagRepository().save(Tag(u"t1"_s, u"פופ"_s));
        CustomChordRepository().save(CustomChord(u"c1"_s, u"Am7b5"_s, 2));
        CustomChordRepository().save(CustomChord(u"c2"_s, u"Dsus4"_s, 1));
        auto &tags = container->read<AllTagsProvider>();
        auto &chords = container->read<AllCustomChordsProvider>();
        QTRY_COMPARE(tags.status(), Status::Data);
        QTRY_COMPARE(chords.status(), Status::Data);
        QCOMPARE(tags.count(), 2);
        QCOMPARE(tags.tags().first()->id, u"t1"_s);
        QCOMPARE(chords.customChords().first()->name, u"Dsus4"_s);

        TagRepository().remove(u"t1"_s);
        tags.invalidate();
        QCOMPARE(tags.count(), 2);
        QTRY_COMPARE(tags.count(), 1);
    }

    // ---- The selection ---------------------------------------------------

    void selectionIsAnOrderedSetReplacedWhole()
    {
        auto &selection = container->read<SelectedSongIdsProvider>();
        QCOMPARE(selection.count(), 0);
        QSignalSpy spy(&selection, &SelectedSongIdsProvider::changed);

        selection.set({u"b"_s, u"a"_s, u"b"_s, u"c"_s, u"a"_s});
        QCOMPARE(selection.ids(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
        QCOMPARE(selection.count(), 3);
        QVERIFY(selection.contains(u"c"_s));
        QVERIFY(!selection.contains(u"d"_s));
        QCOMPARE(spy.count(), 1);

        // The same set, even spelled with duplicates, is no change.
        selection.set({u"b"_s, u"b"_s, u"a"_s, u"c"_s});
        QCOMPARE(spy.count(), 1);
        // A new order is a new value.
        selection.set({u"a"_s, u"b"_s, u"c"_s});
        QCOMPARE(spy.count(), 2);

        selection.set({});
        QCOMPARE(selection.count(), 0);
        QVERIFY(!selection.contains(u"a"_s));
        QCOMPARE(spy.count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestLibraryProviders)
#include "tst_library_providers.moc"
