/*
 * Checks the pure function that decides where Left or Right puts the caret in a right-to-left
 * field of ten characters, or that the key is not the field's. Each data row gives a key,
 * modifiers, caret and selection with the caret expected, and caretAfter turns an empty result
 * into -1 so a row can expect the event to pass on.
 */
#include "editor/RawEditorArrowKeys.h"

#include <QTest>

class TestRawEditorArrowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caretAfter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("cursorPosition");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<int>("expected"); // -1: the event passes on

        // A default KeyboardModifiers holds no flags, so rows using it test bare arrows.
        const Qt::KeyboardModifiers none;
        const int left = Qt::Key_Left;
        const int right = Qt::Key_Right;

        // Each arrow goes its own way in right-to-left text: Left to the end.
        QTest::newRow("left/towards the end") << left << none << 3 << 3 << 3 << 4;
        QTest::newRow("right/towards the start") << right << none << 3 << 3 << 3 << 2;
        QTest::newRow("right/stays at 0") << right << none << 0 << 0 << 0 << 0;
        QTest::newRow("left/stays at the end") << left << none << 10 << 10 << 10 << 10;

        // From the selection's anchor, collapsing it.
        QTest::newRow("selection/caret at its end") << left << none << 8 << 2 << 8 << 3;
        QTest::newRow("selection/caret at its start") << right << none << 2 << 2 << 8 << 7;

        // Shift moves the caret too, never extends.
        QTest::newRow("shift/left")
            << left << Qt::KeyboardModifiers(Qt::ShiftModifier) << 3 << 3 << 3 << 4;
        QTest::newRow("shift/right")
            << right << Qt::KeyboardModifiers(Qt::ShiftModifier) << 3 << 3 << 3 << 2;

        // Not the field's: Ctrl+arrows nudge chords, other keys, no caret.
        QTest::newRow("pass/ctrl left")
            << left << Qt::KeyboardModifiers(Qt::ControlModifier) << 3 << 3 << 3 << -1;
        QTest::newRow("pass/ctrl shift right")
            << right << (Qt::ControlModifier | Qt::ShiftModifier) << 3 << 3 << 3 << -1;
        QTest::newRow("pass/up") << int(Qt::Key_Up) << none << 3 << 3 << 3 << -1;
        QTest::newRow("pass/home") << int(Qt::Key_Home) << none << 3 << 3 << 3 << -1;
        // A caret of -1 stands for none, and the function must then return no position.
        QTest::newRow("pass/no caret") << left << none << -1 << -1 << -1 << -1;
    }

    void caretAfter()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, cursorPosition);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(int, expected);

        // The 10 is the text length, the end that Left stops at, as the "left/stays at the end"
        // row shows.
        QCOMPARE(RawEditorArrowKeys::caretAfter(key, modifiers, cursorPosition, selectionStart,
                                                selectionEnd, 10)
                     .value_or(-1),
                 expected);
    }
};

// The test builds no application object, as caretAfter takes only plain values.
QTEST_APPLESS_MAIN(TestRawEditorArrowKeys)
#include "tst_raw_editor_arrow_keys.moc"
