/*
 * Tests the text edits made on chord marks: inserting a "[name]" mark at a caret, nudging the mark
 * the caret touches one character along, mapping a screen-left or screen-right key to a text
 * direction by the line's script, and mending brackets typed mirrored. Each edit yields an
 * EditedText holding the new text and caret. nudgeChord and mendMirroredMark return nothing when
 * no edit applies, which the tables mark with kUnchanged or a null string.
 */
#include "editor/ChordMarkEdits.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets QCOMPARE print an EditedText as its quoted text and caret when a comparison fails.
char *toString(const EditedText &edit)
{
    return QTest::toString(u"\"%1\" caret %2"_s.arg(edit.text).arg(edit.caret));
}

namespace {

// Put in expectedText to mean nudgeChord must return no edit; expectedCaret is then ignored.
const QString kUnchanged = u"<unchanged>"_s;

} // namespace

class TestChordMarkEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertChord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<qsizetype>("expectedCaret");

        // A caret of -1 means the end: "שלום" is 4 units and "[Am]" adds 4, so the caret lands at
        // 8, just after the "]".
        QTest::newRow("no caret goes to the end")
            << u"שלום"_s << qsizetype(-1) << u"Am"_s << u"שלום[Am]"_s << qsizetype(8);
        QTest::newRow("caret beyond the end goes to the end")
            << u"abcd"_s << qsizetype(99) << u"G"_s << u"abcd[G]"_s << qsizetype(7);
        // The caret ends just after the new mark: 2 plus the 3 units of "[G]" gives 5.
        QTest::newRow("in the middle")
            << u"abcd"_s << qsizetype(2) << u"G"_s << u"ab[G]cd"_s << qsizetype(5);
        QTest::newRow("at the start")
            << u"abcd"_s << qsizetype(0) << u"G"_s << u"[G]abcd"_s << qsizetype(3);
        QTest::newRow("at the end")
            << u"abcd"_s << qsizetype(4) << u"G"_s << u"abcd[G]"_s << qsizetype(7);
        QTest::newRow("into an empty text")
            << QString() << qsizetype(-1) << u"F#m7/C#"_s << u"[F#m7/C#]"_s << qsizetype(9);
        QTest::newRow("after a line break")
            << u"שורה\nשנייה"_s << qsizetype(5) << u"C"_s << u"שורה\n[C]שנייה"_s << qsizetype(8);
        // Insertion does not avoid existing marks; caret 2 splits "[Am]" between its A and m.
        QTest::newRow("inside a mark, as asked")
            << u"[Am]"_s << qsizetype(2) << u"G"_s << u"[A[G]m]"_s << qsizetype(5);
        // An empty name still inserts "[]", moving the caret from 1 to 3.
        QTest::newRow("an empty name still makes a mark")
            << u"לה"_s << qsizetype(1) << QString() << u"ל[]ה"_s << qsizetype(3);
    }

    void insertChord()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, caret);
        QFETCH(QString, name);
        QFETCH(QString, expectedText);
        QFETCH(qsizetype, expectedCaret);

        // The whole EditedText is compared, text and caret together.
        QCOMPARE(ChordMarkEdits::insertChord(text, caret, name),
                 (EditedText{expectedText, expectedCaret}));
    }

    void nudgeChord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expectedText"); // kUnchanged for no edit
        QTest::addColumn<qsizetype>("expectedCaret");

        // One mark walked along a Hebrew word and back, to the start.
        QTest::newRow("walk/forward inside hebrew")
            << u"א[C]בג"_s << qsizetype(2) << 1 << u"אב[C]ג"_s << qsizetype(3);
        // The caret keeps its place inside the mark and shifts by one with it, here from 3 back to
        // 2.
        QTest::newRow("walk/back again")
            << u"אב[C]ג"_s << qsizetype(3) << -1 << u"א[C]בג"_s << qsizetype(2);
        QTest::newRow("walk/back to the start")
            << u"א[C]בג"_s << qsizetype(2) << -1 << u"[C]אבג"_s << qsizetype(1);
        // Caret 1 touches the "[" of a mark already at offset 0, so there is nothing to step back
        // over.
        QTest::newRow("walk/nothing before the start")
            << u"[C]אבג"_s << qsizetype(1) << -1 << kUnchanged << qsizetype(0);
        // Caret 7 is just after the final "]", which touches the mark, but no character follows
        // it.
        QTest::newRow("walk/nothing after the end")
            << u"שלום[C]"_s << qsizetype(7) << 1 << kUnchanged << qsizetype(0);

        // The caret touches the mark from either side.
        QTest::newRow("touch/caret before the [")
            << u"א[C]בג"_s << qsizetype(1) << -1 << u"[C]אבג"_s << qsizetype(0);
        // Caret 4 sits just after the "]" of the mark at [1, 4); the mark moves forward one and
        // the caret follows to 5.
        QTest::newRow("touch/caret after the ]")
            << u"א[C]בג"_s << qsizetype(4) << 1 << u"אב[C]ג"_s << qsizetype(5);
        // Caret 5 lies one past the mark's end, so no mark is touched.
        QTest::newRow("touch/caret one past the mark")
            << u"א[C]בג"_s << qsizetype(5) << -1 << kUnchanged << qsizetype(0);

        // Between adjacent marks the first one moves, past the second's "[".
        QTest::newRow("adjacent/first moves forward")
            << u"[C][G]"_s << qsizetype(3) << 1 << u"[[C]G]"_s << qsizetype(4);
        // The first mark is the one at caret 3 and already starts the text, so moving back does
        // nothing even though the second mark could move.
        QTest::newRow("adjacent/first cannot move back")
            << u"[C][G]"_s << qsizetype(3) << -1 << kUnchanged << qsizetype(0);
        // Caret 4 is inside the second mark only, so that mark moves back over the first's "]".
        QTest::newRow("adjacent/second moves back past the first's ]")
            << u"[C][G]"_s << qsizetype(4) << -1 << u"[C[G]]"_s << qsizetype(3);
        // The scanner takes "[[C]" as the mark, so moving forward steps it over the trailing "]",
        // giving "][[C]" with the caret at 5.
        QTest::newRow("adjacent/past a stray ]")
            << u"[[C]]"_s << qsizetype(4) << 1 << u"][[C]"_s << qsizetype(5);

        // A line break is a character like any other.
        QTest::newRow("lines/to the start of the next line")
            << u"[C]\nשלום"_s << qsizetype(3) << 1 << u"\n[C]שלום"_s << qsizetype(4);
        QTest::newRow("lines/to the end of the previous line")
            << u"שלום\n[C]"_s << qsizetype(5) << -1 << u"שלום[C]\n"_s << qsizetype(4);
        // "[a" is cut by the line break, so caret 1 touches no mark.
        QTest::newRow("lines/unclosed across lines is no mark")
            << u"[a\n]"_s << qsizetype(1) << 1 << kUnchanged << qsizetype(0);

        // An emoji moves whole, the caret along with the mark.
        QTest::newRow("emoji/back past a pair")
            << u"🎸[C]א"_s << qsizetype(2) << -1 << u"[C]🎸א"_s << qsizetype(0);
        // The caret is before the "[" at 0 and stays before it, now at 2 after the emoji.
        QTest::newRow("emoji/forward past a pair")
            << u"[C]🎸"_s << qsizetype(0) << 1 << u"🎸[C]"_s << qsizetype(2);

        // Nothing to act on.
        QTest::newRow("none/no mark")
            << u"abc"_s << qsizetype(1) << 1 << kUnchanged << qsizetype(0);
        // A caret of -1 never nudges, unlike insertChord, where it means the end.
        QTest::newRow("none/no caret")
            << u"א[C]ב"_s << qsizetype(-1) << 1 << kUnchanged << qsizetype(0);
        // The text is 5 units long, so caret 6 lies beyond its end.
        QTest::newRow("none/caret beyond the end")
            << u"א[C]ב"_s << qsizetype(6) << -1 << kUnchanged << qsizetype(0);
        // Only the directions 1 and -1 move a mark; 0 and 2 return nothing.
        QTest::newRow("none/direction 0")
            << u"א[C]ב"_s << qsizetype(2) << 0 << kUnchanged << qsizetype(0);
        QTest::newRow("none/direction 2")
            << u"א[C]בג"_s << qsizetype(2) << 2 << kUnchanged << qsizetype(0);
        QTest::newRow("none/empty text")
            << QString() << qsizetype(0) << 1 << kUnchanged << qsizetype(0);
    }

    void nudgeChord()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, caret);
        QFETCH(int, direction);
        QFETCH(QString, expectedText);
        QFETCH(qsizetype, expectedCaret);

        const std::optional<EditedText> edit = ChordMarkEdits::nudgeChord(text, caret, direction);
        if (expectedText == kUnchanged) {
            // On failure the message shows the text of the edit that should not exist.
            QVERIFY2(!edit, qPrintable(edit ? edit->text : QString()));
            return;
        }
        QVERIFY(edit);
        QCOMPARE(*edit, (EditedText{expectedText, expectedCaret}));
    }

    // Left on screen is towards the end of a Hebrew line and towards the
    // start of an English one; the marks' names do not count, and a line of
    // chords alone reads right to left.
    void directionOnScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("leftwards");
        QTest::addColumn<int>("rightwards");

        // Caret 4 is just after "[Am]" on a Hebrew line, so leftwards is +1 and rightwards -1.
        QTest::newRow("hebrew") << u"[Am]ערב [F]יורד"_s << 4 << 1 << -1;
        QTest::newRow("english") << u"[Am]Walking down"_s << 4 << -1 << 1;
        // "[Am]ערב\n" is 8 units, so caret 11 follows "[C]" on the English line, and that line's
        // direction is used.
        QTest::newRow("english line under a hebrew one")
            << u"[Am]ערב\n[C]Walking"_s << 11 << -1 << 1;
        // Only marks and a space, so the line counts as right to left.
        QTest::newRow("chords alone") << u"[G] [D]"_s << 3 << 1 << -1;
    }
    void directionOnScreen()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, leftwards);
        QFETCH(int, rightwards);
        // True asks for the leftwards direction, false for the rightwards one.
        QCOMPARE(ChordMarkEdits::directionOnScreen(text, caret, true), leftwards);
        QCOMPARE(ChordMarkEdits::directionOnScreen(text, caret, false), rightwards);
    }

    // Brackets typed on the Hebrew layout around a chord typed on the Latin
    // one come the wrong way round; the bracket that closes the run puts
    // them right. Anything that is not such a run stays as typed.
    void mendMirroredMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // null: nothing to mend

        // A "]" before the chord and a "[" after it become "[Am]"; the length stays the same.
        QTest::newRow("both on the hebrew layout") << u"ערב ]Am["_s << u"ערב [Am]"_s;
        QTest::newRow("the closing one on the latin layout") << u"ערב ]Am]"_s << u"ערב [Am]"_s;
        QTest::newRow("at the line's start, a second line")
            << u"[G]לה\n]F#m7/C#["_s << u"[G]לה\n[F#m7/C#]"_s;
        QTest::newRow("right after a hebrew letter") << u"ערב]C]"_s << u"ערב[C]"_s;
        // The run between the brackets is a Hebrew word, not a chord, so nothing is mended.
        QTest::newRow("not a chord") << u"ערב ]שלום["_s << QString();
        // The run follows a Latin letter, so it stays as typed.
        QTest::newRow("after a latin letter") << u"x]Am["_s << QString();
        // The "]" already closes the mark "[G]", so the trailing "Am[" is not a mirrored run.
        QTest::newRow("the bracket closes a mark") << u"[G]Am["_s << QString();
        QTest::newRow("empty between") << u"ערב ]["_s << QString();
        QTest::newRow("a mark typed the right way") << u"ערב [Am]"_s << QString();
    }
    void mendMirroredMark()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The position passed is the last character, the bracket just typed.
        const auto mended = ChordMarkEdits::mendMirroredMark(text, text.size() - 1);
        QCOMPARE(mended ? mended->text : QString(), expected);
        if (mended)
            QCOMPARE(mended->caret, text.size());
    }
};

QTEST_APPLESS_MAIN(TestChordMarkEdits)
#include "tst_chord_mark_edits.moc"
