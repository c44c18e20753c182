/*
 * Table-driven tests for SheetChordLine::read and SheetChordLine::couldBeLyrics. read turns one
 * line of a song sheet into chord tokens with their start columns, or gives no value when the line
 * is not a chord line. couldBeLyrics judges a line that did read as chords. Each read row writes
 * the tokens out through described as "text@column" words and compares them with the expected
 * string, where an empty string stands for a refused line. The couldBeLyrics rows first require
 * the line to read at all, then check the verdict on its tokens.
 */
#include "exchange/SheetChordLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A chord line as "token@column" words, "" when the line is no chord line.
QString described(const std::optional<QList<SheetChordLine::Token>> &tokens)
{
    // A refused line gives "", which is the same string the read rows expect for lyrics and every
    // other non-chord line.
    if (!tokens)
        return {};
    QStringList words;
    for (const SheetChordLine::Token &token : *tokens)
        words.append(token.text + u'@' + QString::number(token.column));
    return words.join(u' ');
}

} // namespace

class TestSheetChordLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");

        // Columns are where each token starts.
        QTest::newRow("plain/columns") << u"Am   C        D"_s << u"Am@0 C@5 D@14"_s;
        QTest::newRow("plain/indented") << u"      Am"_s << u"Am@6"_s;
        QTest::newRow("plain/one chord") << u"G"_s << u"G@0"_s;
        // Single-letter roots one space apart put each token's column at its index in the line: 0,
        // 2, 4 and so on up to 12.
        QTest::newRow("plain/a scale") << u"C D E F G A B"_s << u"C@0 D@2 E@4 F@6 G@8 A@10 B@12"_s;

        QTest::newRow("roots/sharps and flats")
            << u"F#m Bb C#7 Ebm"_s << u"F#m@0 Bb@4 C#7@7 Ebm@11"_s;
        // ♯ and ♭ take one column each, so B♭ starts at column 4, just as Bb would.
        QTest::newRow("roots/music signs") << u"F♯m B♭"_s << u"F♯m@0 B♭@4"_s;
        // German and Czech spellings of roots and suffixes (H, Fis, Es, mi) read as chords, and a
        // lone B is accepted here as well.
        QTest::newRow("roots/german and czech")
            << u"H7 Fis Cism Es As Hmi B"_s << u"H7@0 Fis@3 Cism@7 Es@12 As@15 Hmi@18 B@22"_s;
        QTest::newRow("roots/czech minor") << u"Ami Dmi7"_s << u"Ami@0 Dmi7@4"_s;

        QTest::newRow("qualities/sevenths")
            << u"Cmaj7 EbMaj7 Am7 G7 CM7"_s << u"Cmaj7@0 EbMaj7@6 Am7@13 G7@17 CM7@20"_s;
        QTest::newRow("qualities/suspended and added")
            << u"Esus4 Asus2 G7sus4 Cadd9"_s << u"Esus4@0 Asus2@6 G7sus4@12 Cadd9@19"_s;
        QTest::newRow("qualities/diminished and augmented")
            << u"Bdim G#dim Caug C+ C° Dø"_s << u"Bdim@0 G#dim@5 Caug@11 C+@16 C°@19 Dø@22"_s;
        QTest::newRow("qualities/altered")
            << u"Dm7(b5) C7(b9) Am7b5 E7#9"_s << u"Dm7(b5)@0 C7(b9)@8 Am7b5@15 E7#9@21"_s;
        QTest::newRow("qualities/six nine") << u"C6/9"_s << u"C6/9@0"_s;

        QTest::newRow("bass/slash chords")
            << u"D/F# C/E Am7/G Bb/Ab"_s << u"D/F#@0 C/E@5 Am7/G@9 Bb/Ab@15"_s;
        QTest::newRow("parentheses/optional chord") << u"G  (D)"_s << u"G@0 (D)@3"_s;
        QTest::newRow("no chord") << u"N.C.  G"_s << u"N.C.@0 G@6"_s;

        // Bars and repeats are kept in their columns, glued or not.
        QTest::newRow("bars/spaced") << u"| C | Am |"_s << u"|@0 C@2 |@4 Am@6 |@9"_s;
        // Glued bars are split off the chords, and the doubled bar at the end stays a single token
        // starting at column 5.
        QTest::newRow("bars/glued") << u"|C|Am||"_s << u"|@0 C@1 |@2 Am@3 ||@5"_s;
        QTest::newRow("bars/repeat signs") << u"|: G  D :|"_s << u"|:@0 G@3 D@6 :|@8"_s;
        QTest::newRow("repeats/count after") << u"G D x2"_s << u"G@0 D@2 x2@4"_s;
        QTest::newRow("repeats/count in parentheses") << u"G D (2x)"_s << u"G@0 D@2 (2x)@4"_s;
        QTest::newRow("rhythm slashes") << u"G / / / D"_s << u"G@0 /@2 /@4 /@6 D@8"_s;
        // A parenthesised remark is one token starting at its opening parenthesis (column 5), even
        // with spaces and chord names inside it.
        QTest::newRow("remark with spaces")
            << u"Am D ( fade out with Am )"_s << u"Am@0 D@3 ( fade out with Am )@5"_s;

        // Lyrics, even those made of chord-like words.
        QTest::newRow("lyrics/sentence") << u"There is a house in New Orleans"_s << QString();
        // Chord-shaped words such as "Am" or "A" are not enough on their own: the line must read
        // as chords as a whole, so these rows stay lyrics.
        QTest::newRow("lyrics/am i") << u"Am I blue"_s << QString();
        QTest::newRow("lyrics/a man") << u"A man"_s << QString();
        QTest::newRow("lyrics/chord-like start") << u"Add some Bad Eggs"_s << QString();
        QTest::newRow("lyrics/lower case") << u"am c g"_s << QString();
        QTest::newRow("lyrics/words near roots") << u"Go Do Be"_s << QString();
        QTest::newRow("lyrics/hebrew") << u"שלום עולם"_s << QString();
        // Marks and repeat counts without any chord, or a remark alone, do not make a chord line.
        QTest::newRow("not chords/marks only") << u"| | x2"_s << QString();
        QTest::newRow("not chords/remark only") << u"(fade out slowly)"_s << QString();
        QTest::newRow("not chords/tab string") << u" A|---0---|"_s << QString();
        QTest::newRow("not chords/label") << u"Intro: Am"_s << QString();
        QTest::newRow("not chords/blank") << u"    "_s << QString();
        QTest::newRow("not chords/empty") << QString() << QString();
        // An unclosed parenthesis, or a bracket inside a remark, refuses the whole line, not just
        // the one token.
        QTest::newRow("not chords/unclosed parenthesis") << u"G (fade"_s << QString();
        QTest::newRow("not chords/remark with brackets") << u"G (see [1] below)"_s << QString();
    }

    void read()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);

        QCOMPARE(described(SheetChordLine::read(line)), expected);
    }

    // A combining mark shares its letter's column, so a chord after one
    // keeps the column a reader sees.
    void combiningMarksTakeNoColumn()
    {
        // In UTF-16 the G sits at index 7: "(", "x", the mark, " ", "y", ")", " ", then G.
        // Counting what a reader sees, the mark adds no column, so G lands at column 6.
        const QString line = u"(x\u0301 y) G"_s;
        const auto tokens = SheetChordLine::read(line);
        QVERIFY(tokens);
        QCOMPARE(tokens->last().column, 6);
    }

    void couldBeLyrics_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("couldBeLyrics");

        // "A" and "Am  As" read as chords, but each of their tokens could also be a word, so they
        // may be lyrics. A token that is no word (G, G7) or a bar rules lyrics out.
        QTest::newRow("article") << u"A"_s << true;
        QTest::newRow("words only") << u"Am  As"_s << true;
        QTest::newRow("with a chord no word") << u"Am G"_s << false;
        QTest::newRow("with a bar") << u"A |"_s << false;
        QTest::newRow("chord") << u"G7"_s << false;
    }

    void couldBeLyrics()
    {
        QFETCH(QString, line);
        QFETCH(bool, couldBeLyrics);

        // The verdict is only asked of lines that read as chords; a row whose line is refused
        // fails at this check.
        const auto tokens = SheetChordLine::read(line);
        QVERIFY(tokens);
        QCOMPARE(SheetChordLine::couldBeLyrics(*tokens), couldBeLyrics);
    }
};

// Appless main: none of these tests creates an application object.
QTEST_APPLESS_MAIN(TestSheetChordLine)
#include "tst_sheet_chord_line.moc"
