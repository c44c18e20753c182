// Which lines of a song are drawn as written: tab strings by their shape,
// and the lines of a tab section up to its end.

#include "domain/TabLines.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks isTabString on single lines, and preformatted() over a whole song split at '\n', which
// returns one flag per line.
class TestTabLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabStrings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isString");
        QTest::newRow("high e") << u"e|-----0---2---|"_s << true;
        QTest::newRow("spaced name, hammer-on") << u"G |---5h7---7p5--|"_s << true;
        QTest::newRow("sharp string, slide and bend") << u"F#|---3/5---7b9--|"_s << true;
        QTest::newRow("indented, carriage return") << u"  B|---1---\r"_s << true;
        // Three dashes in a row after the bar are enough, as in the B line above; two are not.
        QTest::newRow("two dashes are no string") << u"e|--0--|"_s << false;
        QTest::newRow("a lyric with dashes") << u"Every---body now"_s << false;
        QTest::newRow("no bar after the name") << u"E-----0---"_s << false;
        // Letters after the bar reject the line even when dashes follow them.
        QTest::newRow("Hebrew after the bar") << u"e|---שלום---"_s << false;
        // The string name must open the line, with only spaces allowed before it, so a chord mark
        // first rejects it.
        QTest::newRow("a chord mark") << u"[Am]e|-----"_s << false;
    }
    void tabStrings()
    {
        QFETCH(QString, line);
        QFETCH(bool, isString);
        QCOMPARE(TabLines::isTabString(line), isString);
    }

    // '1' for a line drawn as written, '0' for one drawn as a lyric.
    void preformattedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("strings amid lyrics")
            << u"[Am]שלום\ne|---0---|\nB|---1---|\n[G]עולם"_s << u"0110"_s;
        // The header itself is drawn as a lyric. The counting line and the tab string are drawn as
        // written up to the blank line, and nothing after it is.
        QTest::newRow("a tab section up to a blank line")
            << u"## Tab\n   1 + 2 +\ne|---0---|\n\nשלום"_s << u"01100"_s;
        // A Hebrew header opens a section too, and the next header closes it.
        QTest::newRow("a Hebrew tab section up to the next header")
            << u"## טאב 2\nx x o o\n## פזמון\nשלום"_s << u"0100"_s;
        // Inside a section a line with a chord mark still gets chords, while a plain line is drawn
        // as written.
        QTest::newRow("chords in a tab section stay chords")
            << u"## tab:\n[Am]שלום\nP M I"_s << u"001"_s;
        // A header that only starts with the letters of "Tab" opens no section.
        QTest::newRow("other headers open nothing")
            << u"## Tablature notes\nplain words\n## Intro\n1 2 3"_s << u"0000"_s;
    }
    void preformattedLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString got;
        // Each flag becomes one character, so a wrong count of flags fails the comparison as
        // surely as a wrong flag.
        for (bool drawnAsWritten : TabLines::preformatted(text.split(u'\n')))
            got += drawnAsWritten ? u'1' : u'0';
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestTabLines)
#include "tst_tab_lines.moc"
