// The stage view's auto-scroll on a hand-driven clock and a real Flickable:
// the start delay and what overrides it, half the speed per 50 ms tick, the
// stop at the end of the song, the auto-advance wait, and the rules that
// keep a cancelled or orphaned wait from doing anything.

#include "ManualClock.h"
#include "performance/AutoScroller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestAutoScroller : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    std::shared_ptr<ManualClock> clock;
    AutoScroller::Settings settings;
    std::unique_ptr<AutoScroller> scroller;

    // A song area 300 px tall showing `contentHeight` px of song.
    void makeView(qreal contentHeight)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nFlickable { width: 400; height: 300 }",
                          QUrl(u"qrc:/song_area.qml"_s));
        view.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY(view);
        view->setProperty("contentHeight", contentHeight);
        scroller->setView(view.get());
    }

    qreal offset() const { return view->property("contentY").toReal(); }
    int tickers() const { return clock->activeTimers(true); }

private Q_SLOTS:
    void init()
    {
        clock = std::make_shared<ManualClock>();
        settings = {};
        scroller = std::make_unique<AutoScroller>(clock, [this] { return settings; });
        makeView(1300); // 1000 px to scroll
    }

    void cleanup()
    {
        scroller.reset();
        view.reset();
    }

    void startsAfterTheDelayAndMovesHalfTheSpeedEveryTick()
    {
        QSignalSpy active(scroller.get(), &AutoScroller::activeChanged);
        scroller->start();
        QVERIFY(scroller->isActive());
        QVERIFY(!scroller->controlsVisible());
        QCOMPARE(active.count(), 1);
        QCOMPARE(scroller->state(), AutoScroller::State::WaitingToStart);

        clock->advance(2999);
        QCOMPARE(tickers(), 0);
        clock->advance(1);
        QCOMPARE(scroller->state(), AutoScroller::State::Scrolling);
        QCOMPARE(offset(), 0.0);

        clock->advance(50);
        QCOMPARE(offset(), 1.5); // 3 × 0.5
        clock->advance(950);
        QCOMPARE(offset(), 30.0); // 30 px a second at speed 3

        // The speed is read at every tick.
        scroller->setSpeed(10);
        clock->advance(50);
        QCOMPARE(offset(), 35.0);
        QCOMPARE(tickers(), 1);
    }

    // A position moved by hand is continued from, not fought.
    void continuesFromAPositionMovedByHand()
    {
        scroller->setStartDelay(0);
        scroller->start();
        clock->advance(100);
        view->setProperty("contentY", 400.0);
        clock->advance(50);
        QCOMPARE(offset(), 401.5);
    }

    void theDelayComesFromTheGlobalSettingWhenSet_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<std::optional<double>>("global");
        QTest::addColumn<int>("expectedMs");

        QTest::newRow("slider default") << 3 << std::optional<double>() << 3000;
        QTest::newRow("slider 0") << 0 << std::optional<double>() << 0;
        QTest::newRow("global 0 beats slider 10") << 10 << std::optional<double>(0.0) << 0;
        QTest::newRow("global 12.5") << 3 << std::optional<double>(12.5) << 12500;
        QTest::newRow("global rounds to whole ms") << 3 << std::optional<double>(0.0006) << 1;
    }

    void theDelayComesFromTheGlobalSettingWhenSet()
    {
        QFETCH(int, slider);
        QFETCH(std::optional<double>, global);
        QFETCH(int, expectedMs);
        settings.globalStartDelay = global;
        scroller->setStartDelay(slider);
        scroller->start();

        if (expectedMs > 0) {
            clock->advance(expectedMs - 1);
            QCOMPARE(scroller->state(), AutoScroller::State::WaitingToStart);
            clock->advance(1);
        } else {
            // Still through the event loop: nothing runs inside start().
            QCOMPARE(scroller->state(), AutoScroller::State::WaitingToStart);
            clock->advance(0);
        }
        QCOMPARE(scroller->state(), AutoScroller::State::Scrolling);
        // The slider keeps its own value.
        QCOMPARE(scroller->startDelay(), slider);
    }

    // The seconds left of the start delay, rounded up, at moments of the
    // wait (ms after the start); 0 once scrolling runs.
    void theCountdownShowsTheSecondsLeft_data()
    {
        QTest::addColumn<std::optional<double>>("global");
        QTest::addColumn<QList<int>>("moments");
        QTest::addColumn<QList<int>>("shown");

        QTest::newRow("three seconds")
            << std::optional<double>() << QList<int>{0, 999, 1000, 1999, 2000, 2999, 3000}
            << QList<int>{3, 3, 2, 2, 1, 1, 0};
        QTest::newRow("two and a half")
            << std::optional<double>(2.5) << QList<int>{0, 499, 500, 1500, 2499, 2500}
            << QList<int>{3, 3, 2, 1, 1, 0};
        QTest::newRow("no delay") << std::optional<double>(0.0) << QList<int>{0} << QList<int>{0};
    }
    void theCountdownShowsTheSecondsLeft()
    {
        QFETCH(std::optional<double>, global);
        QFETCH(QList<int>, moments);
        QFETCH(QList<int>, shown);
        settings.globalStartDelay = global;
        scroller->start();
        int now = 0;
        for (qsizetype i = 0; i < moments.size(); ++i) {
            clock->advance(moments[i] - now);
            now = moments[i];
            QVERIFY2(scroller->countdown() == shown[i],
                     qPrintable(u"%1 at %2 ms"_s.arg(scroller->countdown()).arg(now)));
        }
        QCOMPARE(scroller->state(), AutoScroller::State::Scrolling);
    }

    // A stop in the middle of the countdown clears it, and a new start
    // counts its own delay from the top.
    void aStopClearsTheCountdown()
    {
        scroller->start();
        clock->advance(1500);
        QCOMPARE(scroller->countdown(), 2);
        scroller->stop();
        QCOMPARE(scroller->countdown(), 0);
        clock->advance(5000);
        QCOMPARE(scroller->countdown(), 0);
        scroller->start();
        QCOMPARE(scroller->countdown(), 3);
        clock->advance(1000);
        QCOMPARE(scroller->countdown(), 2);
    }

    // Stopped during the delay and started again at once: the first wait is
    // dead, only the new start's own delay counts, and one ticker at most.
    void aStopDuringTheDelayCancelsTheWait()
    {
        scroller->start();
        clock->advance(2000);
        scroller->toggle();
        QVERIFY(!scroller->isActive());
        QVERIFY(scroller->controlsVisible());
        scroller->toggle();
        QVERIFY(scroller->isActive());

        clock->advance(1000); // where the first wait would have ended
        QCOMPARE(tickers(), 0);
        QCOMPARE(scroller->state(), AutoScroller::State::WaitingToStart);
        clock->advance(2000);
        QCOMPARE(tickers(), 1);
        clock->advance(500);
        QCOMPARE(offset(), 15.0);

        // Stopped for good: nothing moves any more.
        scroller->stop();
        clock->advance(10000);
        QCOMPARE(offset(), 15.0);
        QCOMPARE(tickers(), 0);
    }

    void aStartWhileScrollingKeepsOneTicker()
    {
        scroller->setStartDelay(0);
        scroller->start();
        clock->advance(100);
        scroller->start();
        QCOMPARE(tickers(), 0);
        clock->advance(100);
        QCOMPARE(tickers(), 1);
    }

    void theEndOfTheSongStopsAndMayAdvance_data()
    {
        QTest::addColumn<bool>("autoAdvance");
        QTest::addColumn<bool>("canAdvance");
        QTest::addColumn<bool>("advances");

        QTest::newRow("auto-advance on, next song") << true << true << true;
        QTest::newRow("auto-advance off") << false << true << false;
        QTest::newRow("last song of the list") << true << false << false;
    }

    void theEndOfTheSongStopsAndMayAdvance()
    {
        QFETCH(bool, autoAdvance);
        QFETCH(bool, canAdvance);
        QFETCH(bool, advances);
        settings.autoAdvance = autoAdvance;
        settings.autoAdvanceDelay = 2.5;
        scroller->setCanAdvance(canAdvance);
        scroller->setSpeed(10); // 100 px a second: 1000 px in 10 s
        scroller->setStartDelay(0);
        QSignalSpy advanced(scroller.get(), &AutoScroller::advanceRequested);

        scroller->start();
        clock->advance(10000);
        QCOMPARE(offset(), 1000.0);
        QVERIFY(scroller->isActive()); // the end is noticed on the next tick
        clock->advance(50);
        QVERIFY(!scroller->isActive());
        QVERIFY(scroller->controlsVisible());
        QCOMPARE(tickers(), 0);
        QCOMPARE(scroller->advancePending(), advances);

        clock->advance(2499);
        QCOMPARE(advanced.count(), 0);
        clock->advance(1);
        QCOMPARE(advanced.count(), advances ? 1 : 0);
        QVERIFY(!scroller->advancePending());
        QCOMPARE(offset(), 1000.0);
    }

    // A song that fits: the first tick after the delay finds the end.
    void aSongThatFitsEndsOnTheFirstTick()
    {
        makeView(120);
        settings.autoAdvance = true;
        settings.autoAdvanceDelay = 0;
        scroller->setCanAdvance(true);
        QSignalSpy advanced(scroller.get(), &AutoScroller::advanceRequested);

        scroller->start();
        clock->advance(3050);
        QVERIFY(!scroller->isActive());
        QCOMPARE(offset(), 0.0);
        clock->advance(0);
        QCOMPARE(advanced.count(), 1);
    }

    // The wait survives the player's own play and pause; only the screen
    // leaving drops it.
    void theAdvanceWaitIgnoresPlayAndPause()
    {
        makeView(120);
        settings.autoAdvance = true;
        scroller->setCanAdvance(true);
        QSignalSpy advanced(scroller.get(), &AutoScroller::advanceRequested);
        scroller->setStartDelay(0);
        scroller->start();
        clock->advance(50);
        QVERIFY(scroller->advancePending());

        scroller->start();
        clock->advance(1000);
        scroller->stop();
        clock->advance(2000);
        QCOMPARE(advanced.count(), 1);
    }

    void nothingActsOnceTheScreenIsNoLongerShown()
    {
        makeView(120);
        settings.autoAdvance = true;
        scroller->setCanAdvance(true);
        QSignalSpy advanced(scroller.get(), &AutoScroller::advanceRequested);
        scroller->start();
        clock->advance(3050);
        QVERIFY(scroller->advancePending());

        scroller->setShown(false); // left, or replaced, during the wait
        clock->advance(5000);
        QCOMPARE(advanced.count(), 0);

        // A start wait that ends on a screen no longer shown starts nothing;
        // neither does a tick move the view.
        makeView(1300);
        scroller->start();
        clock->advance(5000);
        QCOMPARE(tickers(), 0);
        scroller->setShown(true);
        scroller->setStartDelay(0);
        scroller->start();
        clock->advance(100);
        scroller->setShown(false);
        const qreal frozen = offset();
        clock->advance(1000);
        QCOMPARE(offset(), frozen);
    }

    // Closing the screen takes every timer with it.
    void destroyingTheScrollerCancelsEverything()
    {
        makeView(120);
        settings.autoAdvance = true;
        scroller->setCanAdvance(true);
        scroller->start();
        clock->advance(3050);
        QVERIFY(scroller->advancePending());
        scroller->start();
        scroller.reset();
        QCOMPARE(tickers(), 0);
        QCOMPARE(clock->activeTimers(false), 0);
        clock->advance(60000);
    }

    // Ticks before the song area has a size wait for it, without stopping.
    void waitsForTheSongAreaToBeLaidOut()
    {
        scroller->setView(nullptr);
        scroller->setStartDelay(0);
        scroller->start();
        clock->advance(500);
        QVERIFY(scroller->isActive());
        scroller->setView(view.get());
        clock->advance(50);
        QCOMPARE(offset(), 1.5);
    }

    void speedAndDelayStayInTheirRanges_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("expectedSpeed");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("expectedDelay");
        QTest::newRow("below") << 0.2 << 1.0 << -3 << 0;
        QTest::newRow("inside") << 4.7 << 4.7 << 7 << 7;
        QTest::newRow("above") << 25.0 << 10.0 << 11 << 10;
    }

    void speedAndDelayStayInTheirRanges()
    {
        QFETCH(double, speed);
        QFETCH(double, expectedSpeed);
        QFETCH(int, delay);
        QFETCH(int, expectedDelay);
        scroller->setSpeed(speed);
        scroller->setStartDelay(delay);
        QCOMPARE(scroller->speed(), expectedSpeed);
        QCOMPARE(scroller->startDelay(), expectedDelay);
    }
};

QTEST_MAIN(TestAutoScroller)
#include "tst_auto_scroller.moc"
