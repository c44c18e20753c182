/*
 * Checks how WindowKeyBindings maps a key and its modifiers to an Action, and what happens when a
 * key press is sent to it as an event. actionFor is tested as a plain static call with one row per
 * key combination: a binding matches only its exact set of modifiers, and the keypad flag is not
 * counted as one. The event test sends one QKeyEvent per row and counts the three signals with
 * spies. It expects at most the named signal to fire, and the event to be accepted exactly when a
 * signal was expected.
 */
#include "shell/WindowKeyBindings.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using Action = WindowKeyBindings::Action;

class TestWindowKeyBindings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a key, the modifiers held and the expected action; the Action::None rows show
    // that an extra or missing modifier switches a binding off.
    void actionFor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Action>("action");

        // A single flag such as Qt::ShiftModifier is a Qt::KeyboardModifier, not the flags type,
        // so single flags are wrapped in Qt::KeyboardModifiers to match the column type; combining
        // two flags with | already yields the flags type.
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << Action::Escape;
        QTest::newRow("Shift+Esc")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Action::None;
        QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier) << Action::None;
        QTest::newRow("F11") << int(Qt::Key_F11) << none << Action::ToggleFullScreen;
        QTest::newRow("Ctrl+F11") << int(Qt::Key_F11) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << Action::None;
        QTest::newRow("Meta+F11") << int(Qt::Key_F11) << Qt::KeyboardModifiers(Qt::MetaModifier)
                                  << Action::None;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << Action::Quit;
        QTest::newRow("Ctrl+Shift+Q")
            << int(Qt::Key_Q) << (Qt::ControlModifier | Qt::ShiftModifier) << Action::None;
        QTest::newRow("Ctrl+Alt+Q")
            << int(Qt::Key_Q) << (Qt::ControlModifier | Qt::AltModifier) << Action::None;
        QTest::newRow("Q") << int(Qt::Key_Q) << none << Action::None;
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << Action::None;
        // Where the key sits says nothing about what the user held.
        QTest::newRow("Ctrl+Q on keypad")
            << int(Qt::Key_Q) << (Qt::ControlModifier | Qt::KeypadModifier) << Action::Quit;
        // The keypad flag alone still counts as no modifier, so Esc on the keypad still means
        // Escape.
        QTest::newRow("Esc on keypad")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::KeypadModifier) << Action::Escape;
        // Backspace and F10 have no binding, so these rows check the fallback to Action::None.
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << Action::None;
        QTest::newRow("F10") << int(Qt::Key_F10) << none << Action::None;
    }

    // actionFor is called without any object, so the table is checked apart from event delivery.
    void actionFor()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Action, action);

        QCOMPARE(WindowKeyBindings::actionFor(key, modifiers), action);
    }

    // A key without a binding must stay unaccepted so it travels on; a bound
    // key stops here.
    void deliveredKeysSignalAndAccept_data()
    {
        // The signal column names the one spy that must count a single emission; every other spy
        // must stay at zero.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("signal"); // empty: none

        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false
                             << u"escape"_s;
        QTest::newRow("F11") << int(Qt::Key_F11) << Qt::KeyboardModifiers() << false
                             << u"fullScreen"_s;
        // An auto-repeated press is not filtered out: holding F11 still emits fullScreenToggled
        // for the repeated event.
        QTest::newRow("held F11 repeats")
            << int(Qt::Key_F11) << Qt::KeyboardModifiers() << true << u"fullScreen"_s;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false << u"quit"_s;
        // A has no binding: no signal fires and the event must come back unaccepted.
        QTest::newRow("A") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false << QString();
    }

    void deliveredKeysSignalAndAccept()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, signal);

        WindowKeyBindings bindings;
        QSignalSpy escape(&bindings, &WindowKeyBindings::escapePressed);
        QSignalSpy fullScreen(&bindings, &WindowKeyBindings::fullScreenToggled);
        QSignalSpy quit(&bindings, &WindowKeyBindings::quitRequested);
        // A QEvent starts out accepted, so the final check only passes for an unbound key if the
        // bindings object explicitly ignores it.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);

        // sendEvent delivers the event synchronously, so the spies have counted by the time it
        // returns.
        QCoreApplication::sendEvent(&bindings, &event);

        QCOMPARE(escape.count(), signal == u"escape" ? 1 : 0);
        QCOMPARE(fullScreen.count(), signal == u"fullScreen" ? 1 : 0);
        QCOMPARE(quit.count(), signal == u"quit" ? 1 : 0);
        // An empty signal column means no binding, so acceptance must be false exactly then.
        QCOMPARE(event.isAccepted(), !signal.isEmpty());
    }
};

QTEST_MAIN(TestWindowKeyBindings)
#include "tst_window_key_bindings.moc"
