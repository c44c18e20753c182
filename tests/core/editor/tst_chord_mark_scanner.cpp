/*
 * Tests ChordMarkScanner's marks: from a "[" to the nearest "]" on the same line, reported as
 * half-open [start, end) offsets in UTF-16 units that take in both brackets. findAll lists every
 * mark in order, and markAtCaret picks the mark a caret touches: inside it, just before its "[" or
 * just after its "]". Row names are prefixed by the case they group.
 */
#include "editor/ChordMarkScanner.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Marks = QList<ChordMark>;

// Prints a mark as its half-open range so QCOMPARE failures show both ends.
char *toString(const ChordMark &mark)
{
    return QTest::toString(u"[%1, %2)"_s.arg(mark.start).arg(mark.end));
}

class TestChordMarkScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Marks>("expected");

        QTest::newRow("none/empty") << QString() << Marks{};
        QTest::newRow("none/plain hebrew") << u"שלום עולם"_s << Marks{};
        // "שלום " is 5 units, so "[Am]" spans [5, 9).
        QTest::newRow("one/inside hebrew") << u"שלום [Am]עולם"_s << Marks{{5, 9}};
        QTest::newRow("one/empty brackets") << u"[]"_s << Marks{{0, 2}};
        // Spaces inside the brackets do not end a mark.
        QTest::newRow("one/inner space") << u"[Am 7] x"_s << Marks{{0, 6}};
        QTest::newRow("one/slash chord") << u"אני [F#m7/C#]הולך"_s << Marks{{4, 13}};
        // Offsets count UTF-16 code units: the guitar is two of them.
        QTest::newRow("one/after an emoji") << u"🎸[C]"_s << Marks{{2, 5}};
        // "[C🎸]" is 5 units because the emoji counts twice.
        QTest::newRow("one/emoji inside") << u"[C🎸]x"_s << Marks{{0, 5}};

        // The fewest characters up to the next "]"; what follows is plain.
        QTest::newRow("nearest/doubled brackets") << u"[[C]]"_s << Marks{{0, 4}};
        QTest::newRow("nearest/open brackets") << u"[[[]"_s << Marks{{0, 4}};
        // A "]" with no "[" before it is skipped; the mark starts at the "[" at 2.
        QTest::newRow("nearest/stray closing first") << u"]x[Am]"_s << Marks{{2, 6}};
        QTest::newRow("adjacent/two") << u"[Am][C]לה"_s << Marks{{0, 4}, {4, 7}};
        // "[C]לה " is 6 units, so [G] spans [6, 9), "לה " brings [Am] to 12, and [F] follows at
        // once at 16.
        QTest::newRow("adjacent/three with texts")
            << u"[C]לה [G]לה [Am][F]לה"_s << Marks{{0, 3}, {6, 9}, {12, 16}, {16, 19}};

        // A mark never runs over a line break of any kind.
        QTest::newRow("lines/line feed") << u"[Am\n]"_s << Marks{};
        QTest::newRow("lines/carriage return") << u"[Am\r]"_s << Marks{};
        QTest::newRow("lines/line separator") << u"[Am\u2028]"_s << Marks{};
        QTest::newRow("lines/paragraph separator") << u"[Am\u2029]"_s << Marks{};
        // The first "[" is cut by the "\n" at 2, so the only mark starts at the "[" at 3.
        QTest::newRow("lines/open then a mark on the next line") << u"[a\n[b]"_s << Marks{{3, 6}};
        QTest::newRow("lines/one per line") << u"[C]\n[G]שלום"_s << Marks{{0, 3}, {4, 7}};
        // A "[" with no "]" before the text ends gives no mark.
        QTest::newRow("lines/unclosed at the end") << u"שלום [Am"_s << Marks{};
    }

    void findAll()
    {
        QFETCH(QString, text);
        QFETCH(Marks, expected);
        QCOMPARE(ChordMarkScanner::findAll(text), expected);
    }

    // A line full of "[" with no "]" is scanned once, not once per "[".
    void findAllStaysLinearOnUnclosedBrackets()
    {
        // The "\n" is at 200'000, so "[C]" spans [200'001, 200'004).
        const QString text = QString(200'000, u'[') + u"\n[C]"_s;
        QCOMPARE(ChordMarkScanner::findAll(text), (Marks{{200'001, 200'004}}));
    }

    void markAtCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<bool>("found");
        QTest::addColumn<ChordMark>("expected");

        // Caret 1 is before the "[", caret 4 after the "]", and both touch the mark [1, 4); caret
        // 5 does not.
        QTest::newRow("before the [") << u"א[C]בג"_s << qsizetype(1) << true << ChordMark{1, 4};
        QTest::newRow("inside") << u"א[C]בג"_s << qsizetype(2) << true << ChordMark{1, 4};
        QTest::newRow("after the ]") << u"א[C]בג"_s << qsizetype(4) << true << ChordMark{1, 4};
        QTest::newRow("one off") << u"א[C]בג"_s << qsizetype(5) << false << ChordMark{};
        // Caret 3 is both the first mark's end and the second's start; the first is returned.
        QTest::newRow("between adjacent takes the first")
            << u"[C][G]"_s << qsizetype(3) << true << ChordMark{0, 3};
        QTest::newRow("inside the second")
            << u"[C][G]"_s << qsizetype(4) << true << ChordMark{3, 6};
        QTest::newRow("no mark") << u"abc"_s << qsizetype(1) << false << ChordMark{};
        QTest::newRow("unclosed") << u"[a\n]"_s << qsizetype(1) << false << ChordMark{};
        QTest::newRow("no caret") << u"[C]"_s << qsizetype(-1) << false << ChordMark{};
        // "[C]" is 3 units, so caret 4 lies beyond the text.
        QTest::newRow("beyond the end") << u"[C]"_s << qsizetype(4) << false << ChordMark{};
    }

    void markAtCaret()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, caret);
        QFETCH(bool, found);
        QFETCH(ChordMark, expected);

        const std::optional<ChordMark> mark = ChordMarkScanner::markAtCaret(text, caret);
        // When nothing is found, the expected mark column is not compared.
        QCOMPARE(mark.has_value(), found);
        if (found)
            QCOMPARE(*mark, expected);
    }
};

QTEST_APPLESS_MAIN(TestChordMarkScanner)
#include "tst_chord_mark_scanner.moc"
