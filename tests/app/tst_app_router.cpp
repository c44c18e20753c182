/*
 * Tests a stack of pages: each test builds its own AppRouter with no parent, drives it through
 * push, pushReplacement, pop, goHome, leave or the typed open calls, and reads the stack back
 * through depth, currentPath, currentPage and pageAt. A page is a QVariantMap with keys such as
 * path, screen, id, source and properties, and performance pages add song-list keys. QSignalSpy
 * objects count which of pagePushed, pageReplaced, pagePopped, stackReset and stackChanged each
 * call emits. A path with no route still becomes a page, the error page, and its warning is
 * expected through QTest::ignoreMessage.
 */
#include "router/AppRouter.h"
#include "router/PerformanceExtras.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Two distinct song ids, so that a replaced page or a song list can be told apart by id.
const QString kSong = u"0d7c3a52-6e1f-4b8a-9c2d-1e2f3a4b5c6d"_s;
const QString kOtherSong = u"9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d"_s;
} // namespace

// Each private slot is one test; since every test makes a fresh router, no stack state carries
// from one test to the next.
class TestAppRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsOnTheLibrary()
    {
        // The bottom of the stack is the library at "/", with an empty id because that path
        // carries none.
        AppRouter router(nullptr);

        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.currentPath(), u"/"_s);
        QVERIFY(!router.canPop());
        QCOMPARE(router.currentPage().value(u"screen"_s).toString(), u"LibraryScreen"_s);
        QCOMPARE(router.currentPage().value(u"id"_s).toString(), QString());
    }

    void pushAddsPageAndAnnouncesIt()
    {
        AppRouter router(nullptr);
        // Spies made before the push count only what this one push emits: one pagePushed and one
        // stackChanged.
        QSignalSpy pushed(&router, &AppRouter::pagePushed);
        QSignalSpy changed(&router, &AppRouter::stackChanged);

        router.push(u"/editor/"_s + kSong);

        QCOMPARE(router.depth(), 2);
        QVERIFY(router.canPop());
        QCOMPARE(router.currentPath(), u"/editor/"_s + kSong);
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(changed.count(), 1);
        // The first emission's first argument is the new page as a map, and it must equal what
        // currentPage then returns.
        const QVariantMap page = pushed.at(0).at(0).toMap();
        QCOMPARE(page.value(u"path"_s).toString(), u"/editor/"_s + kSong);
        QCOMPARE(page.value(u"screen"_s).toString(), u"SongEditorScreen"_s);
        QCOMPARE(page.value(u"id"_s).toString(), kSong);
        QCOMPARE(page, router.currentPage());
        // Only the performance page carries the song-list keys.
        QVERIFY(!page.contains(u"hasSongList"_s));
        // The page underneath is untouched.
        QCOMPARE(router.pageAt(0).value(u"screen"_s).toString(), u"LibraryScreen"_s);
    }

    void performancePageCarriesItsExtra()
    {
        AppRouter router(nullptr);
        QSignalSpy pushed(&router, &AppRouter::pagePushed);

        // The second argument of push is an extra map whose keys are copied onto the performance
        // page.
        router.push(u"/performance/"_s + kSong,
                    QVariantMap{{u"songIds"_s, QStringList{kSong, kOtherSong}},
                                {u"currentIndex"_s, 0},
                                {u"isShuffleMode"_s, true},
                                {u"autoStart"_s, true}});

        QCOMPARE(pushed.count(), 1);
        const QVariantMap page = pushed.at(0).at(0).toMap();
        QCOMPARE(page.value(u"screen"_s).toString(), u"PerformanceScreen"_s);
        QCOMPARE(page.value(u"id"_s).toString(), kSong);
        QCOMPARE(page.value(u"hasSongList"_s).toBool(), true);
        QCOMPARE(page.value(u"songIds"_s).toStringList(), (QStringList{kSong, kOtherSong}));
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 0);
        QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), true);
        QCOMPARE(page.value(u"autoStart"_s).toBool(), true);
    }

    // The screen relies on every key being present, with a defined value,
    // even when the caller passed nothing.
    void performancePageWithoutExtraHasDefaults()
    {
        AppRouter router(nullptr);

        // The route matches the "/performance/<id>" shape, so "x" is taken as an id without
        // checking that such a song exists.
        router.push(u"/performance/x"_s);

        const QVariantMap page = router.currentPage();
        QCOMPARE(page.value(u"screen"_s).toString(), u"PerformanceScreen"_s);
        QVERIFY(page.contains(u"hasSongList"_s));
        QCOMPARE(page.value(u"hasSongList"_s).toBool(), false);
        QVERIFY(page.contains(u"songIds"_s));
        QCOMPARE(page.value(u"songIds"_s).toStringList(), QStringList());
        QVERIFY(page.contains(u"currentIndex"_s));
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), -1);
        QVERIFY(page.contains(u"isShuffleMode"_s));
        QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), false);
        QVERIFY(page.contains(u"autoStart"_s));
        QCOMPARE(page.value(u"autoStart"_s).toBool(), false);
    }

    void unknownPathShowsTheErrorPage()
    {
        AppRouter router(nullptr);
        // The warning must be registered before the push so QTest consumes it; QTest also fails
        // the test if it never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no route for.*/nowhere"_s));

        router.push(u"/nowhere"_s);

        // The error page is pushed like any other page, depth 1 to 2, and keeps the path that
        // failed.
        QCOMPARE(router.depth(), 2);
        QCOMPARE(router.currentPage().value(u"screen"_s).toString(), u"RouteErrorPage"_s);
        QCOMPARE(router.currentPath(), u"/nowhere"_s);
        // The user must be able to get back from the error page.
        QVERIFY(router.canPop());
    }

    // Stepping to the previous or next song replaces the performance page,
    // so one Back still returns to where the performance was opened from.
    void pushReplacementKeepsDepth()
    {
        AppRouter router(nullptr);
        router.push(u"/playlists/p1"_s);
        router.push(
            u"/performance/"_s + kSong,
            QVariantMap{{u"songIds"_s, QStringList{kSong, kOtherSong}}, {u"currentIndex"_s, 0}});
        // Spies made after the two setup pushes count only the replacement: one pageReplaced, one
        // stackChanged, no pagePushed.
        QSignalSpy replaced(&router, &AppRouter::pageReplaced);
        QSignalSpy pushed(&router, &AppRouter::pagePushed);
        QSignalSpy changed(&router, &AppRouter::stackChanged);

        router.pushReplacement(
            u"/performance/"_s + kOtherSong,
            QVariantMap{{u"songIds"_s, QStringList{kSong, kOtherSong}}, {u"currentIndex"_s, 1}});

        // Depth stays 3 (library, playlist, performance) because the top page is swapped rather
        // than stacked.
        QCOMPARE(router.depth(), 3);
        QCOMPARE(pushed.count(), 0);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(changed.count(), 1);
        const QVariantMap page = replaced.at(0).at(0).toMap();
        QCOMPARE(page.value(u"id"_s).toString(), kOtherSong);
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 1);
        QCOMPARE(router.currentPage(), page);

        // One pop from the replaced page lands on the playlist, not on the first performance page.
        router.pop();
        QCOMPARE(router.currentPath(), u"/playlists/p1"_s);
    }

    void popReturnsToThePageBelow()
    {
        AppRouter router(nullptr);
        router.push(u"/playlists"_s);
        router.push(u"/playlists/p1"_s);
        QSignalSpy popped(&router, &AppRouter::pagePopped);
        QSignalSpy changed(&router, &AppRouter::stackChanged);

        router.pop();

        QCOMPARE(router.depth(), 2);
        QCOMPARE(router.currentPath(), u"/playlists"_s);
        QCOMPARE(popped.count(), 1);
        QCOMPARE(changed.count(), 1);
    }

    void popOnTheLastPageDoesNothing()
    {
        AppRouter router(nullptr);
        QSignalSpy popped(&router, &AppRouter::pagePopped);
        QSignalSpy changed(&router, &AppRouter::stackChanged);

        // With only the library left, pop changes nothing and emits neither signal.
        router.pop();

        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.currentPath(), u"/"_s);
        QCOMPARE(popped.count(), 0);
        QCOMPARE(changed.count(), 0);
    }

    void goHomeResetsTheStack()
    {
        AppRouter router(nullptr);
        router.push(u"/settings"_s);
        router.push(u"/tags"_s);
        // The replacement takes the place of "/tags", so before goHome the stack is library,
        // settings, custom chords.
        router.pushReplacement(u"/custom-chords"_s);
        QSignalSpy reset(&router, &AppRouter::stackReset);
        QSignalSpy popped(&router, &AppRouter::pagePopped);

        // goHome emits a single stackReset carrying the library page, and no pagePopped for the
        // pages it drops.
        router.goHome();

        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.currentPath(), u"/"_s);
        QVERIFY(!router.canPop());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(reset.at(0).at(0).toMap().value(u"screen"_s).toString(), u"LibraryScreen"_s);
        QCOMPARE(popped.count(), 0);
    }

    void leavePopsWhenAPageIsBelow()
    {
        AppRouter router(nullptr);
        router.push(u"/playlists"_s);
        router.push(u"/playlists/p1/perform"_s);
        QSignalSpy popped(&router, &AppRouter::pagePopped);
        QSignalSpy reset(&router, &AppRouter::stackReset);

        // With a page below, leave behaves as pop: one pagePopped and no reset.
        router.leave();

        QCOMPARE(router.currentPath(), u"/playlists"_s);
        QCOMPARE(popped.count(), 1);
        QCOMPARE(reset.count(), 0);
    }

    // A screen opened in place of the only page has nothing below it; leaving
    // it must still land on the library, not stay put.
    void leaveGoesHomeFromTheOnlyPage()
    {
        AppRouter router(nullptr);
        // Replacing at depth 1 replaces the library itself, so the performance page has nothing
        // below it.
        router.pushReplacement(u"/performance/"_s + kSong);
        QCOMPARE(router.depth(), 1);
        QSignalSpy popped(&router, &AppRouter::pagePopped);
        QSignalSpy reset(&router, &AppRouter::stackReset);

        // From the only page, leave resets to the library (one stackReset) instead of popping,
        // which pop would refuse at depth 1.
        router.leave();

        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.currentPath(), u"/"_s);
        QCOMPARE(router.currentPage().value(u"screen"_s).toString(), u"LibraryScreen"_s);
        QCOMPARE(popped.count(), 0);
        QCOMPARE(reset.count(), 1);
    }

    void pageAtOutsideTheStackIsEmpty()
    {
        AppRouter router(nullptr);
        router.push(u"/tags"_s);

        // Index 0 is the bottom of the stack, so with one push the top is index 1; indexes outside
        // 0..depth-1 give an empty map.
        QCOMPARE(router.pageAt(1).value(u"path"_s).toString(), u"/tags"_s);
        QVERIFY(router.pageAt(-1).isEmpty());
        QVERIFY(router.pageAt(2).isEmpty());
    }

    // Each typed call opens its route with the parameters its screen is
    // built with, in the page's "properties".
    void typedCallsOpenTheirScreens()
    {
        // Only version and transposition are set; they appear in the page as startVersion and
        // startTransposition, next to songId and the song-list defaults.
        PerformanceExtras setExtras;
        setExtras.version = u"v2"_s;
        setExtras.transposition = -2;
        const QVariantMap performanceProperties{
            {u"songId"_s, kSong},          {u"hasSongList"_s, false},
            {u"songIds"_s, QStringList()}, {u"currentIndex"_s, -1},
            {u"isShuffleMode"_s, false},   {u"autoStart"_s, false},
            {u"startVersion"_s, u"v2"_s},  {u"startTransposition"_s, -2},
        };
        // One row per typed call: a name for the failure message, the call to make, and the path,
        // screen and properties expected on the page it opens.
        struct Case
        {
            const char *name;
            std::function<void(AppRouter &)> open;
            QString path;
            QString screen;
            QVariantMap properties;
        };
        const QList<Case> cases = {
            {"editor",
             [](AppRouter &r) { r.openEditor(kSong); },
             u"/editor/"_s + kSong,
             u"SongEditorScreen"_s,
             {{u"songId"_s, kSong}, {u"isNewSong"_s, false}}},
            {"new song",
             [](AppRouter &r) { r.openEditor(kSong, true); },
             u"/editor/"_s + kSong,
             u"SongEditorScreen"_s,
             {{u"songId"_s, kSong}, {u"isNewSong"_s, true}}},
            {"performance", [&](AppRouter &r) { r.openPerformance(kSong, setExtras); },
             u"/performance/"_s + kSong, u"PerformanceScreen"_s, performanceProperties},
            {"playlists",
             [](AppRouter &r) { r.openPlaylists(); },
             u"/playlists"_s,
             u"PlaylistListScreen"_s,
             {}},
            {"playlist",
             [](AppRouter &r) { r.openPlaylist(u"p1"_s); },
             u"/playlists/p1"_s,
             u"PlaylistDetailScreen"_s,
             {{u"playlistId"_s, u"p1"_s}}},
            {"set list",
             [](AppRouter &r) { r.openSetlist(u"p1"_s); },
             u"/playlists/p1/perform"_s,
             u"SetlistPerformanceScreen"_s,
             {{u"playlistId"_s, u"p1"_s}}},
            {"settings",
             [](AppRouter &r) { r.openSettings(); },
             u"/settings"_s,
             u"SettingsScreen"_s,
             {}},
            {"tags", [](AppRouter &r) { r.openTags(); }, u"/tags"_s, u"TagManagementScreen"_s, {}},
            {"custom chords",
             [](AppRouter &r) { r.openCustomChords(); },
             u"/custom-chords"_s,
             u"CustomChordsScreen"_s,
             {}},
            {"shortcuts",
             [](AppRouter &r) { r.openShortcuts(); },
             u"/shortcuts"_s,
             u"ShortcutsSettingsScreen"_s,
             {}},
            {"songbook of everything",
             [](AppRouter &r) { r.openSongbook(); },
             u"/songbook"_s,
             u"SongbookScreen"_s,
             {{u"songIds"_s, QStringList()}, {u"playlistId"_s, QString()}}},
            {"songbook of a selection",
             [](AppRouter &r) {
                 // All three songbook calls open the same path, "/songbook"; the selection and the
                 // playlist differ only in properties, and both keys are present even when empty.
                 r.openSongbook({kSong, kOtherSong});
             },
             u"/songbook"_s,
             u"SongbookScreen"_s,
             {{u"songIds"_s, QStringList{kSong, kOtherSong}}, {u"playlistId"_s, QString()}}},
            {"songbook of a playlist",
             [](AppRouter &r) { r.openSongbook({}, u"p1"_s); },
             u"/songbook"_s,
             u"SongbookScreen"_s,
             {{u"songIds"_s, QStringList()}, {u"playlistId"_s, u"p1"_s}}},
        };
        // A fresh router per case, so depth 2 means the call opened exactly one page above the
        // library.
        for (const Case &c : cases) {
            AppRouter router(nullptr);
            c.open(router);
            const QVariantMap page = router.currentPage();
            // QVERIFY2 carries the case name so a failing row can be identified.
            QVERIFY2(router.depth() == 2, c.name);
            QCOMPARE(page.value(u"path"_s).toString(), c.path);
            QCOMPARE(page.value(u"screen"_s).toString(), c.screen);
            // Comparing the whole properties map makes a missing or extra key fail as well as a
            // wrong value.
            QCOMPARE(page.value(u"properties"_s).toMap(), c.properties);
        }
    }

    void replacePerformanceKeepsTheDepth()
    {
        AppRouter router(nullptr);
        // Default extras give the defaults the earlier tests check; the replacement below swaps
        // this page, keeping depth 2.
        router.openPerformance(kSong, {});
        PerformanceExtras next;
        next.songIds = QStringList{kSong, kOtherSong};
        next.currentIndex = 1;
        router.replacePerformance(kOtherSong, next);

        QCOMPARE(router.depth(), 2);
        QCOMPARE(router.currentPath(), u"/performance/"_s + kOtherSong);
        // The currentIndex from the replacement extras reaches the new page's properties.
        QCOMPARE(router.currentPage().value(u"properties"_s).toMap().value(u"currentIndex"_s), 1);
    }

    // A path that matches nothing still builds a page: the error page, told
    // the path it could not show.
    void errorPageIsBuiltWithItsPath()
    {
        AppRouter router(nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no route for"_s));
        router.push(u"/nowhere"_s);
        const QVariantMap page = router.currentPage();
        // The error page is built from its QML source, and its properties hold only the path it
        // could not show.
        QCOMPARE(page.value(u"source"_s).toString(), u"shared/RouteErrorPage.qml"_s);
        QCOMPARE(page.value(u"properties"_s).toMap(), (QVariantMap{{u"path"_s, u"/nowhere"_s}}));
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestAppRouter)
#include "tst_app_router.moc"
