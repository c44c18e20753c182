/*
 * Checks LyricsOnly::from, which removes every bracket pair and what stands inside it from a
 * song's text. A bracket pair may span a line break. A line made only of chord marks and spaces is
 * dropped along with its line break, while blank lines the author wrote stay. Headers are kept,
 * minus their chords. A '[' with no partner stays as text.
 */
#include "domain/LyricsOnly.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLyricsOnly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void from_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("chords over lyrics")
            << u"[Am]ערב יורד [F]על הגבעות"_s << u"ערב יורד על הגבעות"_s;
        QTest::newRow("a chord inside a word") << u"הגב[G]עות"_s << u"הגבעות"_s;
        // Only the chord line and its break go; the blank line after it stays as the gap.
        QTest::newRow("a chord line goes, with its break")
            << u"## פתיחה\n[Am] [F] [G]\n\n[C]שיר"_s << u"## פתיחה\n\nשיר"_s;
        QTest::newRow("a chord line at the end") << u"שיר\n[Am] [G]"_s << u"שיר"_s;
        QTest::newRow("a chord line at the end, broken") << u"שיר\n[Am] [G]\n"_s << u"שיר\n"_s;
        // With CRLF the whole "\r\n" after the chord line goes, not only the '\n'.
        QTest::newRow("CRLF chord line") << u"א\r\n[Am]\r\nב\r\n"_s << u"א\r\nב\r\n"_s;
        // Blank lines the author wrote are gaps the author wanted.
        QTest::newRow("blank lines stay") << u"א\n\n\nב"_s << u"א\n\n\nב"_s;
        QTest::newRow("no chords, unchanged") << u"## בית\nשלום\n"_s << u"## בית\nשלום\n"_s;
        QTest::newRow("an empty mark is a mark") << u"[]שלום"_s << u"שלום"_s;
        // The mark "[Am\n]" takes its line break with it, joining the two halves of the word.
        QTest::newRow("a mark over a line break") << u"א[Am\n]ב\nג"_s << u"אב\nג"_s;
        // Text that held only chords comes back as an empty string.
        QTest::newRow("only chords") << u"[Am][G]"_s << QString();
        QTest::newRow("a lone bracket is text") << u"[Am שלום"_s << u"[Am שלום"_s;
        QTest::newRow("a chord in a header") << u"## [Am]פזמון"_s << u"## פזמון"_s;
    }

    void from()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LyricsOnly::from(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestLyricsOnly)
#include "tst_lyrics_only.moc"
