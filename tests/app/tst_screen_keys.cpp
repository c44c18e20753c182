/*
 * Checks how ScreenKeys turns a key press into a take rule and an action, first through the pure
 * outcomeOf with tables of screen, active flag, key, modifiers, auto-repeat and mirroring, then
 * through a ScreenKeys instance. The instance gets its screen, a JavaScript actions table and its
 * active flag before componentComplete, which is where a table lacking a function is reported.
 * press then reads a QObject's key properties, calls the table function named after the action,
 * and leaves the event's accepted flag set or cleared by the take rule, with IfDone deciding by
 * the function's return value.
 */
#include "shortcuts/ScreenKeys.h"

#include <QJSEngine>
#include <QTest>

using namespace Qt::StringLiterals;

using Action = ScreenKeys::Action;
using Screen = ScreenKeys::Screen;
using Outcome = ScreenKeys::Outcome;
using Take = ScreenKeys::Take;

// Outcome is declared as a metatype so it can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ScreenKeys::Outcome)

namespace {

// A QML KeyEvent as ScreenKeys reads it: by its properties.
struct FakeKeyEvent
{
    // A plain QObject with dynamic properties; press is handed this object and reads and writes
    // the same property names.
    QObject object;
    FakeKeyEvent(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        object.setProperty("key", key);
        // Modifiers are stored as an int, not as a Qt::KeyboardModifiers flag value.
        object.setProperty("modifiers", int(modifiers));
        object.setProperty("isAutoRepeat", autoRepeat);
        // Accepted starts true, so a key that press passes on must be cleared by press itself;
        // every check for a cleared flag rests on this.
        object.setProperty("accepted", true); // as QML hands it over
    }
    // Reads back whatever press left in the accepted property.
    bool accepted() const { return object.property("accepted").toBool(); }
};

} // namespace

class TestScreenKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a screen, whether it is active, a key, its modifiers and auto-repeat with the
    // expected take rule and action; mirroring is off throughout.
    void outcome_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<Outcome>("outcome");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        // A default Outcome is the expected value for every key that is left to the frame.
        const Outcome passedOn{};
        // Taken but doing nothing: the shape a held key gets on the stage screens.
        const Outcome heldDown{Take::Yes, Action::None};
        // Builds the Outcome of a key that is taken and runs the given action.
        const auto takes = [](Action action) { return Outcome{Take::Yes, action}; };

        // The song on stage.
        QTest::newRow("song: Space") << Screen::Song << true << int(Qt::Key_Space) << none << false
                                     << takes(Action::ToggleScroll);
        QTest::newRow("song: Esc")
            << Screen::Song << true << int(Qt::Key_Escape) << none << false << takes(Action::Leave);
        QTest::newRow("song: Backspace") << Screen::Song << true << int(Qt::Key_Backspace) << none
                                         << false << takes(Action::Leave);
        QTest::newRow("song: Right") << Screen::Song << true << int(Qt::Key_Right) << none << false
                                     << takes(Action::NextSong);
        QTest::newRow("song: Left") << Screen::Song << true << int(Qt::Key_Left) << none << false
                                    << takes(Action::PreviousSong);
        QTest::newRow("song: Down") << Screen::Song << true << int(Qt::Key_Down) << none << false
                                    << takes(Action::LineDown);
        QTest::newRow("song: Up") << Screen::Song << true << int(Qt::Key_Up) << none << false
                                  << takes(Action::LineUp);
        QTest::newRow("song: Page Down") << Screen::Song << true << int(Qt::Key_PageDown) << none
                                         << false << takes(Action::PageDown);
        QTest::newRow("song: Page Up") << Screen::Song << true << int(Qt::Key_PageUp) << none
                                       << false << takes(Action::PageUp);
        // Shift changes nothing; the keypad bit says only where the key is.
        QTest::newRow("song: Shift+Space")
            << Screen::Song << true << int(Qt::Key_Space)
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << takes(Action::ToggleScroll);
        // The keypad modifier alone leaves Page Down mapped as it is without it.
        QTest::newRow("song: keypad Page Down")
            << Screen::Song << true << int(Qt::Key_PageDown)
            << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << takes(Action::PageDown);
        // Held: taken, so it goes nowhere else, but it acts only once.
        QTest::newRow("song: held Space")
            << Screen::Song << true << int(Qt::Key_Space) << none << true << heldDown;
        QTest::newRow("song: held Backspace")
            << Screen::Song << true << int(Qt::Key_Backspace) << none << true << heldDown;
        // The window's keys and keys of no one pass on.
        QTest::newRow("song: Ctrl+Right")
            << Screen::Song << true << int(Qt::Key_Right)
            << Qt::KeyboardModifiers(Qt::ControlModifier) << false << passedOn;
        QTest::newRow("song: Alt+Left")
            << Screen::Song << true << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier)
            << false << passedOn;
        QTest::newRow("song: Meta+Space")
            << Screen::Song << true << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::MetaModifier)
            << false << passedOn;
        QTest::newRow("song: F11")
            << Screen::Song << true << int(Qt::Key_F11) << none << false << passedOn;
        QTest::newRow("song: A") << Screen::Song << true << int(Qt::Key_A) << none << false
                                 << passedOn;
        // Before the song is shown every key is the frame's.
        QTest::newRow("song loading: Space")
            << Screen::Song << false << int(Qt::Key_Space) << none << false << passedOn;
        // An inactive song screen passes Backspace too, though when active it means Leave.
        QTest::newRow("song loading: Backspace")
            << Screen::Song << false << int(Qt::Key_Backspace) << none << false << passedOn;

        // The set list on stage: no song steps and no line moves.
        QTest::newRow("set: Space") << Screen::Setlist << true << int(Qt::Key_Space) << none
                                    << false << takes(Action::ToggleScroll);
        QTest::newRow("set: Esc") << Screen::Setlist << true << int(Qt::Key_Escape) << none << false
                                  << takes(Action::Leave);
        QTest::newRow("set: Backspace") << Screen::Setlist << true << int(Qt::Key_Backspace) << none
                                        << false << takes(Action::Leave);
        QTest::newRow("set: Page Down") << Screen::Setlist << true << int(Qt::Key_PageDown) << none
                                        << false << takes(Action::PageDown);
        QTest::newRow("set: Page Up") << Screen::Setlist << true << int(Qt::Key_PageUp) << none
                                      << false << takes(Action::PageUp);
        // The set list treats a held key as the song screen does: taken, with no action.
        QTest::newRow("set: held Page Down")
            << Screen::Setlist << true << int(Qt::Key_PageDown) << none << true << heldDown;
        // Arrows pass on from the set list, where the same keys on the song screen step songs and
        // lines.
        QTest::newRow("set: Right")
            << Screen::Setlist << true << int(Qt::Key_Right) << none << false << passedOn;
        QTest::newRow("set: Down")
            << Screen::Setlist << true << int(Qt::Key_Down) << none << false << passedOn;
        // Control cancels Page Down here as it does on the song screen.
        QTest::newRow("set: Ctrl+Page Down")
            << Screen::Setlist << true << int(Qt::Key_PageDown)
            << Qt::KeyboardModifiers(Qt::ControlModifier) << false << passedOn;
        QTest::newRow("set loading: Esc")
            << Screen::Setlist << false << int(Qt::Key_Escape) << none << false << passedOn;

        // A playlist's songs: a list, so a held key keeps acting, and Alt is
        // part of a key.
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        // Down and held Up are left to the list with Take::No while FollowChoice also runs, and a
        // held press acts the same as a first one.
        const Outcome follows{Take::No, Action::FollowChoice};
        // IfDone makes taking depend on what the action reports; enterIsTakenOnlyWhenDone drives
        // that with the JS return value.
        const Outcome opensIfChosen{Take::IfDone, Action::OpenChosen};
        QTest::newRow("list: Down")
            << Screen::PlaylistSongs << true << int(Qt::Key_Down) << none << false << follows;
        QTest::newRow("list: held Up")
            << Screen::PlaylistSongs << true << int(Qt::Key_Up) << none << true << follows;
        QTest::newRow("list: Home") << Screen::PlaylistSongs << true << int(Qt::Key_Home) << none
                                    << false << takes(Action::FirstRow);
        QTest::newRow("list: End") << Screen::PlaylistSongs << true << int(Qt::Key_End) << none
                                   << false << takes(Action::LastRow);
        // Alt with Up or Down moves the chosen row and is taken, held or not.
        QTest::newRow("list: Alt+Up") << Screen::PlaylistSongs << true << int(Qt::Key_Up) << alt
                                      << false << takes(Action::MoveRowUp);
        QTest::newRow("list: held Alt+Down") << Screen::PlaylistSongs << true << int(Qt::Key_Down)
                                             << alt << true << takes(Action::MoveRowDown);
        QTest::newRow("list: Enter") << Screen::PlaylistSongs << true << int(Qt::Key_Return) << none
                                     << false << opensIfChosen;
        // Return and the keypad Enter key map alike.
        QTest::newRow("list: keypad Enter")
            << Screen::PlaylistSongs << true << int(Qt::Key_Enter)
            << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << opensIfChosen;
        // Adding Alt to Home, Shift to Alt+Up or Shift to End makes each of them pass on.
        QTest::newRow("list: Alt+Home")
            << Screen::PlaylistSongs << true << int(Qt::Key_Home) << alt << false << passedOn;
        QTest::newRow("list: Alt+Shift+Up")
            << Screen::PlaylistSongs << true << int(Qt::Key_Up)
            << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << false << passedOn;
        QTest::newRow("list: Shift+End")
            << Screen::PlaylistSongs << true << int(Qt::Key_End)
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << passedOn;
        QTest::newRow("list: Ctrl+Down")
            << Screen::PlaylistSongs << true << int(Qt::Key_Down)
            << Qt::KeyboardModifiers(Qt::ControlModifier) << false << passedOn;
        // Space and Backspace, which act on the stage screens, pass on from the list.
        QTest::newRow("list: Space")
            << Screen::PlaylistSongs << true << int(Qt::Key_Space) << none << false << passedOn;
        QTest::newRow("list: Backspace")
            << Screen::PlaylistSongs << true << int(Qt::Key_Backspace) << none << false << passedOn;
        // Empty, or a row being dragged.
        QTest::newRow("list inactive: Alt+Down")
            << Screen::PlaylistSongs << false << int(Qt::Key_Down) << alt << false << passedOn;
    }

    void outcome()
    {
        QFETCH(Screen, screen);
        QFETCH(bool, active);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(Outcome, outcome);

        // The last argument turns mirroring off; only take and action are compared.
        const Outcome got =
            ScreenKeys::outcomeOf(screen, active, key, modifiers, autoRepeat, false);
        QCOMPARE(got.take, outcome.take);
        QCOMPARE(got.action, outcome.action);
    }

    // On a right-to-left page the next song's button sits at the left edge:
    // Left steps to it and Right back. The keys that scroll stay as they are.
    void arrowsFollowTheReadingDirection_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("key");
        QTest::addColumn<Outcome>("outcome");

        const auto takes = [](Action action) { return Outcome{Take::Yes, action}; };
        QTest::newRow("left to right: Right")
            << Screen::Song << false << int(Qt::Key_Right) << takes(Action::NextSong);
        QTest::newRow("left to right: Left")
            << Screen::Song << false << int(Qt::Key_Left) << takes(Action::PreviousSong);
        // Mirrored, Left and Right swap their song steps, while Down, Page Up and Space map as
        // they do unmirrored.
        QTest::newRow("right to left: Left")
            << Screen::Song << true << int(Qt::Key_Left) << takes(Action::NextSong);
        QTest::newRow("right to left: Right")
            << Screen::Song << true << int(Qt::Key_Right) << takes(Action::PreviousSong);
        QTest::newRow("right to left: Down")
            << Screen::Song << true << int(Qt::Key_Down) << takes(Action::LineDown);
        QTest::newRow("right to left: Page Up")
            << Screen::Song << true << int(Qt::Key_PageUp) << takes(Action::PageUp);
        QTest::newRow("right to left: Space")
            << Screen::Song << true << int(Qt::Key_Space) << takes(Action::ToggleScroll);
        // On the set list, arrows pass on whether or not the page is mirrored.
        QTest::newRow("set, right to left: Left")
            << Screen::Setlist << true << int(Qt::Key_Left) << Outcome{};
        QTest::newRow("set, right to left: Right")
            << Screen::Setlist << true << int(Qt::Key_Right) << Outcome{};
    }

    void arrowsFollowTheReadingDirection()
    {
        QFETCH(Screen, screen);
        QFETCH(bool, mirrored);
        QFETCH(int, key);
        QFETCH(Outcome, outcome);

        // Active, with no modifiers and no auto-repeat; only the screen, key and mirroring vary.
        const Outcome got =
            ScreenKeys::outcomeOf(screen, true, key, Qt::NoModifier, false, mirrored);
        QCOMPARE(got.take, outcome.take);
        QCOMPARE(got.action, outcome.action);
    }

    // A press sets the event's accepted flag and calls the function named
    // after its action, once for a held key.
    void pressCallsTheNamedFunction()
    {
        // Each function pushes its own tag onto calls, which is read back at the end; the property
        // names are the action names the set list uses.
        QJSEngine engine;
        QJSValue actions = engine.evaluate(u"(function() { var calls = [];"
                                           " return { calls: calls,"
                                           "  toggleScroll: function() { calls.push('scroll'); },"
                                           "  leave: function() { calls.push('leave'); },"
                                           "  pageDown: function() { calls.push('down'); },"
                                           "  pageUp: function() { calls.push('up'); } }; })()"_s);
        ScreenKeys keys;
        keys.setScreen(Screen::Setlist);
        keys.setActions(actions);
        keys.setActive(true);
        // componentComplete is called by hand after the screen, actions and active flag are set,
        // as QML does once a component's properties are in place.
        keys.componentComplete();

        FakeKeyEvent space(Qt::Key_Space, Qt::NoModifier, false);
        keys.press(&space.object);
        QVERIFY(space.accepted());
        FakeKeyEvent heldSpace(Qt::Key_Space, Qt::NoModifier, true);
        // A held Space is still accepted but calls no function: calls ends with one "scroll", not
        // two.
        keys.press(&heldSpace.object);
        QVERIFY(heldSpace.accepted());
        FakeKeyEvent pageUp(Qt::Key_PageUp, Qt::NoModifier, false);
        keys.press(&pageUp.object);
        // Page Up is pressed only to add "up" to the calls; F11 is no key of the set list, so
        // press clears accepted.
        FakeKeyEvent other(Qt::Key_F11, Qt::NoModifier, false);
        keys.press(&other.object);
        QVERIFY(!other.accepted());

        // The order of the list is the order of the presses that acted.
        QCOMPARE(actions.property(u"calls"_s).toVariant().toStringList(),
                 QStringList({u"scroll"_s, u"up"_s}));
    }

    // Enter is taken only when its function opened something: with no song
    // chosen it goes on to the frame.
    void enterIsTakenOnlyWhenDone()
    {
        QJSEngine engine;
        // openChosen returns keys.chosen, read through the closure when it is called, so a later
        // change to chosen takes effect.
        QJSValue actions = engine.evaluate(
            u"(function() { var keys = { chosen: false, followChoice: function() {},"
            " firstRow: function() {}, lastRow: function() {}, moveRowUp: function() {},"
            " moveRowDown: function() {}, openChosen: function() { return keys.chosen; } };"
            " return keys; })()"_s);
        ScreenKeys keys;
        keys.setScreen(Screen::PlaylistSongs);
        keys.setActions(actions);
        keys.setActive(true);
        keys.componentComplete();

        FakeKeyEvent nothingChosen(Qt::Key_Return, Qt::NoModifier, false);
        keys.press(&nothingChosen.object);
        // openChosen returned false, so under IfDone press clears accepted and Enter goes on.
        QVERIFY(!nothingChosen.accepted());

        // setProperty changes the very object that the closure refers to as keys.
        actions.setProperty(u"chosen"_s, true);
        FakeKeyEvent chosen(Qt::Key_Return, Qt::NoModifier, false);
        keys.press(&chosen.object);
        QVERIFY(chosen.accepted());

        // Down acts and still goes on to the list.
        FakeKeyEvent down(Qt::Key_Down, Qt::NoModifier, false);
        keys.press(&down.object);
        // Take::No for Down clears accepted even though its action runs.
        QVERIFY(!down.accepted());
    }

    // A screen that forgets a function of its table hears of it as it loads,
    // not when a musician on stage presses the dead key.
    void missingFunctionIsReported()
    {
        QJSEngine engine;
        ScreenKeys keys;
        keys.setScreen(Screen::Setlist);
        // The table lacks pageUp; the other three set list functions are present.
        keys.setActions(engine.evaluate(u"({ toggleScroll: function() {}, leave: function() {},"
                                        " pageDown: function() {} })"_s));
        // ignoreMessage both hides the warning and fails the test if that exact text is not
        // printed before the test ends.
        QTest::ignoreMessage(QtWarningMsg, "screen keys: no function for \"pageUp\"");
        keys.componentComplete();
    }

    void actionNames()
    {
        // Both names checked here are lower camel case, the form the JS tables use as property
        // names.
        QCOMPARE(ScreenKeys::nameOf(Action::ToggleScroll), u"toggleScroll"_s);
        QCOMPARE(ScreenKeys::nameOf(Action::PreviousSong), u"previousSong"_s);
    }
};

// Runs under a QCoreApplication: QJSEngine and the QObject events need no GUI.
QTEST_GUILESS_MAIN(TestScreenKeys)
#include "tst_screen_keys.moc"
