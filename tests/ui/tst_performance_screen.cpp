// The stage view in the real frame, offscreen: songs stored in the frame's
// data folder, the screen opened through the router, driven by keys and
// clicks. Start delays, scroll ticks and auto-advance run on a clock the test
// moves by hand (every screen's session takes it), so each wait is checked
// to the millisecond without sleeping; what the event loop does (frames,
// fades, page changes) is waited for as a condition. Any QML warning fails a
// test.

#include "FrameHarness.h"
#include "ManualClock.h"
#include "data/repositories/SongRepository.h"
#include "performance/AutoScroller.h"
#include "performance/PerformanceSession.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"
#include "window/WindowControl.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kLong = u"1a000000-0000-4000-8000-000000000001"_s;
const QString kShort = u"1a000000-0000-4000-8000-000000000002"_s;
const QString kKeyed = u"1a000000-0000-4000-8000-000000000003"_s;
const QString kNoVersions = u"1a000000-0000-4000-8000-000000000004"_s;

QString longText()
{
    QString text;
    for (int i = 0; i < 80; ++i)
        text += (i % 8 == 0 ? u"## בית %1\n"_s.arg(i / 8 + 1) : u"[Am]שורה [G]מספר %1\n"_s.arg(i));
    return text;
}

} // namespace

class TestPerformanceScreen : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();

    static AppRouter *router() { return AppRouter::instance(); }

    QString screenName() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->objectName() : QString();
    }

    PerformanceSession *session() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->property("session").value<PerformanceSession *>() : nullptr;
    }
    AutoScroller *scroller() const { return session()->scroller(); }
    QQuickItem *named(const QString &name) const
    {
        return FrameHarness::findIn(frame.currentScreen(), name);
    }
    qreal songOffset() const { return named(u"songArea"_s)->property("contentY").toReal(); }

    // Opens the stage view as the library would, and waits for its song.
    void open(const QString &id, const QVariantMap &extra = {})
    {
        router()->push(u"/performance/"_s + id, extra);
        QTRY_COMPARE(screenName(), u"PerformanceScreen"_s);
        QTRY_VERIFY(session() && session()->songId() == id && session()->isLoaded());
        frame.waitUntilSettled();
    }

    static QVariantMap list(const QStringList &ids, int index)
    {
        return {{u"songIds"_s, ids}, {u"currentIndex"_s, index}};
    }

    void setDelays(std::optional<double> global, bool autoAdvance, double advanceDelay)
    {
        Settings &settings = AppState::instance().settings();
        if (global)
            settings.setGlobalScrollDelay(*global);
        else
            settings.resetGlobalScrollDelay();
        settings.setAutoAdvance(autoAdvance);
        settings.setAutoAdvanceDelay(advanceDelay);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        PerformanceClock::setForScreens(clock);
        frame.start();
        QTRY_VERIFY_WITH_TIMEOUT(WindowControl::instance()->isFullScreen(), 5000);

        SongRepository songs;
        songs.save(Song(kLong, {.title = u"שיר ארוך"_s,
                                .versions = OrderedStringMap{{u"רגיל"_s, longText()}}}));
        songs.save(Song(kShort, {.title = u"שיר קצר"_s,
                                 .versions = OrderedStringMap{{u"רגיל"_s, u"[C]לה [G]לה"_s}}}));
        songs.save(Song(kKeyed, {.title = u"בסולם"_s,
                                 .artist = u"להקה"_s,
                                 .versions = OrderedStringMap{{u"רגיל"_s, u"[Bb]שלום [F]עולם"_s},
                                                              {u"קל"_s, u"[A]שלום [E]עולם"_s}},
                                 .originalKey = u"Bb"_s}));
        // As an import of a song file with an empty "versions" object leaves it.
        songs.save(Song(kNoVersions, {.title = u"בלי גרסאות"_s, .versions = OrderedStringMap{}}));
        // Written behind the library's back, so read again.
        AppState::instance().library().load();
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        setDelays(std::nullopt, false, 3);
    }

    void cleanup()
    {
        setDelays(std::nullopt, false, 3);
        frame.reset();
    }

    void cleanupTestCase() { PerformanceClock::setForScreens(nullptr); }

    // No list: no side buttons, Left and Right do nothing. The screen's own
    // keys stay on the page (Esc leaves it, not full screen), while F11 and
    // Ctrl+Q still reach the window.
    void withoutAListLeftAndRightDoNothing()
    {
        open(kLong);
        QVERIFY(!named(u"prevSongButton"_s)->isVisible());
        QVERIFY(!named(u"nextSongButton"_s)->isVisible());
        const int depth = router()->depth();
        frame.tap(Qt::Key_Right);
        frame.tap(Qt::Key_Left);
        QCOMPARE(router()->depth(), depth);
        QCOMPARE(router()->currentPath(), u"/performance/"_s + kLong);

        frame.tap(Qt::Key_F11);
        QVERIFY(!WindowControl::instance()->isFullScreen());
        frame.tap(Qt::Key_F11);
        QVERIFY(WindowControl::instance()->isFullScreen());
        frame.tap(Qt::Key_Q, Qt::ControlModifier);
        QObject *exitDialog = frame.find(u"exitDialog"_s);
        QTRY_VERIFY(exitDialog->property("opened").toBool());
        QMetaObject::invokeMethod(exitDialog, "close");
        QTRY_VERIFY(!exitDialog->property("visible").toBool());

        frame.tap(Qt::Key_Escape);
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        QVERIFY(WindowControl::instance()->isFullScreen());
    }

    void aOneSongListHasNeitherPreviousNorNext()
    {
        open(kShort, list({kShort}, 0));
        QVERIFY(!named(u"prevSongButton"_s)->isVisible());
        QVERIFY(!named(u"nextSongButton"_s)->isVisible());
        frame.tap(Qt::Key_Right);
        frame.tap(Qt::Key_Left);
        QCOMPARE(router()->currentPath(), u"/performance/"_s + kShort);
    }

    // Previous and next replace the page: the stack keeps its depth. Right
    // to left the next song's button is at the left edge, and the arrow
    // pointing there steps to it.
    void previousAndNextKeepTheStackDepth()
    {
        open(kShort, list({kLong, kShort, kKeyed}, 1));
        const int depth = frame.stackDepth();
        QQuickItem *next = named(u"nextSongButton"_s);
        QQuickItem *prev = named(u"prevSongButton"_s);
        QVERIFY(prev->isVisible());
        QVERIFY(next->isVisible());
        QVERIFY(next->mapToScene({0, 0}).x() < prev->mapToScene({0, 0}).x());

        frame.click(next);
        QTRY_VERIFY(session() && session()->songId() == kKeyed && session()->isLoaded());
        frame.waitUntilSettled();
        QCOMPARE(frame.stackDepth(), depth);
        QVERIFY(!named(u"nextSongButton"_s)->isVisible());

        frame.tap(Qt::Key_Right);
        QTRY_VERIFY(session() && session()->songId() == kShort && session()->isLoaded());
        frame.waitUntilSettled();
        QCOMPARE(frame.stackDepth(), depth);
        QCOMPARE(session()->currentIndex(), 1);
        QCOMPARE(session()->transposition(), 0); // a fresh screen

        frame.tap(Qt::Key_Left);
        QTRY_VERIFY(session() && session()->songId() == kKeyed && session()->isLoaded());
        frame.waitUntilSettled();
        QCOMPARE(frame.stackDepth(), depth);
        QCOMPARE(session()->currentIndex(), 2);
    }

    // Space during the start delay stops; started again at once, only the
    // new start's delay counts.
    void spaceDuringTheDelayStopsAndTheNewStartWaitsItsOwn()
    {
        open(kLong);
        scroller()->setStartDelay(1);
        frame.tap(Qt::Key_Space);
        QVERIFY(scroller()->isActive());
        QCOMPARE(scroller()->state(), AutoScroller::State::WaitingToStart);
        QTRY_COMPARE(named(u"performanceControls"_s)->isVisible(), false);
        clock->advance(300);
        frame.tap(Qt::Key_Space);
        QVERIFY(!scroller()->isActive());
        QTRY_VERIFY(named(u"performanceControls"_s)->opacity() == 1.0);

        frame.tap(Qt::Key_Space);
        // The first wait would have ended 700 ms after the restart; only
        // the second one's full second counts.
        clock->advance(700);
        QCOMPARE(scroller()->state(), AutoScroller::State::WaitingToStart);
        clock->advance(299);
        QCOMPARE(scroller()->state(), AutoScroller::State::WaitingToStart);
        QCOMPARE(songOffset(), 0.0);
        clock->advance(1);
        QCOMPARE(scroller()->state(), AutoScroller::State::Scrolling);
        // Two ticks at the default speed of 3: 1.5 px each.
        clock->advance(2 * AutoScroller::kTickMs);
        QCOMPARE(songOffset(), 3.0);
        frame.tap(Qt::Key_Space);
        QVERIFY(!scroller()->isActive());
        clock->advance(10 * AutoScroller::kTickMs);
        QCOMPARE(songOffset(), 3.0);
    }

    // A global delay of 0 beats the slider's 10 seconds.
    void aGlobalDelayOfZeroStartsAtOnce()
    {
        setDelays(0.0, false, 3);
        open(kLong);
        scroller()->setStartDelay(10);
        frame.tap(Qt::Key_Space);
        clock->advance(0);
        QCOMPARE(scroller()->state(), AutoScroller::State::Scrolling);
        clock->advance(AutoScroller::kTickMs);
        QVERIFY(songOffset() > 0);
        QCOMPARE(named(u"startDelayValue"_s)->property("text").toString(), u"10s"_s);
    }

    // A song that fits ends on the first tick: with auto-advance off the
    // controls come back and the page stays.
    void theEndWithoutAutoAdvanceShowsTheControlsAgain()
    {
        setDelays(0.0, false, 0);
        open(kShort, list({kShort, kLong}, 0));
        frame.tap(Qt::Key_Space);
        clock->advance(AutoScroller::kTickMs);
        QVERIFY(!scroller()->isActive());
        QTRY_VERIFY(named(u"performanceControls"_s)->opacity() == 1.0);
        QVERIFY(!scroller()->advancePending());
        clock->advance(10'000);
        QCOMPARE(router()->currentPath(), u"/performance/"_s + kShort);
    }

    // With auto-advance on, the next song replaces the page and starts by
    // itself after its first frame.
    void theEndWithAutoAdvanceOpensTheNextSongScrolling()
    {
        setDelays(0.0, true, 0);
        open(kShort, list({kShort, kLong}, 0));
        const int depth = frame.stackDepth();
        frame.tap(Qt::Key_Space);
        // The start, the one tick that finds the end, the advance wait.
        clock->advance(AutoScroller::kTickMs);
        QTRY_VERIFY(session() && session()->songId() == kLong);
        // Started once the new page has drawn its first frame.
        QTRY_VERIFY(session()->isLoaded() && scroller()->isActive());
        frame.waitUntilSettled();
        QCOMPARE(frame.stackDepth(), depth);
        QVERIFY(session()->autoStart());
        clock->advance(AutoScroller::kTickMs);
        QCOMPARE(scroller()->state(), AutoScroller::State::Scrolling);
        QVERIFY(songOffset() > 0);
        frame.tap(Qt::Key_Space);
        QVERIFY(!scroller()->isActive());
    }

    void leavingDuringTheAdvanceWaitAdvancesNothing()
    {
        setDelays(0.0, true, 0.4);
        open(kShort, list({kShort, kLong}, 0));
        frame.tap(Qt::Key_Space);
        clock->advance(AutoScroller::kTickMs);
        QVERIFY(scroller()->advancePending());
        clock->advance(399 - AutoScroller::kTickMs);
        QVERIFY(scroller()->advancePending());
        frame.tap(Qt::Key_Escape);
        // Past the wait's end while the page is still leaving, and after.
        clock->advance(1'000);
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        frame.waitUntilSettled();
        clock->advance(1'000);
        QCOMPARE(router()->currentPath(), u"/"_s);
        QCOMPARE(frame.stackDepth(), 1);
    }

    // The key as stored at 0, transposed (and spelled with sharps) after.
    void theStoredKeyShowsAsIsUntilTransposed()
    {
        open(kKeyed);
        QQuickItem *info = named(u"performanceInfoLine"_s);
        QCOMPARE(info->property("text").toString(), u"\u2068להקה\u2069 · סולם: Bb"_s);
        frame.click(named(u"semitoneUpButton"_s));
        QTRY_COMPARE(info->property("text").toString(), u"\u2068להקה\u2069 · סולם: B"_s);
        QCOMPARE(named(u"transpositionReadout"_s)->property("text").toString(), u"+1"_s);
        QCOMPARE(named(u"songSheet"_s)->property("transposeSteps").toInt(), 1);
    }

    // The start delay counts down in the middle of the page, second by
    // second, and goes once the song moves.
    void theStartDelayCountsDown()
    {
        open(kLong);
        QQuickItem *countdown = named(u"startCountdown"_s);
        QVERIFY(!countdown->isVisible());
        frame.tap(Qt::Key_Space);
        QTRY_VERIFY(countdown->isVisible());
        QCOMPARE(countdown->property("text").toString(), u"3"_s);
        clock->advance(1000);
        QCOMPARE(countdown->property("text").toString(), u"2"_s);
        clock->advance(1000);
        QCOMPARE(countdown->property("text").toString(), u"1"_s);
        clock->advance(1000);
        QCOMPARE(scroller()->state(), AutoScroller::State::Scrolling);
        QVERIFY(!countdown->isVisible());
        frame.tap(Qt::Key_Space);
    }

    // No transposition reads "0", and the read-out says what it counts.
    void theReadoutShowsZeroWithItsTooltip()
    {
        open(kShort);
        QQuickItem *readout = named(u"transpositionReadout"_s);
        QCOMPARE(readout->property("text").toString(), u"0"_s);
        frame.hover(readout);
        QTRY_COMPARE(frame.shownToolTip(), u"טרנספוזיציה בחצאי טונים"_s);
        frame.click(named(u"semitoneDownButton"_s));
        QTRY_COMPARE(readout->property("text").toString(), u"-1"_s);
    }

    // Right to left, the next song's button stands at the left edge and
    // points left, the previous one's at the right pointing right.
    void theNextSongButtonSitsAtTheEndOfTheLine()
    {
        open(kShort, list({kLong, kShort, kKeyed}, 1));
        QQuickItem *next = named(u"nextSongButton"_s);
        QQuickItem *prev = named(u"prevSongButton"_s);
        const qreal width = frame.window()->width();
        QTRY_VERIFY(next->mapToScene({0, 0}).x() < width / 4);
        QVERIFY(prev->mapToScene({0, 0}).x() > 3 * width / 4);
        QCOMPARE(next->property("iconName").toString(), u"chevron_left"_s);
        QCOMPARE(prev->property("iconName").toString(), u"chevron_right"_s);
    }

    // The capo is one fret of many: round marks, one filled, and choosing
    // the chosen fret again keeps it (a check box would untick it).
    void theCapoMenuChoosesOneFret()
    {
        open(kShort);
        const auto menuItem = [&](int fret) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(frame.find(u"capoMenu"_s), "itemAt",
                                      Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, fret));
            return item;
        };
        const auto choose = [&](int fret) {
            frame.click(named(u"capoButton"_s));
            QObject *menu = frame.find(u"capoMenu"_s);
            QTRY_VERIFY(menu->property("opened").toBool());
            QQuickItem *item = menuItem(fret);
            QVERIFY(item);
            QCOMPARE(item->property("indicator").value<QQuickItem *>()->objectName(),
                     u"radioMark"_s);
            frame.click(item);
            QTRY_VERIFY(!menu->property("visible").toBool());
        };
        choose(2);
        QCOMPARE(session()->capo(), 2);
        choose(2);
        QCOMPARE(session()->capo(), 2);
        const auto ticked = [&](int fret) {
            QQuickItem *item = menuItem(fret);
            return item && item->property("checked").toBool();
        };
        QVERIFY(ticked(2));
        QVERIFY(!ticked(0));
        choose(0);
        QCOMPARE(session()->capo(), 0);
        QVERIFY(!ticked(2));
        QVERIFY(ticked(0));
    }

    // A click puts the tooltip away; it comes back only after the pointer
    // has left the button and returned.
    void aClickPutsTheTooltipAway()
    {
        open(kShort);
        QQuickItem *up = named(u"semitoneUpButton"_s);
        // Hover is on wherever a mouse is; the offscreen platform says it
        // has none.
        up->setProperty("hoverEnabled", true);
        frame.hover(up);
        QTRY_COMPARE(frame.shownToolTip(), u"העלה חצי טון"_s);
        frame.click(up);
        QTRY_COMPARE(frame.shownToolTip(), QString());
        QTest::qWait(800);
        QCOMPARE(frame.shownToolTip(), QString());
        QTest::mouseMove(frame.window(), QPoint(5, 5));
        QTRY_VERIFY(!up->property("hovered").toBool());
        frame.hover(up);
        QTRY_VERIFY2(frame.shownToolTip() == u"העלה חצי טון"_s,
                     qPrintable(u"hovered %1, put away %2"_s.arg(up->property("hovered").toBool())
                                    .arg(up->property("tipDismissed").toBool())));
        QTest::mouseMove(frame.window(), QPoint(5, 5));
    }

    // Another version from the drop-down: its text, the same transposition.
    void aVersionChangeKeepsTheTransposition()
    {
        open(kKeyed);
        frame.click(named(u"semitoneUpButton"_s));
        frame.click(named(u"semitoneUpButton"_s));
        QQuickItem *choice = named(u"versionChoice"_s);
        QVERIFY(choice->isVisible());
        QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, 1));
        QQuickItem *sheet = named(u"songSheet"_s);
        QTRY_COMPARE(sheet->property("text").toString(), u"[A]שלום [E]עולם"_s);
        QCOMPARE(sheet->property("transposeSteps").toInt(), 2);
        QCOMPARE(choice->property("currentIndex").toInt(), 1);
        QCOMPARE(named(u"transpositionReadout"_s)->property("text").toString(), u"+2"_s);
        // The page still has the keys.
        frame.tap(Qt::Key_Space);
        QVERIFY(scroller()->isActive());
    }

    void arrowsAndPageKeysMoveTheSongArea()
    {
        open(kLong);
        QQuickItem *area = named(u"songArea"_s);
        const qreal end = area->property("contentHeight").toReal() - area->height();
        QVERIFY2(end > 400, "the long song must scroll");
        frame.tap(Qt::Key_Down);
        QTRY_COMPARE(songOffset(), 80.0);
        frame.tap(Qt::Key_PageDown);
        QTRY_COMPARE(songOffset(), qMin(end, 80.0 + 0.85 * area->height()));
        for (int i = 0; i < 20; ++i)
            frame.tap(Qt::Key_PageDown);
        QTRY_COMPARE(songOffset(), end);
        frame.tap(Qt::Key_PageUp);
        QTRY_COMPARE(songOffset(), end - 0.85 * area->height());
        frame.click(named(u"backToTopButton"_s));
        QTRY_COMPARE(songOffset(), 0.0);
        // At the top, Up goes nowhere.
        QObject *animation = frame.currentScreen()->findChild<QObject *>(u"scrollAnimation"_s);
        QVERIFY(animation);
        frame.tap(Qt::Key_Up);
        QCOMPARE(animation->property("to").toReal(), 0.0);
        QTRY_VERIFY(!animation->property("running").toBool());
        QCOMPARE(songOffset(), 0.0);
    }

    // Deleting the only page of the stack lands on the library.
    void deleteOnTheOnlyPageLandsOnTheLibrary()
    {
        SongRepository songs;
        const QString id = u"1a000000-0000-4000-8000-0000000000de"_s;
        AppState::instance().library().saveSong(Song(id, {.title = u"למחיקה"_s}));
        open(id, list({kLong, id}, 1));
        router()->goHome();
        router()->pushReplacement(u"/performance/"_s + id);
        QTRY_VERIFY(session() && session()->songId() == id && session()->isLoaded());
        QCOMPARE(frame.stackDepth(), 1);

        frame.click(named(u"deleteSongButton"_s));
        QObject *dialog = frame.find(u"deleteSongDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), u"מחיקת שיר"_s);
        frame.click(FrameHarness::findIn(dialog, u"confirmButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        QCOMPARE(frame.stackDepth(), 1);
        QVERIFY(!songs.getById(id));

        // The library's bar brings the song back as it was.
        QObject *bar = frame.find(u"messageSnackBar"_s);
        QTRY_VERIFY(bar->property("opened").toBool());
        QVERIFY(FrameHarness::findIn(bar, u"snackBarText"_s)
                    ->property("text")
                    .toString()
                    .contains(u"למחיקה"_s));
        frame.click(FrameHarness::findIn(bar, u"snackBarAction"_s));
        QTRY_VERIFY(songs.getById(id));
        QCOMPARE(songs.getById(id)->title, u"למחיקה"_s);
    }

    // Nothing to draw, but the header is there and the page works.
    void aSongWithoutVersionsShowsItsHeaderOverAnEmptyPage()
    {
        open(kNoVersions);
        QCOMPARE(named(u"performanceTitle"_s)->property("text").toString(), u"בלי גרסאות"_s);
        QVERIFY(!named(u"versionChoice"_s)->isVisible());
        QCOMPARE(named(u"songSheet"_s)->property("text").toString(), QString());
        frame.click(named(u"semitoneUpButton"_s));
        QCOMPARE(session()->transposition(), 1);
        frame.tap(Qt::Key_Backspace);
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
    }

    // An id that names no song: only the progress indicator, and the keys
    // belong to the frame (Backspace goes back through it).
    void anUnknownSongLeavesTheKeysToTheFrame()
    {
        router()->push(u"/performance/no-such-song"_s);
        QTRY_COMPARE(screenName(), u"PerformanceScreen"_s);
        frame.waitUntilSettled();
        QVERIFY(named(u"performanceLoading"_s)->isVisible());
        QVERIFY(!named(u"performanceStage"_s)->isVisible());
        frame.tap(Qt::Key_Space);
        QVERIFY(!session()->scroller()->isActive());
        frame.tap(Qt::Key_Backspace);
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
    }
};

QTEST_MAIN(TestPerformanceScreen)
#include "tst_performance_screen.moc"
