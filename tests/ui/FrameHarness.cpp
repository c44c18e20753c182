/*
 * Starts the application's real root view on a throwaway data folder and drives it with synthetic
 * key and mouse events sent to its window. start() must run first. It prepares the application,
 * points the database at the temporary folder, swaps exits and store closes for counters, then
 * loads the view and waits until the window is exposed and active. Lookups walk the window's item
 * tree by object name, and clicks and hovers wait for the page stack to stop moving and for
 * layouts to be polished before they read an item's position. reset() closes visible popups,
 * routes home, restores theme, font scale and language, and clears the counters between tests.
 */
#include "FrameHarness.h"

#include "TunevaultPlugins.h"
#include "data/database/DatabaseManager.h"
#include "router/AppRouter.h"
#include "shell/FrameLoader.h"
#include "state/AppState.h"
#include "state/settings/Settings.h"
#include "theme/ThemeController.h"
#include "window/WindowControl.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace Qt::StringLiterals;

void FrameHarness::start()
{
    FrameLoader::prepareApplication(*qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    // The frame reads its settings from the store: never the user's own.
    DatabaseManager::setDataFolderOverride(m_dataDir.path());
    DatabaseManager::initialize();

    // Installed before the view is loaded, so any exit or store close requested from then on only
    // bumps the counters.
    installRecorders();
    WindowControl *control = WindowControl::instance();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    control->initWindow();
    // loadRootView reports failure by throwing; QFAIL turns the exception's message into a test
    // failure and returns from start().
    try {
        m_window = FrameLoader::loadRootView(*m_engine);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    // Later key events go straight to m_window, so the window must be both exposed and active
    // before any test sends them.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void FrameHarness::installRecorders()
{
    WindowControl *control = WindowControl::instance();
    // Both lambdas capture this, so the harness must outlive any call the window control makes to
    // them.
    control->setExitHandler([this](int code) {
        ++m_exitCalls;
        m_lastExitCode = code;
    });
    control->setStoreCloser([this] { ++m_storeCloses; });
}

QObject *FrameHarness::root() const
{
    return m_window;
}

QQuickItem *FrameHarness::currentScreen() const
{
    QQuickItem *stack = findItem(u"pageStack"_s);
    // Null when no item named pageStack exists; otherwise the stack's currentItem property.
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

int FrameHarness::stackDepth() const
{
    QQuickItem *stack = findItem(u"pageStack"_s);
    // -1 marks a missing page stack, which no real depth can equal; reset() waits for 1.
    return stack ? stack->property("depth").toInt() : -1;
}

QObject *FrameHarness::find(const QString &objectName) const
{
    // findChild follows QObject parents rather than the visual tree, so it also reaches objects
    // parented to the window but not placed under its contentItem.
    return m_window ? m_window->findChild<QObject *>(objectName) : nullptr;
}

QQuickItem *FrameHarness::findItem(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    return findIn(m_window->contentItem(), objectName);
}

QQuickItem *FrameHarness::findIn(QObject *scope, const QString &objectName)
{
    if (!scope)
        return nullptr;
    // A scope that is not an item skips the visual walk and goes straight to the object-parent
    // search below.
    if (auto *item = qobject_cast<QQuickItem *>(scope)) {
        if (item->objectName() == objectName)
            return item;
        // Depth first over visual children in their order: when two items share a name, the
        // earlier one in the tree is returned.
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
    }
    // Fallback by object parentage, reaching items whose visual parent lies outside scope.
    return scope->findChild<QQuickItem *>(objectName);
}

void FrameHarness::sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                           bool autoRepeat)
{
    QString text;
    // Only letters get text, in lower case, and none when Control is held. For Key_C, 'a' + 2
    // gives "c", also with Shift; with Control the text stays empty; digits and Tab always send
    // empty text.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ControlModifier))
        text = QString(QChar(u'a' + (key - Qt::Key_A)));
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    // sendEvent delivers synchronously, so the window has handled the key before this returns and
    // no event loop spin is needed.
    QGuiApplication::sendEvent(m_window, &event);
}

void FrameHarness::press(int key, Qt::KeyboardModifiers modifiers)
{
    sendKey(QEvent::KeyPress, key, modifiers, false);
}

void FrameHarness::pressRepeated(int key, Qt::KeyboardModifiers modifiers)
{
    sendKey(QEvent::KeyPress, key, modifiers, true);
}

void FrameHarness::release(int key, Qt::KeyboardModifiers modifiers)
{
    sendKey(QEvent::KeyRelease, key, modifiers, false);
}

void FrameHarness::tap(int key, Qt::KeyboardModifiers modifiers)
{
    press(key, modifiers);
    release(key, modifiers);
}

void FrameHarness::click(QQuickItem *item)
{
    QVERIFY(item);
    // Position after the transition: a page mid-slide is not where it ends.
    waitUntilSettled();
    // And after the layouts ran: a button that just became visible has no
    // place in its row until the next polish.
    QVERIFY(QQuickTest::qWaitForPolish(m_window));
    // Centre of the item in scene coordinates, read only after both waits above.
    clickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

void FrameHarness::hover(QQuickItem *item)
{
    QVERIFY(item);
    waitUntilSettled();
    QVERIFY(QQuickTest::qWaitForPolish(m_window));
    QTest::mouseMove(m_window,
                     item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

QString FrameHarness::shownToolTip() const
{
    // The engine's children are searched first, then the window's; the first visible tooltip found
    // wins, and "" comes back when none is visible.
    QList<QObject *> candidates = m_engine->findChildren<QObject *>();
    candidates += m_window->findChildren<QObject *>();
    for (QObject *object : candidates) {
        if (object->inherits("QQuickToolTip") && object->property("visible").toBool())
            return object->property("text").toString();
    }
    return {};
}

void FrameHarness::waitUntilSettled()
{
    // A StackView in a transition ignores the mouse, as a user's click
    // during the slide would be lost too.
    QQuickItem *stack = findItem(u"pageStack"_s);
    QVERIFY(stack);
    // QTRY_VERIFY keeps the event loop running while it polls, so the transition can advance; a
    // stack that stays busy past the timeout fails the test.
    QTRY_VERIFY(!stack->property("busy").toBool());
}

void FrameHarness::clickAt(QPointF scenePos)
{
    waitUntilSettled();
    // toPoint rounds to whole pixels, the form QTest's mouse functions take.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, scenePos.toPoint());
}

void FrameHarness::reset()
{
    // Close whatever dialog a test left open, without answering it, and a
    // snack bar still on its way in.
    for (QObject *popup : m_window->findChildren<QObject *>()) {
        if (popup->inherits("QQuickPopup") && popup->property("visible").toBool())
            QMetaObject::invokeMethod(popup, "close");
    }
    // The stack must end at depth 1 showing LibraryScreen before the popup wait runs.
    AppRouter::instance()->goHome();
    Settings &settings = AppState::instance().settings();
    settings.setThemeMode(Settings::ThemeMode::Dark);
    // Completes the theme change at once instead of leaving it mid-way for the next test.
    ThemeController::instance()->finishTransition();
    settings.resetFontScale();
    settings.setInterfaceLanguage(Settings::InterfaceLanguage::System);
    QTRY_COMPARE(stackDepth(), 1);
    QTRY_VERIFY(currentScreen() && currentScreen()->objectName() == u"LibraryScreen"_s);
    waitUntilSettled();
    // Let the closing popups finish their exit transitions.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (QObject *popup : m_window->findChildren<QObject *>()) {
                if (popup->inherits("QQuickPopup") && popup->property("visible").toBool())
                    return false;
            }
            return true;
        }(),
        5000);
    // Counters are cleared last, so anything triggered by the closing steps above is not charged
    // to the next test.
    m_exitCalls = 0;
    m_lastExitCode = -1;
    m_storeCloses = 0;
}
