// One stage view's state without a window: the song through its provider,
// what the header shows (key, information line, tags, versions), the
// player's transposition and font size, the list's previous and next moves
// through a real router, the auto-advance hand-over, auto-start, and
// deletion. Songs live in a temporary data folder; time is a manual clock.

#include "ManualClock.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "performance/PerformanceSession.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Fixed ids for the three songs and three tags; kRock and kSlow are saved in init, while kGone is
// listed on song A but never saved, so it exercises a missing tag.
const QString kA = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
const QString kB = u"bbbbbbbb-0000-4000-8000-000000000002"_s;
const QString kC = u"cccccccc-0000-4000-8000-000000000003"_s;
const QString kRock = u"7a9e0000-0000-4000-8000-0000000000aa"_s;
const QString kSlow = u"7a9e0000-0000-4000-8000-0000000000bb"_s;
const QString kGone = u"7a9e0000-0000-4000-8000-0000000000cc"_s;

// Sets the title on top of the given changes, so that each caller's designated initializer names
// only the fields it needs.
Song songWith(const QString &id, const QString &title, Song::Changes fields)
{
    fields.title = title;
    return Song(id, fields);
}
} // namespace

class TestPerformanceSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppState> state;
    std::unique_ptr<AppRouter> router;
    // Shared with every session, so a test moves scrolling time forward only through advance().
    std::shared_ptr<ManualClock> clock;
    QQmlEngine engine;
    // Holds the QML item built by attachShortView; cleanup destroys it before the router and the
    // state.
    std::unique_ptr<QQuickItem> view;
    // Writes songs straight to the database; the session sees them only after loadLists, or
    // through the library's saveSong.
    SongRepository songs;

    // The session has nothing to show until this runs, as showsTheSongOnceTheListIsLoaded checks.
    void loadLists() { state->library().load(); }

    // A session opened as the router would open "/performance/{id}".
    std::unique_ptr<PerformanceSession> open(const QString &id, const QVariant &extra = {})
    {
        // The router turns the extra into page fields, and each one is copied into the session. A
        // missing field reads as empty, false or 0, so with no extra currentIndex is 0 but
        // hasSongList is false.
        router->push(u"/performance/"_s + id, extra);
        const QVariantMap page = router->currentPage();
        auto session = std::make_unique<PerformanceSession>(*state, *router, clock);
        session->setSongId(page.value(u"id"_s).toString());
        session->setHasSongList(page.value(u"hasSongList"_s).toBool());
        session->setSongIds(page.value(u"songIds"_s).toStringList());
        session->setCurrentIndex(page.value(u"currentIndex"_s).toInt());
        session->setShuffleMode(page.value(u"isShuffleMode"_s).toBool());
        session->setAutoStart(page.value(u"autoStart"_s).toBool());
        // Shown is set last, once every other field is in place, as for a screen that has just
        // appeared.
        session->setShown(true);
        return session;
    }

    // Leaves autoStart out, so a page opened with this extra reads autoStart as false.
    static QVariantMap listExtra(const QStringList &ids, int index, bool shuffle = false)
    {
        return {{u"songIds"_s, ids}, {u"currentIndex"_s, index}, {u"isShuffleMode"_s, shuffle}};
    }

    // A song area in which every song fits: scrolling ends on its first tick.
    void attachShortView(PerformanceSession &session)
    {
        // The content is 100 high in a 300-high view, so there is nothing to scroll; the URL only
        // names the component.
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nFlickable { width: 400; height: 300; contentHeight: 100 }",
            QUrl(u"qrc:/song_area.qml"_s));
        // qobject_cast gives null if the created object is not a QQuickItem.
        view.reset(qobject_cast<QQuickItem *>(component.create()));
        session.scroller()->setView(view.get());
    }

private Q_SLOTS:
    // The data folder is overridden and open connections are closed before anything is saved, so
    // the songs and tags go into this test's folder.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::setDataFolderOverride(dir->path());
        DatabaseManager::closeAll();
        TagRepository tags;
        // Only kRock gets a colour; kSlow is saved without one, so its colour reads as empty.
        tags.save(Tag(kRock, u"רוק"_s, u"#1E88E5"_s));
        tags.save(Tag(kSlow, u"איטי"_s));
        // Song A lists its tags in the order kSlow, kGone, kRock, and only its second version,
        // "קל", has a key of its own.
        songs.save(songWith(kA, u"ירושלים של זהב"_s,
                            {.artist = u"נעמי שמר"_s,
                             .tags = QStringList{kSlow, kGone, kRock},
                             .versions = OrderedStringMap{{u"רגיל"_s, u"[Bb]ירושלים"_s},
                                                          {u"קל"_s, u"[A]ירושלים"_s}},
                             .originalKey = u"Bb"_s,
                             .versionKeys = OrderedStringMap{{u"קל"_s, u"A"_s}}}));
        songs.save(songWith(kB, u"Hallelujah"_s, {}));
        // Song C has an explicitly empty set of versions, which is not the same as leaving
        // versions unset.
        songs.save(songWith(kC, u"שיר ריק"_s, {.versions = OrderedStringMap{}}));
        // The state is created after the data is saved, and its library starts unloaded until
        // loadLists.
        state = std::make_unique<AppState>();
        router = std::make_unique<AppRouter>(nullptr);
        clock = std::make_shared<ManualClock>();
    }

    void cleanup()
    {
        // Sessions are locals that are already gone by now; the view is released first, then the
        // router and the state, and the database is closed last.
        view.reset();
        router.reset();
        state.reset();
        DatabaseManager::closeAll();
    }

    // Nothing to show until the list is loaded; then the header's data.
    void showsTheSongOnceTheListIsLoaded()
    {
        auto session = open(kA);
        QVERIFY(!session->isLoaded());
        QCOMPARE(session->title(), QString());

        QSignalSpy changed(session.get(), &PerformanceSession::songChanged);
        loadLists();
        QVERIFY(session->isLoaded());
        // At least once, because loading may emit songChanged more than one time.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(session->title(), u"ירושלים של זהב"_s);
        QCOMPARE(session->versionNames(), (QStringList{u"רגיל"_s, u"קל"_s}));
        QCOMPARE(session->shownVersion(), u"רגיל"_s);
        QCOMPARE(session->text(), u"[Bb]ירושלים"_s);
        // The artist sits between U+2068 and U+2069 isolate marks, so a name in another writing
        // direction keeps its order inside the Hebrew line.
        QCOMPARE(session->infoLine(), u"\u2068נעמי שמר\u2069 · סולם: Bb"_s);
    }

    // In the song's order, the missing tag skipped; a renamed tag follows.
    void tagsFollowTheSongsOrderAndSkipMissingOnes()
    {
        auto session = open(kA);
        TagListModel *tags = session->tags();
        // The model exists before loading and starts empty.
        QCOMPARE(tags->count(), 0);
        loadLists();
        QVERIFY(session->isLoaded());
        // Two of the three tag ids survive, kSlow and then kRock, because kGone has no tag saved.
        QCOMPARE(tags->count(), 2);
        QCOMPARE(tags->entries().at(0).name, u"איטי"_s);
        QCOMPARE(tags->entries().at(0).color, QString());
        QCOMPARE(tags->entries().at(1).name, u"רוק"_s);
        QCOMPARE(tags->entries().at(1).color, u"#1E88E5"_s);

        QSignalSpy changed(tags, &TagListModel::modelReset);
        // Renaming through the library resets the model once, with the new name in the same place.
        state->library().saveTag(Tag(kSlow, u"לאט"_s));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tags->index(0).data(TagListModel::NameRole).toString(), u"לאט"_s);
    }

    void theKeyAndInformationLine_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<QString>("versionKey");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("infoLine");

        // steps is the number of transpose calls, with negative meaning down; key and infoLine are
        // what the header should show after them.
        QTest::newRow("stored Bb at 0 stays Bb")
            << u"a"_s << u"Bb"_s << QString() << 0 << u"Bb"_s << u"\u2068a\u2069 · סולם: Bb"_s;
        QTest::newRow("Bb one up is B")
            << u"a"_s << u"Bb"_s << QString() << 1 << u"B"_s << u"\u2068a\u2069 · סולם: B"_s;
        // C#m two steps down goes C#, C, B, and the minor suffix is kept, giving Bm.
        QTest::newRow("down past C")
            << QString() << u"C#m"_s << QString() << -2 << u"Bm"_s << u"סולם: Bm"_s;
        // A key stored for the default version takes the place of the song's original key.
        QTest::newRow("version key wins")
            << u"a"_s << u"C"_s << u"Em"_s << 0 << u"Em"_s << u"\u2068a\u2069 · סולם: Em"_s;
        // An empty version key is stored, but it falls back to the original key.
        QTest::newRow("empty version key falls back")
            << u"a"_s << u"G"_s << u""_s << 0 << u"G"_s << u"\u2068a\u2069 · סולם: G"_s;
        // Transposing a song with no key still shows no key, and the line holds the artist alone.
        QTest::newRow("no key: artist only")
            << u"a"_s << QString() << u""_s << 3 << QString() << u"\u2068a\u2069"_s;
        QTest::newRow("neither: no line")
            << QString() << QString() << QString() << 0 << QString() << QString();
    }

    void theKeyAndInformationLine()
    {
        QFETCH(QString, artist);
        QFETCH(QString, originalKey);
        QFETCH(QString, versionKey);
        QFETCH(int, steps);
        QFETCH(QString, key);
        QFETCH(QString, infoLine);
        OrderedStringMap versionKeys;
        // A null string means no entry at all, while an empty one stores an empty key; this lets
        // the table test both cases.
        if (!versionKey.isNull())
            versionKeys.insert(Song::defaultVersionName(), versionKey);
        // Saved before loadLists, so the library loads this version of song B and not the one from
        // init.
        songs.save(
            songWith(kB, u"t"_s,
                     {.artist = artist, .originalKey = originalKey, .versionKeys = versionKeys}));
        loadLists();
        auto session = open(kB);
        // std::abs(steps) calls, going up or down according to the sign.
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? session->transposeUp() : session->transposeDown();
        QCOMPARE(session->displayedKey(), key);
        QCOMPARE(session->infoLine(), infoLine);
    }

    // A capo shows the shapes played with it: the sheet moves down by the
    // capo, the header keeps the key that sounds and names the capo; the
    // key is spelled as the settings say, and follows a change of them.
    void capoAndSpelling()
    {
        songs.save(songWith(kB, u"t"_s,
                            {.artist = u"a"_s,
                             .versions = OrderedStringMap{{u"רגיל"_s, u"[C]x"_s}},
                             .originalKey = u"C"_s}));
        loadLists();
        auto session = open(kB);
        QSignalSpy steps(session.get(), &PerformanceSession::sheetStepsChanged);
        for (int i = 0; i < 3; ++i)
            session->transposeUp();
        // C up three steps is spelled with a sharp, D#, under the default spelling.
        QCOMPARE(session->displayedKey(), u"D#"_s);

        QSignalSpy header(session.get(), &PerformanceSession::songChanged);
        // Changing the spelling setting updates the header once, without reopening: D# becomes Eb.
        state->settings().setChordSpelling(ChordSpelling::Choice::ByKey);
        QCOMPARE(header.count(), 1);
        QCOMPARE(session->displayedKey(), u"Eb"_s);
        // The written key stays the song's own C, whatever the transposition.
        QCOMPARE(session->writtenKey(), u"C"_s);

        session->setCapo(3);
        // The sheet is shifted by the transposition minus the capo: 3 − 3 = 0, so the shapes are
        // drawn as written.
        QCOMPARE(session->sheetSteps(), 0);
        QCOMPARE(session->infoLine(), u"\u2068a\u2069 · סולם: Eb · קאפו 3"_s);
        session->setCapo(5);
        // 3 − 5 = −2.
        QCOMPARE(session->sheetSteps(), -2);
        // The capo is clamped to 0..11, so 40 gives 11 (sheet −8) and −1 gives 0 (sheet back to
        // 3); each of the four calls changes sheetSteps.
        session->setCapo(40);
        QCOMPARE(session->capo(), 11);
        session->setCapo(-1);
        QCOMPARE(session->capo(), 0);
        QCOMPARE(session->infoLine(), u"\u2068a\u2069 · סולם: Eb"_s);
        QCOMPARE(steps.count(), 7); // three steps up, four capo changes
    }

    // Another version: its text and key, with the transposition kept.
    void choosingAVersionKeepsTheTransposition()
    {
        loadLists();
        auto session = open(kA);
        session->transposeUp();
        session->transposeUp();
        session->chooseVersion(u"קל"_s);
        QCOMPARE(session->shownVersion(), u"קל"_s);
        QCOMPARE(session->text(), u"[A]ירושלים"_s);
        QCOMPARE(session->transposition(), 2);
        // The key comes from the version: "קל" is in A, and two steps up gives B.
        QCOMPARE(session->displayedKey(), u"B"_s);

        // A name that is not a version leaves the shown version unchanged.
        session->chooseVersion(u"אין כזו"_s);
        QCOMPARE(session->shownVersion(), u"קל"_s);

        // The version renamed in the editor meanwhile: the first one shows.
        Song renamed = *songs.getById(kA);
        renamed.versions = OrderedStringMap{{u"רגיל"_s, u"x"_s}, {u"קל מאוד"_s, u"y"_s}};
        // Saved through the library, so the session sees the change; "קל" no longer exists, so the
        // first version, "רגיל", is shown.
        state->library().saveSong(renamed);
        QCOMPARE(session->shownVersion(), u"רגיל"_s);
        QCOMPARE(session->text(), u"x"_s);
    }

    // Imported with an empty set of versions: a page with its header and
    // nothing to draw.
    void aSongWithoutVersionsShowsAnEmptyPage()
    {
        loadLists();
        auto session = open(kC);
        QVERIFY(session->isLoaded());
        QCOMPARE(session->title(), u"שיר ריק"_s);
        QVERIFY(session->versionNames().isEmpty());
        QCOMPARE(session->shownVersion(), QString());
        QCOMPARE(session->text(), QString());
        // Choosing an empty name when there are no versions leaves the page empty.
        session->chooseVersion(QString());
        QCOMPARE(session->text(), QString());
    }

    void fontSizeStepsByTwoWithinTenToThirtySix()
    {
        // No loadLists here: the font size works before the song is loaded.
        auto session = open(kA);
        QCOMPARE(session->fontSize(), 18);
        // The chord font is always 0.85 of the lyric font.
        QCOMPARE(session->chordFontSize(), 0.85 * 18);
        // From 18 in steps of two, four shrinks reach 10; the fifth is held at the lower bound.
        for (int i = 0; i < 5; ++i)
            session->shrinkFont();
        QCOMPARE(session->fontSize(), 10);
        // Twenty enlargements would go well past 36, so the upper bound is what stops them.
        for (int i = 0; i < 20; ++i)
            session->enlargeFont();
        QCOMPARE(session->fontSize(), 36);
        QCOMPARE(session->chordFontSize(), 0.85 * 36);
    }

    void transpositionIsNotWrapped_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("label");
        QTest::newRow("zero") << 0 << u"0"_s;
        // Thirteen steps stay +13 and are not reduced modulo 12; positive labels carry a plus
        // sign, and zero has none.
        QTest::newRow("thirteen up") << 13 << u"+13"_s;
        QTest::newRow("two down") << -2 << u"-2"_s;
    }

    void transpositionIsNotWrapped()
    {
        QFETCH(int, steps);
        QFETCH(QString, label);
        auto session = open(kA);
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? session->transposeUp() : session->transposeDown();
        QCOMPARE(session->transposition(), steps);
        QCOMPARE(session->transpositionLabel(), label);
    }

    void previousAndNextNeedAList_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<bool>("hasPrev");
        QTest::addColumn<bool>("hasNext");
        const QStringList three{kA, kB, kC};
        QTest::newRow("no extra") << QVariant() << false << false;
        // With a list but no index, no move is offered.
        QTest::newRow("list without index")
            << QVariant(QVariantMap{{u"songIds"_s, three}}) << false << false;
        QTest::newRow("one song") << QVariant(listExtra({kA}, 0)) << false << false;
        QTest::newRow("first of three") << QVariant(listExtra(three, 0)) << false << true;
        QTest::newRow("middle") << QVariant(listExtra(three, 1)) << true << true;
        QTest::newRow("last") << QVariant(listExtra(three, 2)) << true << false;
        // Index 7 is outside a list of three, so neither move is offered.
        QTest::newRow("index past the list") << QVariant(listExtra(three, 7)) << false << false;
    }

    void previousAndNextNeedAList()
    {
        QFETCH(QVariant, extra);
        QFETCH(bool, hasPrev);
        QFETCH(bool, hasNext);
        auto session = open(kA, extra);
        QCOMPARE(session->hasPrev(), hasPrev);
        QCOMPARE(session->hasNext(), hasNext);

        // Without a song there, the moves do nothing.
        const int depth = router->depth();
        const QString path = router->currentPath();
        if (!hasPrev)
            session->goToPrev();
        if (!hasNext)
            session->goToNext();
        QCOMPARE(router->depth(), depth);
        QCOMPARE(router->currentPath(), path);
    }

    // Replacing this page: the depth stays, the list and shuffle travel on,
    // auto-start only from auto-advance.
    void previousAndNextReplaceThePage()
    {
        const QStringList three{kA, kB, kC};
        // Song B at index 1 of the list, with shuffle on.
        auto session = open(kB, listExtra(three, 1, true));
        const int depth = router->depth();

        // Moving replaces the page instead of pushing a new one, so the depth stays; the list and
        // shuffle are carried over, and autoStart is false.
        session->goToNext();
        QCOMPARE(router->depth(), depth);
        QVariantMap page = router->currentPage();
        QCOMPARE(page.value(u"path"_s).toString(), u"/performance/"_s + kC);
        QCOMPARE(page.value(u"songIds"_s).toStringList(), three);
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 2);
        QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), true);
        QCOMPARE(page.value(u"autoStart"_s).toBool(), false);

        // The same session still has index 1, so moving back goes to index 0, song A.
        session->goToPrev();
        QCOMPARE(router->depth(), depth);
        page = router->currentPage();
        QCOMPARE(page.value(u"path"_s).toString(), u"/performance/"_s + kA);
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 0);
    }

    // The end of the song with auto-advance on: after the wait, the next song
    // of the (shuffled) list replaces this page and starts by itself.
    void autoAdvanceOpensTheNextSongWithAutoStart()
    {
        state->settings().setAutoAdvance(true);
        loadLists();
        // Song A is at index 1 of the list kC, kA, kB; the next song follows this stored order, so
        // it is kB at index 2.
        const QStringList order{kC, kA, kB};
        auto session = open(kA, listExtra(order, 1, true));
        attachShortView(*session);
        const int depth = router->depth();

        session->startScroll();
        // After 3050 ms the short view has finished scrolling, but the page is still A, because
        // the advance is still waiting.
        clock->advance(3050);
        QVERIFY(!session->scroller()->isActive());
        QCOMPARE(router->currentPath(), u"/performance/"_s + kA);
        // Once the wait ends, the next song replaces this page and keeps the list, so the depth is
        // unchanged.
        clock->advance(3000);
        QCOMPARE(router->depth(), depth);
        const QVariantMap page = router->currentPage();
        QCOMPARE(page.value(u"path"_s).toString(), u"/performance/"_s + kB);
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 2);
        QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), true);
        QCOMPARE(page.value(u"autoStart"_s).toBool(), true);
    }

    // Left during the wait (or replaced): nothing is replaced afterwards.
    void leavingDuringTheAdvanceWaitAdvancesNothing()
    {
        state->settings().setAutoAdvance(true);
        loadLists();
        auto session = open(kA, listExtra({kA, kB}, 0));
        attachShortView(*session);
        session->startScroll();
        clock->advance(3050);
        // Scrolling is over and the advance is waiting; the test leaves the page at this point.
        QVERIFY(session->scroller()->advancePending());

        session->leave();
        session->setShown(false);
        const QString path = router->currentPath();
        // Well past any wait, the path has not moved, so the pending advance was dropped.
        clock->advance(10000);
        QCOMPARE(router->currentPath(), path);
    }

    // Settings are read when scrolling starts, not when the screen opens.
    void theGlobalDelayIsReadAtTheStart()
    {
        loadLists();
        auto session = open(kA);
        // The delay is changed after the screen opens; a zero delay makes scrolling start as soon
        // as the clock is advanced.
        state->settings().setGlobalScrollDelay(0.0);
        session->startScroll();
        clock->advance(0);
        QCOMPARE(session->scroller()->state(), AutoScroller::State::Scrolling);
    }

    void autoStartNeedsTheSongAndTheScreen_data()
    {
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("starts");
        QTest::newRow("asked, ready") << true << true << true << true;
        QTest::newRow("not asked") << false << true << true << false;
        QTest::newRow("song not loaded yet") << true << false << true << false;
        QTest::newRow("screen gone") << true << true << false << false;
    }

    void autoStartNeedsTheSongAndTheScreen()
    {
        QFETCH(bool, autoStart);
        QFETCH(bool, loaded);
        QFETCH(bool, shown);
        QFETCH(bool, starts);
        if (loaded)
            loadLists();
        // The extra carries only autoStart, so there is no list.
        auto session = open(kA, QVariantMap{{u"autoStart"_s, autoStart}});
        QCOMPARE(session->autoStart(), autoStart);
        // Overrides the shown state that open set, to act out a screen that has gone away.
        session->setShown(shown);
        // Auto-start runs only when it was asked for, the song is loaded and the screen is shown;
        // if any one is missing, the scroller stays inactive.
        session->runAutoStart();
        QCOMPARE(session->scroller()->isActive(), starts);
    }

    // Deleting the only page of the stack lands on the library; with a page
    // underneath it goes back to that one.
    void deleteRemovesTheSongAndLeaves_data()
    {
        QTest::addColumn<bool>("onlyPage");
        QTest::newRow("page underneath") << false;
        QTest::newRow("only page") << true;
    }

    void deleteRemovesTheSongAndLeaves()
    {
        QFETCH(bool, onlyPage);
        loadLists();
        // Pushes a page under the performance page so that deleting has somewhere to go back to.
        router->push(u"/playlists"_s);
        auto session = open(kA, listExtra({kB, kA}, 1));
        if (onlyPage) {
            // Going home and replacing leaves the performance page as the only one above home, so
            // deleting lands on "/".
            router->goHome();
            router->pushReplacement(u"/performance/"_s + kA);
        }
        session->deleteSong();
        // The song is gone from both the database and the library, and the session no longer
        // counts as loaded.
        QVERIFY(!songs.getById(kA));
        QVERIFY(!state->library().song(kA));
        QCOMPARE(router->currentPath(), onlyPage ? u"/"_s : u"/playlists"_s);
        QVERIFY(!session->isLoaded());
    }

    void editOpensTheEditorOnTop()
    {
        auto session = open(kA);
        const int depth = router->depth();
        session->openEditor();
        // The editor is pushed on top, one level deeper, instead of replacing the performance
        // page.
        QCOMPARE(router->depth(), depth + 1);
        QCOMPARE(router->currentPath(), u"/editor/"_s + kA);
    }
};

// A full application, because the tests build Quick items.
QTEST_MAIN(TestPerformanceSession)
#include "tst_performance_session.moc"
