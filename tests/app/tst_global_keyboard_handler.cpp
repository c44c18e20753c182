/*
 * Tests that handleKeyPress turns a non-repeating Backspace press into one page pop on an
 * AppRouter. Other keys, releases, an empty back stack, a missing or destroyed router and a
 * focused editable text field all make it return false and leave the stack alone. isTextEntry is
 * checked on small QML items that makeItem builds from inline source. Most tests push one page
 * over the router's starting page, so depth begins at 2 and a pop shows as depth 1.
 */
#include "router/AppRouter.h"
#include "shell/GlobalKeyboardHandler.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Creates the component and returns the root only if it is a QQuickItem. A failed create logs the
// component's errors and returns null. A root that is not an item is deleted when object leaves
// scope, and release hands a good item to the returned pointer.
std::unique_ptr<QQuickItem> makeItem(QQmlEngine &engine, const QString &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml.toUtf8(), QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning("%s", qPrintable(component.errorString()));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (item)
        object.release();
    return std::unique_ptr<QQuickItem>(item);
}
} // namespace

class TestGlobalKeyboardHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backspaceGoesBackOnce()
    {
        // The router starts at depth 1; one push makes depth 2.
        AppRouter router(nullptr);
        router.push(u"/settings"_s);
        GlobalKeyboardHandler handler;
        handler.setRouter(&router);
        QSignalSpy popped(&router, &AppRouter::pagePopped);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);

        // true means the key was used and the page popped.
        QVERIFY(handler.handleKeyPress(&press, nullptr));

        QCOMPARE(popped.count(), 1);
        QCOMPARE(router.depth(), 1);
    }

    void otherKeysAreLeftAlone_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("autoRepeat");

        // Holding Backspace must not run down the whole stack.
        QTest::newRow("auto-repeat")
            << int(QEvent::KeyPress) << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << true;
        // Only presses count; a Backspace release does nothing.
        QTest::newRow("release") << int(QEvent::KeyRelease) << int(Qt::Key_Backspace)
                                 << Qt::KeyboardModifiers() << false;
        QTest::newRow("delete") << int(QEvent::KeyPress) << int(Qt::Key_Delete)
                                << Qt::KeyboardModifiers() << false;
        QTest::newRow("escape") << int(QEvent::KeyPress) << int(Qt::Key_Escape)
                                << Qt::KeyboardModifiers() << false;
        QTest::newRow("left") << int(QEvent::KeyPress) << int(Qt::Key_Left)
                              << Qt::KeyboardModifiers() << false;
    }

    void otherKeysAreLeftAlone()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, autoRepeat);

        AppRouter router(nullptr);
        router.push(u"/settings"_s);
        GlobalKeyboardHandler handler;
        handler.setRouter(&router);
        QSignalSpy popped(&router, &AppRouter::pagePopped);
        // The event is built from the row's type, key, modifiers and auto-repeat flag, with no
        // text.
        QKeyEvent event(QEvent::Type(type), key, modifiers, QString(), autoRepeat);

        QVERIFY(!handler.handleKeyPress(&event, nullptr));

        QCOMPARE(popped.count(), 0);
        // Depth 2 shows the pushed page is still there.
        QCOMPARE(router.depth(), 2);
    }

    // On the library there is nothing to go back to; the key passes on.
    void backspaceOnTheLastPageIsNotUsed()
    {
        AppRouter router(nullptr);
        GlobalKeyboardHandler handler;
        handler.setRouter(&router);
        QSignalSpy reset(&router, &AppRouter::stackReset);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);

        // With only the starting page nothing is popped and the stack is not reset either.
        QVERIFY(!handler.handleKeyPress(&press, nullptr));

        QCOMPARE(router.depth(), 1);
        QCOMPARE(reset.count(), 0);
    }

    void noRouterIsNotUsed()
    {
        GlobalKeyboardHandler handler;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);

        // Without a router the key is reported as unused.
        QVERIFY(!handler.handleKeyPress(&press, nullptr));
    }

    // The router may go before the handler (they live in different parts of
    // the frame); the handler must notice.
    void routerGoneIsNotUsed()
    {
        GlobalKeyboardHandler handler;
        {
            AppRouter router(nullptr);
            router.push(u"/tags"_s);
            handler.setRouter(&router);
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);

        QVERIFY(!handler.handleKeyPress(&press, nullptr));
        // The handler's router reads back null after the router is destroyed, so the handler
        // follows the object's lifetime.
        QVERIFY(!handler.router());
    }

    void isTextEntry_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<bool>("textEntry");

        QTest::newRow("TextInput") << u"import QtQuick; TextInput {}"_s << true;
        QTest::newRow("TextEdit") << u"import QtQuick; TextEdit {}"_s << true;
        // A read-only field takes no typing, so it is not a text entry.
        QTest::newRow("read-only TextInput")
            << u"import QtQuick; TextInput { readOnly: true }"_s << false;
        QTest::newRow("read-only TextEdit")
            << u"import QtQuick; TextEdit { readOnly: true }"_s << false;
        // Plain items and display-only Text are not text entries.
        QTest::newRow("Item") << u"import QtQuick; Item {}"_s << false;
        QTest::newRow("Text") << u"import QtQuick; Text { text: \"x\" }"_s << false;
        // Components built on a text field are still text fields.
        QTest::newRow("TextInput inside a derived type")
            << u"import QtQuick; TextInput { property int extra: 1 }"_s << true;
    }

    void isTextEntry()
    {
        QFETCH(QString, qml);
        QFETCH(bool, textEntry);
        QQmlEngine engine;

        const std::unique_ptr<QQuickItem> item = makeItem(engine, qml);
        QVERIFY(item);

        QCOMPARE(GlobalKeyboardHandler::isTextEntry(item.get()), textEntry);
    }

    // A null focus item is not a text entry.
    void nothingFocusedIsNoTextEntry() { QVERIFY(!GlobalKeyboardHandler::isTextEntry(nullptr)); }

    // In a text field Backspace deletes; it must never also go back.
    void backspaceInATextFieldIsLeftToIt_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<bool>("goesBack");

        QTest::newRow("editable") << u"import QtQuick; TextInput {}"_s << false;
        QTest::newRow("read-only") << u"import QtQuick; TextInput { readOnly: true }"_s << true;
    }

    void backspaceInATextFieldIsLeftToIt()
    {
        QFETCH(QString, qml);
        QFETCH(bool, goesBack);
        QQmlEngine engine;
        const std::unique_ptr<QQuickItem> focused = makeItem(engine, qml);
        QVERIFY(focused);
        AppRouter router(nullptr);
        router.push(u"/editor/abc"_s);
        GlobalKeyboardHandler handler;
        handler.setRouter(&router);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);

        // The focused item decides: an editable field keeps Backspace and depth stays 2, while a
        // read-only one lets the page pop to depth 1.
        QCOMPARE(handler.handleKeyPress(&press, focused.get()), goesBack);
        QCOMPARE(router.depth(), goesBack ? 1 : 2);
    }
};

QTEST_MAIN(TestGlobalKeyboardHandler)
#include "tst_global_keyboard_handler.moc"
