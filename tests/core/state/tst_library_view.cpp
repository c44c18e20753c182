// The library screen's state: the search, filter and sort rules as tables;
// the fast index against those rules; and the view over a real data folder
// (following the library's loads and saves, no store reads for a change of
// the view state, errors passed on, the selection set and the actions on
// the selected songs).

#include "LibraryFilter.h"
#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "state/library/LibraryView.h"
#include "state/library/SongLibrary.h"
#include "state/library/SongSearchIndex.h"
#include "state/library/TagChoices.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using SongList = QList<std::shared_ptr<const Song>>;
using Status = SongLibrary::Status;

namespace {

// Tag ids as the store holds them: UUID texts, hex digits included. One
// was stored with capitals (an import from elsewhere may do that).
const QString kCoffee = u"c0ffee00-0000-4000-8000-00000000beef"_s;
const QString kOther = u"0a1b2c3d-0000-4000-8000-000000000002"_s;
const QString kUpper = u"FACADE00-0000-4000-8000-000000000003"_s;

std::shared_ptr<const Song> song(const QString &id, const QString &title, const QString &artist,
                                 const QStringList &tags = {})
{
    return std::make_shared<const Song>(
        id, Song::Changes{.title = title, .artist = artist, .tags = tags});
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

class TestLibraryView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SongLibrary> library;
    std::unique_ptr<LibraryView> view;

    void store(const std::shared_ptr<const Song> &s) { SongRepository().save(*s); }

    // The library read from the store, with a view over it.
    void load()
    {
        library->load();
        QCOMPARE(library->status(), Status::Ready);
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        library = std::make_unique<SongLibrary>();
        view = std::make_unique<LibraryView>(*library);
    }

    void cleanup()
    {
        view.reset();
        library.reset();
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

    // ---- The view over a real store ------------------------------------

    void followsTheLibrarysLoad()
    {
        store(song(u"b"_s, u"Beta"_s, u""_s));
        store(song(u"a"_s, u"alpha"_s, u""_s));
        QVERIFY(view->shownSongs().isEmpty());
        QSignalSpy spy(view.get(), &LibraryView::shownSongsChanged);
        library->loadLater();
        QVERIFY(view->shownSongs().isEmpty()); // not before the next turn
        QTRY_COMPARE(library->status(), Status::Ready);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(idsOf(library->songs()), (QStringList{u"a"_s, u"b"_s}));   // key order
        QCOMPARE(idsOf(view->shownSongs()), (QStringList{u"b"_s, u"a"_s})); // 'B' < 'a'

        // A view made after the library was read shows the list at once.
        LibraryView later(*library);
        QCOMPARE(later.shownSongs().size(), 2);
    }

    // At start-up the songs box is read, and the list and its index made,
    // on another thread. The load takes them only when the box it opens is
    // the one they were made from, unchanged; otherwise it reads afresh.
    // Either way the library and the view are as after a plain load.
    void preparedInTheBackground_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("taken");
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("a song saved") << u"save"_s << false;
        QTest::newRow("the store closed") << u"close"_s << false;
    }

    void preparedInTheBackground()
    {
        QFETCH(QString, meanwhile);
        store(song(u"b"_s, u"Beta"_s, u""_s));
        store(song(u"a"_s, u"alpha"_s, u""_s));
        DatabaseManager::closeAll();

        library->prepareInBackground();
        QStringList expected{u"a"_s, u"b"_s};
        if (meanwhile == u"save"_s) {
            store(song(u"c"_s, u"Gamma"_s, u""_s));
            expected.append(u"c"_s);
        } else if (meanwhile == u"close"_s) {
            DatabaseManager::closeAll();
        }
        bool shownAtReset = false;
        connect(library.get(), &SongLibrary::songsReset, this,
                [&] { shownAtReset = view->shownSongs().size() == expected.size(); });
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);
        load();
        QVERIFY(shownAtReset);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(idsOf(library->songs()), expected);
        QCOMPARE(library->song(u"b"_s)->title, u"Beta"_s);
        QVERIFY(!library->song(u"x"_s));
        QCOMPARE(idsOf(view->shownSongs()).first(), u"b"_s); // 'B' < 'a'
        // Only while the load tells of it.
        QVERIFY(!library->takePreparedIndex());
    }

    // The library's own rule for what it takes: only during the load's
    // reset, and only what was made from the box the load opened.
    void preparedIndexOnlyFromTheSameBox_data() { preparedInTheBackground_data(); }

    void preparedIndexOnlyFromTheSameBox()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, taken);
        view.reset(); // nobody else takes it
        store(song(u"a"_s, u"alpha"_s, u""_s));
        DatabaseManager::closeAll();
        library->prepareInBackground();
        if (meanwhile == u"save"_s)
            store(song(u"c"_s, u"Gamma"_s, u""_s));
        else if (meanwhile == u"close"_s)
            DatabaseManager::closeAll();
        std::optional<SongSearchIndex> index;
        connect(library.get(), &SongLibrary::songsReset, this,
                [&] { index = library->takePreparedIndex(); });
        load();
        QCOMPARE(index.has_value(), taken);
        if (index)
            QCOMPARE(index->songs(), library->songs());
    }

    // The view state recomputes at once, inside its own setter, and never
    // reads the store; a saved song keeps the view state.
    void viewStateRecomputesWithoutReadingTheStore()
    {
        store(song(u"1"_s, u"Zulu"_s, u"Aleph"_s, {kCoffee}));
        store(song(u"2"_s, u"Yankee"_s, u"Bet"_s, {kOther}));
        store(song(u"3"_s, u"Xray"_s, u""_s, {kCoffee}));
        load();
        QSignalSpy spy(view.get(), &LibraryView::shownSongsChanged);
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);

        view->setSortMode(SortMode::Artist);
        QCOMPARE(idsOf(view->shownSongs()), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
        view->setTagFilter(kCoffee);
        QCOMPARE(idsOf(view->shownSongs()), (QStringList{u"3"_s, u"1"_s}));
        view->setSearchQuery(u"ZU"_s);
        QCOMPARE(idsOf(view->shownSongs()), QStringList{u"1"_s});
        QCOMPARE(spy.count(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(resets.count(), 0);

        library->saveSong(*song(u"4"_s, u"Zulu 2"_s, u""_s, {kCoffee}));
        QCOMPARE(idsOf(view->shownSongs()), (QStringList{u"4"_s, u"1"_s}));
        QCOMPARE(resets.count(), 0);
    }

    // Taking a tag off every song stores new songs: the filter sees them at
    // once, and the records the view showed before are untouched values.
    void aTagTakenOffEverySongIsSeenAtOnce()
    {
        store(song(u"1"_s, u"One"_s, u""_s, {kCoffee}));
        store(song(u"2"_s, u"Two"_s, u""_s, {kCoffee, kOther}));
        load();
        view->setTagFilter(kCoffee);
        QCOMPARE(view->shownSongs().size(), 2);
        const auto before = view->shownSongs();

        library->removeTagFromAllSongs(kCoffee);
        QCOMPARE(view->shownSongs().size(), 0);
        QVERIFY(before.first()->tags.contains(kCoffee));
        view->setSearchQuery(u"c0ffee"_s);
        view->setTagFilter({});
        QCOMPARE(view->shownSongs().size(), 0);
    }

    // Setting a value the view has emits nothing, so a screen that writes
    // back what it shows causes no recomputation.
    void settersEmitOnlyOnARealChange()
    {
        QCOMPARE(view->searchQuery(), u""_s);
        QCOMPARE(view->tagFilter(), u""_s);
        QCOMPARE(view->sortMode(), SortMode::Title);
        QSignalSpy querySpy(view.get(), &LibraryView::searchQueryChanged);
        QSignalSpy tagSpy(view.get(), &LibraryView::tagFilterChanged);
        QSignalSpy sortSpy(view.get(), &LibraryView::sortModeChanged);
        QSignalSpy shownSpy(view.get(), &LibraryView::shownSongsChanged);

        view->setSearchQuery(u""_s);
        view->setTagFilter(u""_s);
        view->setSortMode(SortMode::Title);
        QCOMPARE(querySpy.count() + tagSpy.count() + sortSpy.count() + shownSpy.count(), 0);

        view->setSearchQuery(u"a "_s);
        view->setSearchQuery(u"a "_s);
        QCOMPARE(view->searchQuery(), u"a "_s);
        view->setTagFilter(kOther);
        view->setTagFilter(kOther);
        view->setSortMode(SortMode::Artist);
        view->setSortMode(SortMode::Artist);
        QCOMPARE(querySpy.count(), 1);
        QCOMPARE(tagSpy.count(), 1);
        QCOMPARE(sortSpy.count(), 1);
        QCOMPARE(shownSpy.count(), 3);
    }

    // A failed read: no songs and the store's error; after a successful
    // read the list is back.
    void anErrorEmptiesTheListUntilTheNextRead()
    {
        store(song(u"a"_s, u"Alpha"_s, u""_s));
        load();
        QCOMPARE(view->shownSongs().size(), 1);

        // The songs' box held open as a box of another kind: the
        // repository's open fails the way a damaged or locked box does.
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"songs"_s);
        library->load();
        QCOMPARE(library->status(), Status::Error);
        QVERIFY(library->songs().isEmpty());
        QVERIFY(!library->error().isEmpty());
        QVERIFY(view->shownSongs().isEmpty());
        view->setSearchQuery(u"a"_s);
        QCOMPARE(library->status(), Status::Error);

        DatabaseManager::closeAll();
        library->load();
        QCOMPARE(library->status(), Status::Ready);
        QVERIFY(library->error().isEmpty());
        QCOMPARE(idsOf(view->shownSongs()), QStringList{u"a"_s});
    }

    // ---- The selection ---------------------------------------------------

    void selectionIsAnOrderedSetReplacedWhole()
    {
        QCOMPARE(view->selectedIds().size(), 0);
        QSignalSpy spy(view.get(), &LibraryView::selectionChanged);

        view->setSelectedIds({u"b"_s, u"a"_s, u"b"_s, u"c"_s, u"a"_s});
        QCOMPARE(view->selectedIds(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
        QVERIFY(view->isSelected(u"c"_s));
        QVERIFY(!view->isSelected(u"d"_s));
        QCOMPARE(spy.count(), 1);

        // The same set, even spelled with duplicates, is no change.
        view->setSelectedIds({u"b"_s, u"b"_s, u"a"_s, u"c"_s});
        QCOMPARE(spy.count(), 1);
        // A new order is a new value.
        view->setSelectedIds({u"a"_s, u"b"_s, u"c"_s});
        QCOMPARE(spy.count(), 2);

        view->setSelectedIds({});
        QVERIFY(!view->isSelected(u"a"_s));
        QCOMPARE(spy.count(), 3);
    }

    // ---- Actions on the selected songs -----------------------------------

    // The loaded songs, in the library's order: not the selection's, not the
    // shown order, and only those found.
    void selectedSongsAreTheLoadedOnesInLibraryOrder()
    {
        for (const auto &s : ruleSongs())
            store(s);
        load();
        view->setSelectedIds({u"zebra"_s, u"not-loaded"_s, u"Apple"_s, u"say"_s});
        QCOMPARE(idsOf(view->selectedSongs()), (QStringList{u"Apple"_s, u"say"_s, u"zebra"_s}));
        view->setSelectedIds({u"not-loaded"_s});
        QVERIFY(view->selectedSongs().isEmpty());
    }

    // Tagging writes the songs the choices change, keeps their dates, leaves
    // the others and the selection alone, and costs one reset of the list.
    void retaggingStoresTheChoicesAndKeepsTheDates()
    {
        const Timestamp then = *Timestamp::fromIsoString(u"2024-03-01T10:00:00.000"_s);
        SongRepository().save(
            Song(u"one"_s, {.title = u"One"_s, .tags = QStringList{kCoffee}, .updatedAt = then}));
        SongRepository().save(
            Song(u"two"_s,
                 {.title = u"Two"_s, .tags = QStringList{kOther, kCoffee}, .updatedAt = then}));
        SongRepository().save(Song(
            u"three"_s, {.title = u"Three"_s, .tags = QStringList{kCoffee}, .updatedAt = then}));
        TagRepository().save(Tag(kCoffee, u"קפה"_s));
        TagRepository().save(Tag(kOther, u"אחר"_s));
        load();
        view->setSelectedIds({u"two"_s, u"one"_s});
        QCOMPARE(view->commonTagsOfSelection(), QStringList{kCoffee});

        TagChoices choices(view->commonTagsOfSelection());
        choices.setTicked(kOther, true);
        QSignalSpy resets(library.get(), &SongLibrary::songsReset);
        QSignalSpy changed(library.get(), &SongLibrary::songChanged);
        view->retagSelected(choices);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(changed.count(), 0);

        QCOMPARE(SongRepository().getById(u"one"_s)->tags, (QStringList{kCoffee, kOther}));
        QCOMPARE(SongRepository().getById(u"one"_s)->updatedAt, then);
        QCOMPARE(SongRepository().getById(u"two"_s)->tags, (QStringList{kOther, kCoffee}));
        QCOMPARE(SongRepository().getById(u"three"_s)->tags, QStringList{kCoffee});
        QCOMPARE(library->song(u"one"_s)->tags, (QStringList{kCoffee, kOther}));
        QCOMPARE(view->selectedIds(), (QStringList{u"two"_s, u"one"_s}));
        // The filter sees the new tags at once.
        view->setTagFilter(kOther);
        QCOMPARE(idsOf(view->shownSongs()), (QStringList{u"one"_s, u"two"_s}));
    }

    void deletingTheSelectionLeavesSelectionModeAndThePlaylists()
    {
        for (const auto &s : ruleSongs())
            store(s);
        PlaylistRepository().save(Playlist(
            u"p"_s, {.name = u"ערב"_s, .songIds = QStringList{u"say"_s, u"zebra"_s, u"trio"_s}}));
        load();
        // The program's playlists follow every SongLibrary it has.
        PlaylistLibrary playlists(*library);
        view->setSelectedIds({u"zebra"_s, u"trio"_s, u"apple"_s});
        QSignalSpy selection(view.get(), &LibraryView::selectionChanged);
        view->removeSelected();

        QVERIFY(view->selectedIds().isEmpty());
        QCOMPARE(selection.count(), 1);
        QCOMPARE(idsOf(view->shownSongs()), (QStringList{u"Apple"_s, u"say"_s, u"shalom"_s}));
        QCOMPARE(idsOf(SongRepository().getAll()),
                 (QStringList{u"Apple"_s, u"say"_s, u"shalom"_s}));
        QCOMPARE(PlaylistRepository().getById(u"p"_s)->songIds, QStringList{u"say"_s});
    }

    // The store refuses: what is not deleted stays selected, to try again.
    void aRefusedDeleteKeepsTheSelection()
    {
        for (const auto &s : ruleSongs())
            store(s);
        load();
        view->setSelectedIds({u"zebra"_s, u"trio"_s});
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"songs"_s); // as a box of another kind
        QVERIFY_THROWS_EXCEPTION(std::exception, view->removeSelected());
        QCOMPARE(view->selectedIds(), (QStringList{u"zebra"_s, u"trio"_s}));
        QCOMPARE(library->songCount(), 6);
    }
};

QTEST_GUILESS_MAIN(TestLibraryView)
#include "tst_library_view.moc"
