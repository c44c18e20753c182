// The isolates that lay chord marks out left to right in the raw field: where
// they go, how carets cross them, how an edited text is settled again and
// what a deleted isolate means. Texts as shown are written with "<" for the
// left-to-right isolate and ">" for the pop.

#include "editor/ChordMarkIsolates.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString shown(QString text)
{
    return text.replace(u'<', QChar(ChordMarkIsolates::kLeftToRightIsolate))
        .replace(u'>', QChar(ChordMarkIsolates::kPopIsolate));
}

QString marked(QString text)
{
    return text.replace(QChar(ChordMarkIsolates::kLeftToRightIsolate), u'<')
        .replace(QChar(ChordMarkIsolates::kPopIsolate), u'>');
}

} // namespace

class TestChordMarkIsolates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("display");

        QTest::newRow("no mark") << u"שלום עולם"_s << u"שלום עולם"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("mark in hebrew") << u"שלום [F#m7/C#]עולם"_s << u"שלום <[F#m7/C#]>עולם"_s;
        QTest::newRow("adjacent marks") << u"[C][G]"_s << u"<[C]><[G]>"_s;
        QTest::newRow("empty mark") << u"[]"_s << u"<[]>"_s;
        QTest::newRow("nested opening") << u"[[C]]"_s << u"<[[C]>]"_s;
        QTest::newRow("open across a line") << u"[Am\n]"_s << u"[Am\n]"_s;
        QTest::newRow("marks on lines") << u"[Am]א\nב[G]"_s << u"<[Am]>א\nב<[G]>"_s;
        QTest::newRow("unclosed on its line") << u"[x\n[C]"_s << u"[x\n<[C]>"_s;
    }

    // Isolates go around exactly the marks the highlighter colours, and
    // stripping gives the stored text back.
    void displayText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, display);

        QCOMPARE(marked(ChordMarkIsolates::displayText(stored)), display);
        QCOMPARE(ChordMarkIsolates::storedText(shown(display)), stored);
    }

    // Every isolate character is dropped, not only the two the field puts in.
    void strippingDropsEveryIsolate()
    {
        const QString withAll = u"a\u2066b\u2067c\u2068d\u2069e"_s;
        QCOMPARE(ChordMarkIsolates::storedText(withAll), u"abcde"_s);
        QCOMPARE(ChordMarkIsolates::displayText(ChordMarkIsolates::storedText(withAll)),
                 u"abcde"_s);
    }

    void offsets_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QList<int>>("settled"); // display caret of each stored caret 0..n

        // a < [ C ] > b : the caret never rests between a bracket and its
        // isolate.
        QTest::newRow("mark inside") << u"a<[C]>b"_s << QList<int>{0, 1, 3, 4, 6, 7};
        QTest::newRow("mark first and last") << u"<[C]>"_s << QList<int>{0, 2, 3, 5};
        QTest::newRow("adjacent marks") << u"<[C]><[G]>"_s << QList<int>{0, 2, 3, 5, 7, 8, 10};
        QTest::newRow("no mark") << u"אב"_s << QList<int>{0, 1, 2};
        QTest::newRow("across lines") << u"<[C]>\n<[G]>"_s << QList<int>{0, 2, 3, 5, 6, 8, 9, 11};
    }

    // Stored to display and back; every display caret maps to the stored
    // characters before it and settles on its stored caret's position.
    void offsets()
    {
        QFETCH(QString, display);
        QFETCH(QList<int>, settled);
        const QString text = shown(display);

        for (int stored = 0; stored < settled.size(); ++stored) {
            QCOMPARE(ChordMarkIsolates::displayOffset(text, stored), settled.at(stored));
            QCOMPARE(ChordMarkIsolates::storedOffset(text, settled.at(stored)), stored);
        }
        for (int caret = 0; caret <= text.size(); ++caret) {
            const int stored = ChordMarkIsolates::storedOffset(text, caret);
            QCOMPARE(stored, ChordMarkIsolates::storedText(text.left(caret)).size());
            QCOMPARE(ChordMarkIsolates::settledOffset(text, caret), settled.at(stored));
        }
        // Out of range carets are clamped.
        QCOMPARE(ChordMarkIsolates::displayOffset(text, -3), 0);
        QCOMPARE(ChordMarkIsolates::displayOffset(text, 1000), text.size());
        QCOMPARE(ChordMarkIsolates::storedOffset(text, -3), 0);
        QCOMPARE(ChordMarkIsolates::storedOffset(text, 1000), settled.size() - 1);
    }

    void settlingEdits_data()
    {
        QTest::addColumn<QString>("edited"); // a settled text after one edit
        QTest::addColumn<int>("edits");      // isolates inserted or removed

        QTest::newRow("settled") << u"a<[C]>b"_s << 0;
        QTest::newRow("typed inside a mark") << u"a<[Cx]>b"_s << 0;
        QTest::newRow("typed ] closing a mark") << u"a[C]b"_s << 2;
        QTest::newRow("typed [ widening a mark") << u"[a<[C]>"_s << 2;
        QTest::newRow("typed ] inside a mark") << u"<[C]]>"_s << 2;
        QTest::newRow("deleted ]") << u"<[C>b"_s << 2;
        QTest::newRow("typed between isolate and [") << u"<x[C]>"_s << 2;
        QTest::newRow("typed between ] and pop") << u"<[C]x>"_s << 2;
        QTest::newRow("line break inside a mark") << u"<[C\n]>"_s << 2;
        QTest::newRow("pasted two marks") << u"א[C]ב[G]ג"_s << 4;
        QTest::newRow("stray isolates pasted") << u"\u2067a\u2068<b"_s << 3;
        QTest::newRow("isolate deleted") << u"[C]>"_s << 1;
        QTest::newRow("pair split by a deletion") << u"<[C]b>"_s << 2;
    }

    // The settled text comes out, with no more edits than isolates differ,
    // and the characters the user sees are never touched.
    void settlingEdits()
    {
        QFETCH(QString, edited);
        QFETCH(int, edits);
        const QString text = shown(edited);
        const QString wanted = ChordMarkIsolates::displayText(ChordMarkIsolates::storedText(text));

        const QList<ChordMarkIsolates::Edit> list = ChordMarkIsolates::settlingEdits(text);

        QCOMPARE(marked(ChordMarkIsolates::applied(text, list)), marked(wanted));
        QCOMPARE(list.size(), edits);
        for (const ChordMarkIsolates::Edit &edit : list)
            QVERIFY(ChordMarkIsolates::isIsolate(edit.character));
    }

    void bracketBehindDeletedIsolate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("bracket"); // -1: none

        QTest::newRow("backspace after a mark") << u"a<[C]>b"_s << u"a<[C]b"_s << 4;
        QTest::newRow("delete before a mark") << u"a<[C]>b"_s << u"a[C]>b"_s << 1;
        QTest::newRow("backspace between marks") << u"<[C]><[G]>"_s << u"<[C]<[G]>"_s << 3;
        QTest::newRow("delete between marks") << u"<[C]><[G]>"_s << u"<[C]>[G]>"_s << 5;
        QTest::newRow("visible char deleted") << u"a<[C]>b"_s << u"a<[C]>"_s << -1;
        QTest::newRow("two isolates deleted") << u"<[C]><[G]>"_s << u"<[C][G]>"_s << -1;
        QTest::newRow("char typed") << u"a<[C]>b"_s << u"a<[C]>bx"_s << -1;
        QTest::newRow("same text") << u"a<[C]>b"_s << u"a<[C]>b"_s << -1;
    }

    void bracketBehindDeletedIsolate()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, bracket);

        QCOMPARE(ChordMarkIsolates::bracketBehindDeletedIsolate(shown(before), shown(after))
                     .value_or(-1),
                 bracket);
    }
};

QTEST_GUILESS_MAIN(TestChordMarkIsolates)
#include "tst_chord_mark_isolates.moc"
