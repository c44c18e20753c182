#include "domain/ChordBlock.h"
#include "domain/ChordParser.h"

#include <QDebug>
#include <QTest>

using namespace Qt::StringLiterals;

using Blocks = QList<ChordBlock>;

// Found by QTest through argument-dependent lookup: list comparisons then
// print the differing blocks instead of "<null>".
char *toString(const ChordBlock &block)
{
    return QTest::toString(block.toString());
}

namespace {

ChordBlock block(const QString &chord, const QString &text)
{
    return ChordBlock(chord, text);
}

// The line as the blocks write it back: brackets around every chord except
// a leading chordless block.
QString join(const Blocks &blocks)
{
    QString line;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const ChordBlock &b = blocks.at(i);
        if (i > 0 || !b.chord().isEmpty())
            line += u'[' + b.chord() + u']';
        line += b.text();
    }
    return line;
}

} // namespace

class TestChordParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Blocks>("expected");

        // No chord at all: one block holding the whole line.
        QTest::newRow("plain/empty") << QString() << Blocks{block({}, {})};
        QTest::newRow("plain/hebrew") << u"שלום עולם"_s << Blocks{block({}, u"שלום עולם"_s)};
        QTest::newRow("plain/whitespace only") << u" \t "_s << Blocks{block({}, u" \t "_s)};
        QTest::newRow("plain/carriage return kept")
            << u"שלום\r"_s << Blocks{block({}, u"שלום\r"_s)};

        // The space before a chord belongs to the block before it.
        QTest::newRow("chords/two") << u"[Am]שלום [G]עולם"_s
                                    << Blocks{block(u"Am"_s, u"שלום "_s), block(u"G"_s, u"עולם"_s)};
        QTest::newRow("chords/text before first")
            << u"אני [C]הולך"_s << Blocks{block({}, u"אני "_s), block(u"C"_s, u"הולך"_s)};
        QTest::newRow("chords/adjacent")
            << u"[Am][C]לה"_s << Blocks{block(u"Am"_s, {}), block(u"C"_s, u"לה"_s)};
        QTest::newRow("chords/at line end")
            << u"סוף [G]"_s << Blocks{block({}, u"סוף "_s), block(u"G"_s, {})};
        QTest::newRow("chords/only a chord") << u"[G]"_s << Blocks{block(u"G"_s, {})};
        QTest::newRow("chords/carriage return in last text")
            << u"[Am]לה\r"_s << Blocks{block(u"Am"_s, u"לה\r"_s)};

        // Whatever stands between the brackets is the chord, unchecked.
        QTest::newRow("content/empty brackets") << u"[]לה"_s << Blocks{block({}, u"לה"_s)};
        QTest::newRow("content/empty brackets after text")
            << u"לה[]לה"_s << Blocks{block({}, u"לה"_s), block({}, u"לה"_s)};
        QTest::newRow("content/inner space kept")
            << u"[Am 7] x"_s << Blocks{block(u"Am 7"_s, u" x"_s)};
        QTest::newRow("content/surrounding spaces kept")
            << u"[ G ]x"_s << Blocks{block(u" G "_s, u"x"_s)};
        QTest::newRow("content/not a chord") << u"[N.C.]"_s << Blocks{block(u"N.C."_s, {})};
        QTest::newRow("content/percent signs") << u"[%1]%2"_s << Blocks{block(u"%1"_s, u"%2"_s)};
        QTest::newRow("content/lone surrogate") << QString(u"[A"_s + QChar(0xD800) + u"]x"_s)
                                                << Blocks{block(u"A"_s + QChar(0xD800), u"x"_s)};
        QTest::newRow("content/emoji")
            << u"[C]🎸[G]"_s << Blocks{block(u"C"_s, u"🎸"_s), block(u"G"_s, {})};

        // Brackets without a partner are lyrics.
        QTest::newRow("brackets/nested") << u"[[Am]]x"_s << Blocks{block(u"[Am"_s, u"]x"_s)};
        QTest::newRow("brackets/unclosed") << u"[Am x"_s << Blocks{block({}, u"[Am x"_s)};
        QTest::newRow("brackets/unclosed after chord")
            << u"[G]a [Am x"_s << Blocks{block(u"G"_s, u"a [Am x"_s)};
        QTest::newRow("brackets/stray closing first")
            << u"]x[Am]y"_s << Blocks{block({}, u"]x"_s), block(u"Am"_s, u"y"_s)};
        QTest::newRow("brackets/closing before opening")
            << u"a]b[c"_s << Blocks{block({}, u"a]b[c"_s)};
    }

    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(Blocks, expected);

        QCOMPARE(ChordParser::parseLine(line), expected);
    }

    // Writing the blocks back gives the line, for every line above. The one
    // exception is a line that opens with an empty bracket pair: "[]x" and
    // "x" both parse to one chordless block, so that pair cannot come back.
    void roundTrip_data() { parseLine_data(); }

    void roundTrip()
    {
        QFETCH(QString, line);

        const QString expected = line.startsWith(u"[]"_s) ? line.sliced(2) : line;
        QCOMPARE(join(ChordParser::parseLine(line)), expected);
    }

    // A view into a longer text: positions are the view's, not the text's.
    void parsesAViewInPlace()
    {
        const QString song = u"xx[Am]לה [G]לו\nyy"_s;
        const QStringView line = QStringView(song).sliced(2, 12);

        QCOMPARE(ChordParser::parseLine(line),
                 (Blocks{block(u"Am"_s, u"לה "_s), block(u"G"_s, u"לו"_s)}));
    }

    void isHeader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("header");

        QTest::newRow("bare ##") << u"##"_s << true;
        QTest::newRow("## with title") << u"## פזמון"_s << true;
        QTest::newRow("## glued to title") << u"##פזמון"_s << true;
        QTest::newRow("### counts") << u"### x"_s << true;
        QTest::newRow("## with chord") << u"## פזמון [Am]"_s << true;
        QTest::newRow("indented by space") << u" ## פזמון"_s << false;
        QTest::newRow("indented by tab") << u"\t##"_s << false;
        QTest::newRow("single #") << u"#פזמון"_s << false;
        QTest::newRow("# then space then #") << u"# #"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("chord first") << u"[Am]## x"_s << false;
    }

    void isHeader()
    {
        QFETCH(QString, line);
        QFETCH(bool, header);

        QCOMPARE(ChordParser::isHeader(line), header);
    }

    void blocksCompareByBothFields()
    {
        QCOMPARE(block(u"Am"_s, u"x"_s), block(u"Am"_s, u"x"_s));
        QVERIFY(block(u"Am"_s, u"x"_s) != block(u"Am"_s, u"y"_s));
        QVERIFY(block(u"Am"_s, u"x"_s) != block(u"G"_s, u"x"_s));
        QVERIFY(block(u"Am"_s, {}) != block({}, u"Am"_s));
    }

    void printForm_data()
    {
        QTest::addColumn<ChordBlock>("block");
        QTest::addColumn<QString>("printed");

        QTest::newRow("chord and text")
            << block(u"Am"_s, u"x"_s) << u"ChordBlock(chord: \"Am\", text: \"x\")"_s;
        QTest::newRow("both empty") << block({}, {}) << u"ChordBlock(chord: \"\", text: \"\")"_s;
        QTest::newRow("hebrew as written")
            << block(u"G"_s, u"עולם "_s) << u"ChordBlock(chord: \"G\", text: \"עולם \")"_s;
        QTest::newRow("quotes and placeholders not escaped")
            << block(u"%1"_s, u"say \"hi\""_s)
            << u"ChordBlock(chord: \"%1\", text: \"say \"hi\"\")"_s;
    }

    // Logs and test failures show the same text as toString(), Hebrew
    // unescaped.
    void printForm()
    {
        QFETCH(ChordBlock, block);
        QFETCH(QString, printed);

        QCOMPARE(block.toString(), printed);
        QString logged;
        QDebug(&logged).nospace() << block;
        QCOMPARE(logged, printed);
    }
};

QTEST_GUILESS_MAIN(TestChordParser)
#include "tst_chord_parser.moc"
