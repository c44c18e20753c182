/*
 * Tests WindowControl, which handles full-screen switching for one attached window and the orderly
 * exit of the program. Switching goes through a FullScreenBackend built by a replaceable factory.
 * Here, FakeBackend counts enters and leaves into a shared BackendLog, and the factory records the
 * window each backend was made for. Calling initWindow before attachWindow makes the attach show
 * the window and start a delay that then enters full screen; without initWindow, attaching only
 * records the window. Exit runs the store closer first and calls the exit handler only when
 * closing succeeds, reporting a failure through exitFailed.
 */
#include "window/FullScreenBackend.h"
#include "window/WindowControl.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

struct BackendLog
{
    int enters = 0;
    int leaves = 0;
    // One entry per backend the factory builds, so its length counts the backends and its order
    // shows which window came first.
    QList<QWindow *> windows; // the window each backend was made for
};

class FakeBackend final : public FullScreenBackend
{
public:
    explicit FakeBackend(BackendLog &log)
        : m_log(log)
    {
    }

    void enter() override
    {
        ++m_log.enters;
        m_fullScreen = true;
    }
    void leave() override
    {
        ++m_log.leaves;
        m_fullScreen = false;
    }
    bool isFullScreen() const override { return m_fullScreen; }

private:
    // Shared by every backend the factory makes, so the counts survive a backend being replaced.
    BackendLog &m_log;
    bool m_fullScreen = false;
};

void useFakeBackend(WindowControl &control, BackendLog &log)
{
    // Captures the log by reference, so every backend, for any window, adds to the same counts.
    control.setBackendFactory([&log](QWindow *window) -> std::unique_ptr<FullScreenBackend> {
        log.windows.append(window);
        return std::make_unique<FakeBackend>(log);
    });
}

} // namespace

class TestWindowControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tools that draw the frame off screen attach a window they never want
    // shown or switched.
    void attachWithoutInitOnlyRecordsTheWindow()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QWindow window;

        control.attachWindow(&window);

        QCOMPARE(control.window(), &window);
        QVERIFY(!window.isVisible());
        // Only initWindow arms the startup delay; attaching alone must not.
        QVERIFY(!control.fullScreenDelay().isActive());
        QCOMPARE(log.enters, 0);
        QVERIFY(!control.isFullScreen());
    }

    void f11Toggles()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QWindow window;
        control.attachWindow(&window);
        QSignalSpy changed(&control, &WindowControl::fullScreenChanged);

        control.onF11Pressed();
        QVERIFY(control.isFullScreen());
        QCOMPARE(changed.count(), 1);

        control.onF11Pressed();
        QVERIFY(!control.isFullScreen());
        QCOMPARE(changed.count(), 2);

        control.onF11Pressed();
        QVERIFY(control.isFullScreen());
        QCOMPARE(changed.count(), 3);

        // Two enters and one leave over three presses: F11 alternates rather than repeating the
        // same switch.
        QCOMPARE(log.enters, 2);
        QCOMPARE(log.leaves, 1);
        // One backend for the window, kept across switches.
        QCOMPARE(log.windows, QList<QWindow *>{&window});
    }

    void escLeavesOnlyFullScreen()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QWindow window;
        control.attachWindow(&window);
        QSignalSpy changed(&control, &WindowControl::fullScreenChanged);

        // Esc while windowed reaches no backend and emits nothing.
        control.onEscPressed();
        QCOMPARE(log.enters + log.leaves, 0);
        QCOMPARE(changed.count(), 0);

        control.onF11Pressed();
        control.onEscPressed();
        QVERIFY(!control.isFullScreen());
        QCOMPARE(log.leaves, 1);
        // Two signals: one for the F11 entry and one for the Esc exit.
        QCOMPARE(changed.count(), 2);

        control.onEscPressed();
        QCOMPARE(log.leaves, 1);
        QCOMPARE(changed.count(), 2);
    }

    void keysWithoutAWindowDoNothing()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QSignalSpy changed(&control, &WindowControl::fullScreenChanged);

        control.onF11Pressed();
        control.onEscPressed();

        // Without a window no backend is built, so the keys have nothing to act on.
        QVERIFY(log.windows.isEmpty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!control.isFullScreen());
    }

    // The record belongs to the window it was made for; a new window starts
    // windowed and listeners hear that the state went.
    void attachingAnotherWindowDropsTheState()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QWindow first;
        QWindow second;
        control.attachWindow(&first);
        control.onF11Pressed();
        QSignalSpy changed(&control, &WindowControl::fullScreenChanged);

        // The full-screen state of the first window does not carry over.
        control.attachWindow(&second);

        QVERIFY(!control.isFullScreen());
        // Exactly one change signal, for the drop from full screen to windowed.
        QCOMPARE(changed.count(), 1);
        control.onF11Pressed();
        // The second window gets its own backend by the time it is next switched; the first one is
        // not reused.
        QCOMPARE(log.windows, (QList<QWindow *>{&first, &second}));
    }

    void exitFailsWhenTheStoreCannotClose()
    {
        WindowControl control(nullptr);
        bool exited = false;
        control.setStoreCloser([] { throw std::runtime_error("disk gone"); });
        control.setExitHandler([&exited](int) { exited = true; });
        QSignalSpy failed(&control, &WindowControl::exitFailed);
        // The std::exception message is logged as a warning and passed on in the signal.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"disk gone"_s));

        // false tells the caller that the program is still running.
        QVERIFY(!control.exitApplication());

        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), u"disk gone"_s);
        QVERIFY(!exited);
    }

    // Whatever the closer throws, the program must stay up with the reason
    // told, not take unwritten songs down with it.
    void exitFailsOnAnyException()
    {
        WindowControl control(nullptr);
        bool exited = false;
        control.setStoreCloser([] { throw 42; });
        control.setExitHandler([&exited](int) { exited = true; });
        QSignalSpy failed(&control, &WindowControl::exitFailed);
        // A thrown value that is not a std::exception carries no message, so a fixed text is
        // logged and a non-empty reason still reaches the signal.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"closing the store failed"_s));

        QVERIFY(!control.exitApplication());

        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
        QVERIFY(!exited);
    }

    void exitClosesTheStoreFirst()
    {
        WindowControl control(nullptr);
        QStringList order;
        control.setStoreCloser([&order] { order.append(u"close store"_s); });
        control.setExitHandler([&order](int code) { order.append(u"exit %1"_s.arg(code)); });
        QSignalSpy failed(&control, &WindowControl::exitFailed);

        QVERIFY(control.exitApplication());

        // The handler gets code 0, and only after the closer has returned.
        QCOMPARE(order, (QStringList{u"close store"_s, u"exit 0"_s}));
        QCOMPARE(failed.count(), 0);
    }

    void startupShowsThenEntersFullScreenAfterTheDelay()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QSignalSpy changed(&control, &WindowControl::fullScreenChanged);
        QWindow window;
        window.resize(320, 240);

        // initWindow comes first so that the attach which follows shows the window and starts the
        // delay.
        control.initWindow();
        control.attachWindow(&window);

        QVERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(control.fullScreenDelay().isActive());
        // Both the constant and the literal are checked, so changing the delay means changing this
        // test too.
        QCOMPARE(control.fullScreenDelay().interval(), WindowControl::kFullScreenDelayMs);
        QCOMPARE(control.fullScreenDelay().interval(), 300);
        QCOMPARE(log.enters, 0);

        // The 10 s limit only allows for a slow machine; the timer is set for 300 ms.
        QTRY_COMPARE_WITH_TIMEOUT(log.enters, 1, 10000);
        QVERIFY(control.isFullScreen());
        // The delayed entry emits the change signal just as a key press does.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(log.windows, QList<QWindow *>{&window});
    }

    // A user who presses F11 during the wait has decided; the delayed switch
    // must not follow and undo or repeat it.
    void f11DuringTheDelayCancelsIt()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        QWindow window;
        window.resize(320, 240);
        control.initWindow();
        control.attachWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(control.fullScreenDelay().isActive());

        control.onF11Pressed();

        // The key press stops the pending timer, so the switch it made is the only one.
        QVERIFY(!control.fullScreenDelay().isActive());
        QCOMPARE(log.enters, 1);
        // Waiting twice the delay gives a timer left running time to fire, which would show up as
        // a second enter.
        QTest::qWait(WindowControl::kFullScreenDelayMs * 2);
        QCOMPARE(log.enters, 1);
        QVERIFY(control.isFullScreen());
    }

    void windowGoneDuringTheDelay()
    {
        WindowControl control(nullptr);
        BackendLog log;
        useFakeBackend(control, log);
        auto window = std::make_unique<QWindow>();
        window->resize(320, 240);
        control.initWindow();
        control.attachWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // The window is destroyed while the timer is still pending.
        window.reset();
        QTest::qWait(WindowControl::kFullScreenDelayMs * 2);

        QCOMPARE(log.enters, 0);
        // The control drops a destroyed window on its own, and the pending switch then enters no
        // backend.
        QVERIFY(!control.window());
        QVERIFY(!control.isFullScreen());
    }
};

QTEST_MAIN(TestWindowControl)
#include "tst_window_control.moc"
