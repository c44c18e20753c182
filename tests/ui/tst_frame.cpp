// The frame as a user meets it: start-up into full screen, right to left and
// in Rubik; Backspace, Esc, F11 and Ctrl+Q; the router's pages on screen.

#include "FrameHarness.h"
#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/settings/Settings.h"
#include "theme/ThemeController.h"
#include "window/WindowControl.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the real window through the shared harness: each test function starts on the library page
// in full screen and checks keys, dialogs, routes and theme as a user would meet them.
class TestFrame : public QObject
{
    Q_OBJECT

private:
    // One harness serves every test function. initTestCase starts it once, and cleanup resets it
    // after each test, so a test must not count on a previous test's window state.
    FrameHarness frame;

    // The router and window control are process-wide instances, so what one test pushes or toggles
    // stays until reset or undone.
    static AppRouter *router() { return AppRouter::instance(); }
    static WindowControl *windowControl() { return WindowControl::instance(); }

    // Gives an empty string while no screen is current, so QTRY_COMPARE keeps polling during a
    // page transition instead of dereferencing null.
    QString screenName() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->objectName() : QString();
    }

    QObject *exitDialog() const { return frame.find(u"exitDialog"_s); }

    void openExitDialog()
    {
        // Ctrl+Q is the exit binding. The dialog opens asynchronously, and a Qt Quick Controls
        // popup reports "opened" only after its enter transition, hence QTRY.
        frame.tap(Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(exitDialog()->property("opened").toBool());
    }

    // A text field placed on the current screen, focused.
    QQuickItem *addTextField()
    {
        // Uses the current screen's own engine so the probe can be created in that screen's
        // context.
        QQmlComponent component(qmlEngine(frame.currentScreen()));
        component.setData("import QtQuick.Controls\nTextField { objectName: \"probeField\" }",
                          QUrl(u"qrc:/probe.qml"_s));
        auto *field =
            qobject_cast<QQuickItem *>(component.create(qmlContext(frame.currentScreen())));
        if (!field)
            return nullptr;
        // QObject parenting ties the field's lifetime to the screen. The parent item puts it in
        // the visual tree, without which it is not shown and cannot hold active focus.
        field->setParent(frame.currentScreen());
        field->setParentItem(frame.currentScreen());
        // Takes focus away from the screen, so later key taps reach the field rather than the
        // screen's Backspace handling.
        field->forceActiveFocus();
        return field;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Any warning during start-up fails the run. init repeats the call because a failOnWarning
        // registration lasts only for the current test function.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        frame.start();
        // Start-up ends in full screen about 300 ms after the window is
        // active; every test starts from there.
        QTRY_VERIFY_WITH_TIMEOUT(windowControl()->isFullScreen(), 5000);
    }

    // Re-arms warning-as-failure for every test function. Tests that expect a warning register it
    // with ignoreMessage first.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void startsFullScreenRightToLeftInRubikDark()
    {
        QCOMPARE(frame.window()->visibility(), QWindow::FullScreen);
        QCOMPARE(frame.window()->title(), u"Tunevault"_s);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        QVERIFY(ThemeController::instance()->isDark());
        QCOMPARE(frame.window()->color(), QColor(u"#121212"_s));

        // The first check reads the requested family. The one below asks QFontInfo for the family
        // actually resolved, which catches a silent fallback to another font.
        QCOMPARE(frame.window()->property("font").value<QFont>().family(), u"Rubik"_s);
        QCOMPARE(QFontInfo(frame.window()->property("font").value<QFont>()).family(), u"Rubik"_s);

        // Right to left: the title sits at the right edge, the action
        // buttons at the left.
        QQuickItem *title = frame.findItem(u"appBarTitle"_s);
        QVERIFY(title);
        const qreal width = frame.window()->width();
        // Right edge of the title past 90% of the width, e.g. beyond x=900 in a 1000-wide window.
        QVERIFY(title->mapToScene(QPointF(title->width(), 0)).x() > width * 0.9);
        QQuickItem *exitButton = frame.findItem(u"exitButton"_s);
        QVERIFY(exitButton);
        // Left edge of the exit button within the first 10%, e.g. below x=100 in a 1000-wide
        // window.
        QVERIFY(exitButton->mapToScene(QPointF(0, 0)).x() < width * 0.1);
    }

    // Tests such as backspaceOnTheLibraryDoesNothing expect depth 1 on LibraryScreen at start,
    // which depends on this reset.
    void cleanup() { frame.reset(); }

    void backspaceOnTheLibraryDoesNothing()
    {
        frame.tap(Qt::Key_Backspace);
        // With only the library on the stack there is nothing beneath, so depth stays 1.
        QCOMPARE(router()->depth(), 1);
        QCOMPARE(screenName(), u"LibraryScreen"_s);
    }

    // Holding Backspace sends one press and then repeats: only the first goes
    // back.
    void heldBackspaceGoesBackOnce()
    {
        // Builds a three-page stack: library, settings, tags.
        router()->push(u"/settings"_s);
        router()->push(u"/tags"_s);
        QTRY_COMPARE(screenName(), u"TagManagementScreen"_s);

        // One real press followed by two auto-repeat presses. Only the first pops, so depth goes
        // from 3 to 2, not to 1.
        frame.press(Qt::Key_Backspace);
        frame.pressRepeated(Qt::Key_Backspace);
        frame.pressRepeated(Qt::Key_Backspace);
        frame.release(Qt::Key_Backspace);

        QCOMPARE(router()->depth(), 2);
        QTRY_COMPARE(screenName(), u"SettingsScreen"_s);
        // The router's depth changes at once, but the visual stack follows its transition, so this
        // waits for it.
        QTRY_COMPARE(frame.stackDepth(), 2);

        // The screen that came back has the keys again.
        frame.tap(Qt::Key_Backspace);
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
    }

    void backspaceInATextFieldEditsAndStays()
    {
        router()->push(u"/settings"_s);
        QTRY_COMPARE(screenName(), u"SettingsScreen"_s);
        QTRY_VERIFY(frame.currentScreen()->hasActiveFocus());
        QQuickItem *field = addTextField();
        QVERIFY(field);
        QTRY_VERIFY(field->hasActiveFocus());

        // Types "abc". Backspace then deletes the "c" inside the field, leaving "ab" with no route
        // change.
        for (int key : {Qt::Key_A, Qt::Key_B, Qt::Key_C})
            frame.tap(key);
        frame.tap(Qt::Key_Backspace);

        QCOMPARE(field->property("text").toString(), u"ab"_s);
        QCOMPARE(router()->depth(), 2);
        QCOMPARE(screenName(), u"SettingsScreen"_s);
        delete field;
    }

    void f11TogglesAndRepeatsWhenHeld()
    {
        // An earlier test may have left the window windowed, so this brings it back to full screen
        // first.
        if (!windowControl()->isFullScreen())
            frame.tap(Qt::Key_F11);
        QVERIFY(windowControl()->isFullScreen());
        frame.tap(Qt::Key_F11);
        QVERIFY(!windowControl()->isFullScreen());
        // Leaving full screen lands in Maximized, not in a normal-sized window.
        QTRY_COMPARE(frame.window()->visibility(), QWindow::Maximized);

        // Press plus two repeats are three toggles from windowed: on, off, on, ending in full
        // screen.
        frame.press(Qt::Key_F11);
        frame.pressRepeated(Qt::Key_F11);
        frame.pressRepeated(Qt::Key_F11);
        frame.release(Qt::Key_F11);
        QVERIFY(windowControl()->isFullScreen()); // three toggles from windowed
        QTRY_COMPARE(frame.window()->visibility(), QWindow::FullScreen);

        // F11 with a modifier is not the binding.
        frame.tap(Qt::Key_F11, Qt::ControlModifier);
        QVERIFY(windowControl()->isFullScreen());
    }

    void escLeavesFullScreenAndOtherwiseDoesNothing()
    {
        if (!windowControl()->isFullScreen())
            frame.tap(Qt::Key_F11);
        QVERIFY(windowControl()->isFullScreen());
        frame.tap(Qt::Key_Escape);
        QVERIFY(!windowControl()->isFullScreen());
        // A second Esc while windowed must not toggle back into full screen, unlike F11.
        frame.tap(Qt::Key_Escape);
        QVERIFY(!windowControl()->isFullScreen());
        // Restores full screen for the tests that follow.
        frame.tap(Qt::Key_F11);
        QVERIFY(windowControl()->isFullScreen());
    }

    void ctrlQAsksWithTheExitDialog()
    {
        openExitDialog();
        QObject *dialog = exitDialog();
        QCOMPARE(dialog->property("title").toString(), u"יציאה"_s);
        QCOMPARE(dialog->property("message").toString(), u"האם לצאת מהתוכנה?"_s);

        QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
        QQuickItem *confirm = FrameHarness::findIn(footer, u"confirmButton"_s);
        QQuickItem *cancel = FrameHarness::findIn(footer, u"cancelButton"_s);
        QVERIFY(confirm && cancel);
        QCOMPARE(confirm->property("text").toString(), u"יציאה"_s);
        QCOMPARE(cancel->property("text").toString(), u"ביטול"_s);
        // Confirm takes the initial focus, which is why a plain Return confirms in
        // enterConfirmsTheExit.
        QTRY_VERIFY(confirm->hasActiveFocus());
        // Reading order right to left: "ביטול" first, so to the right.
        QVERIFY(cancel->mapToScene(QPointF(0, 0)).x() > confirm->mapToScene(QPointF(0, 0)).x());
        // Opening the dialog alone must not call exit.
        QCOMPARE(frame.exitCalls(), 0);
    }

    void enterConfirmsTheExit()
    {
        openExitDialog();
        frame.tap(Qt::Key_Return);
        // Return confirms, so exit is called once with code 0, and the store is closed exactly
        // once.
        QTRY_COMPARE(frame.exitCalls(), 1);
        QCOMPARE(frame.lastExitCode(), 0);
        QCOMPARE(frame.storeCloses(), 1);
    }

    // Three ways out of the dialog, each run as its own row of the test below.
    void cancellingOrDismissingTheExitKeepsRunning_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << u"cancel"_s;
        QTest::newRow("Esc") << u"esc"_s;
        QTest::newRow("click outside") << u"outside"_s;
    }

    void cancellingOrDismissingTheExitKeepsRunning()
    {
        QFETCH(QString, how);
        // Remembered so the Esc row can show that the dialog consumed Esc and full screen was not
        // left.
        const bool wasFullScreen = windowControl()->isFullScreen();
        openExitDialog();
        QObject *dialog = exitDialog();
        if (how == u"cancel"_s) {
            QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
            frame.click(FrameHarness::findIn(footer, u"cancelButton"_s));
        } else if (how == u"esc"_s) {
            frame.tap(Qt::Key_Escape);
        } else {
            // Clicks 10 px inside the bottom-left corner of the window, a point away from the
            // dialog, to dismiss it by clicking outside.
            frame.clickAt(QPointF(10, frame.window()->height() - 10));
        }
        // Waits for "visible" rather than "opened", so any exit transition has finished.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(frame.exitCalls(), 0);
        QCOMPARE(frame.storeCloses(), 0);
        // The dialog took the Esc; the window binding never saw it.
        QCOMPARE(windowControl()->isFullScreen(), wasFullScreen);
    }

    void failedStoreCloseKeepsTheProgramRunning()
    {
        // Replaces the store closer with one that throws, to drive the failure path of confirming.
        windowControl()->setStoreCloser([] { throw std::runtime_error("disk gone"); });
        // The warning is expected here. Without ignoreMessage, the failOnWarning set in init would
        // fail this test.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"closing the store failed.*disk gone"_s));
        openExitDialog();
        frame.tap(Qt::Key_Return);
        // The failure is shown, and nothing exits.
        QObject *snackBar = frame.window()->findChild<QObject *>(u"messageSnackBar"_s);
        QTRY_VERIFY(snackBar->property("opened").toBool());
        QCOMPARE(frame.exitCalls(), 0);
        QVERIFY(snackBar->property("message").toString().contains(u"disk gone"_s));
        frame.installRecorders();
    }

    void stackFollowsTheRouter()
    {
        router()->push(u"/playlists"_s);
        // Depth 3: library, playlists, and the p-1 detail page, whose id is read from the path.
        router()->push(u"/playlists/p-1"_s);
        QTRY_COMPARE(screenName(), u"PlaylistDetailScreen"_s);
        QCOMPARE(frame.currentScreen()->property("playlistId").toString(), u"p-1"_s);
        QCOMPARE(frame.stackDepth(), 3);

        // Replaces only the top page, so the depth stays 3 while the screen changes.
        router()->pushReplacement(u"/playlists/p-1/perform"_s);
        QTRY_COMPARE(screenName(), u"SetlistPerformanceScreen"_s);
        QTRY_COMPARE(frame.stackDepth(), 3);

        // goHome unwinds to the single library page.
        router()->goHome();
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        QTRY_COMPARE(frame.stackDepth(), 1);
    }

    void performanceScreenGetsItsExtras()
    {
        // The extras carry the list and the position. Index 1 points at "s-2", the same id as the
        // path.
        router()->push(u"/performance/s-2"_s,
                       QVariantMap{{u"songIds"_s, QStringList{u"s-1"_s, u"s-2"_s, u"s-3"_s}},
                                   {u"currentIndex"_s, 1}});
        QTRY_COMPARE(screenName(), u"PerformanceScreen"_s);
        QQuickItem *screen = frame.currentScreen();
        QCOMPARE(screen->property("songId").toString(), u"s-2"_s);
        QVERIFY(screen->property("hasSongList").toBool());
        QCOMPARE(screen->property("songIds").toStringList(),
                 (QStringList{u"s-1"_s, u"s-2"_s, u"s-3"_s}));
        QCOMPARE(screen->property("currentIndex").toInt(), 1);
        QVERIFY(!screen->property("isShuffleMode").toBool());
        QVERIFY(!screen->property("autoStart").toBool());

        // Without an extra: no list to step through, nothing starts.
        router()->pushReplacement(u"/performance/s-9"_s);
        QTRY_COMPARE(frame.currentScreen()->property("songId").toString(), u"s-9"_s);
        QVERIFY(!frame.currentScreen()->property("hasSongList").toBool());
        QCOMPARE(frame.currentScreen()->property("currentIndex").toInt(), -1);
        QVERIFY(!frame.currentScreen()->property("autoStart").toBool());
    }

    // The leave rule: back returns to the page underneath, or to the library
    // when the screen is the only page.
    void backButtonFollowsTheLeaveRule()
    {
        router()->push(u"/settings"_s);
        QTRY_COMPARE(screenName(), u"SettingsScreen"_s);
        // Settings sits on the library, so back pops to the page underneath.
        frame.click(FrameHarness::findIn(frame.currentScreen(), u"backButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);

        // Replacing the library leaves tags as the only page. Back then goes to the library, and
        // depth stays 1 rather than dropping to 0.
        router()->pushReplacement(u"/tags"_s);
        QTRY_COMPARE(screenName(), u"TagManagementScreen"_s);
        QCOMPARE(router()->depth(), 1);
        frame.click(FrameHarness::findIn(frame.currentScreen(), u"backButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        QCOMPARE(router()->depth(), 1);
    }

    void unknownPathShowsTheErrorPage()
    {
        // The router warns about the missing route, and this expectation keeps that warning from
        // failing the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no route for.*/no/such/page"_s));
        router()->push(u"/no/such/page"_s);
        QTRY_COMPARE(screenName(), u"RouteErrorPage"_s);
        // The error page keeps the requested path it could not route.
        QCOMPARE(frame.currentScreen()->property("path").toString(), u"/no/such/page"_s);
        frame.click(FrameHarness::findIn(frame.currentScreen(), u"homeButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        QCOMPARE(router()->depth(), 1);
    }

    void appBarButtonsNavigate()
    {
        frame.click(frame.findItem(u"settingsButton"_s));
        QTRY_COMPARE(screenName(), u"SettingsScreen"_s);
        router()->goHome();
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        frame.click(frame.findItem(u"playlistsButton"_s));
        QTRY_COMPARE(screenName(), u"PlaylistListScreen"_s);
    }

    void themeToggleSwitchesTheWholeFrame()
    {
        QQuickItem *toggle = frame.findItem(u"themeToggle"_s);
        QVERIFY(toggle);
        // In dark mode the toggle offers light mode, and its tooltip flips after the click.
        QCOMPARE(toggle->property("tooltip").toString(), u"עבור למצב בהיר"_s);
        frame.click(toggle);
        QVERIFY(!ThemeController::instance()->isDark());
        // The background moves from the dark #121212 to #FAFAFA. The chord colour changes with the
        // theme too.
        QTRY_COMPARE(frame.window()->color(), QColor(u"#FAFAFA"_s));
        QCOMPARE(toggle->property("tooltip").toString(), u"עבור למצב כהה"_s);
        QCOMPARE(ThemeController::instance()->chordColor(), QColor(u"#1565C0"_s));
        // The choice is stored for the next start.
        QCOMPARE(DatabaseManager::openBox(u"settings"_s)->get(u"themeMode"_s)->toString(),
                 u"light"_s);
    }

    // QML's Settings is the program's one object: a second one, built by the
    // QML engine, would store a choice that the theme never hears of.
    void qmlSeesTheProgramsSettings()
    {
        // Built in the window's own engine, so "Settings" resolves the way the frame's QML
        // resolves it.
        QQmlComponent component(qmlEngine(frame.window()));
        component.setData("import QtQml\n"
                          "import Tunevault.App\n"
                          "QtObject { property QtObject settings: Settings }",
                          QUrl(u"qrc:/settings_probe.qml"_s));
        // The unique_ptr owns the probe and deletes it when the test returns.
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        // Compares pointers: QML must hand out the same object that AppState owns, not a copy or a
        // second instance.
        QCOMPARE(probe->property("settings").value<QObject *>(), &AppState::instance().settings());
    }

    void textScaleResizesInterfaceText()
    {
        QQuickItem *title = frame.findItem(u"appBarTitle"_s);
        const int before = title->property("font").value<QFont>().pixelSize();
        // Read straight after the set without QTRY, so the font binding must update synchronously.
        AppState::instance().settings().setFontScale(1.4);
        const int after = title->property("font").value<QFont>().pixelSize();
        // qRound keeps the comparison in whole pixels, e.g. 20 gives 28 and 13 gives qRound(18.2)
        // = 18.
        QCOMPARE(after, qRound(before * 1.4));
        QCOMPARE(frame.window()->property("font").value<QFont>().pixelSize(), 21);
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
