// Where the chord-sheet layout puts things: rows and their heights, titles,
// blocks flowing from the start edge of their line (the right one, or the
// left one in a left-to-right line) and wrapping, rows of blocks sharing
// their bottom edge, the chordless gap, the inset and the column's width.
// Expected sizes are written out from the drawing rules (0.8 × the lyric
// size for a blank line, and so on) and widths come from Qt's own font
// metrics, so the tests hold for any font that the bundled one is.

#include "ChordSheetLayout.h"
#include "shell/FrameLoader.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kFontSize = 20;
constexpr qreal kChordFontSize = 15;
constexpr qreal kInset = 16;
constexpr qreal kUnlimited = std::numeric_limits<qreal>::infinity();

// The measures of the rules, at the sizes above.
constexpr qreal kBlankGap = 0.8 * kFontSize;
constexpr qreal kLyricLine = 1.4 * kFontSize;
constexpr qreal kChordLine = 1.2 * kChordFontSize;
constexpr qreal kHeaderLine = 1.3 * 1.4 * kFontSize;

using Kind = ChordSheetLayout::RowKind;

ChordSheetLayout sheetOf(const QString &text, qreal width = kUnlimited, int steps = 0,
                         qreal chordFontSize = kChordFontSize)
{
    ChordSheetLayout::Options options;
    options.text = text;
    options.transposeSteps = steps;
    options.fontSize = kFontSize;
    options.chordFontSize = chordFontSize;
    options.width = width;
    return ChordSheetLayout::layout(options);
}

QFont lyricFont()
{
    QFont font(u"Rubik"_s);
    font.setPixelSize(qRound(kFontSize));
    return font;
}

QFont chordFont()
{
    QFont font(u"Rubik"_s);
    font.setPixelSize(qRound(kChordFontSize));
    font.setBold(true);
    return font;
}

qreal lyricWidth(const QString &text)
{
    return QFontMetricsF(lyricFont()).horizontalAdvance(text);
}

qreal chordWidth(const QString &text)
{
    return QFontMetricsF(chordFont()).horizontalAdvance(text);
}

QList<SheetRun> runsOf(const ChordSheetLayout &sheet, SheetRun::Kind kind)
{
    QList<SheetRun> runs;
    for (const SheetRun &run : sheet.runs()) {
        if (run.kind == kind)
            runs.append(run);
    }
    return runs;
}

QStringList textsOf(const QList<SheetRun> &runs)
{
    QStringList texts;
    for (const SheetRun &run : runs)
        texts.append(run.text);
    return texts;
}

const SheetRun *runWithText(const ChordSheetLayout &sheet, const QString &text)
{
    for (const SheetRun &run : sheet.runs()) {
        if (run.text == text)
            return &run;
    }
    return nullptr;
}

QString withoutIsolates(QString text)
{
    text.remove(QChar(0x2066));
    text.remove(QChar(0x2069));
    return text;
}

// Blocks of a line in rows, by the flow row they landed on.
QList<QList<QRectF>> blockRows(const ChordSheetLayout::Row &row)
{
    QList<QList<QRectF>> rows;
    for (qsizetype i = 0; i < row.blocks.size(); ++i) {
        const int r = row.blockRows.at(i);
        while (rows.size() <= r)
            rows.append(QList<QRectF>());
        rows[r].append(row.blocks.at(i));
    }
    return rows;
}

bool near(qreal a, qreal b)
{
    return std::abs(a - b) < 1e-6;
}

const QString kLongLine = u"[Am]שלום [G]עולם [F#m7/C#]אני [E]הולך [D]אל [C#m]הים [Bm]הגדול "
                          "[A]מאוד [E7]ועוד [D]קצת"_s;

const QString kLatinLine = u"[C]Walking down the [G]river road [Am]carrying a [F]heavy load "
                           "[C]all the [G]way back [F]home [C]again"_s;

} // namespace

class TestChordSheetLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The bundled Rubik, loaded as the application loads it.
        FrameLoader::prepareApplication(*qobject_cast<QGuiApplication *>(qApp));
        QCOMPARE(QFontInfo(lyricFont()).family(), u"Rubik"_s);
    }

    // Each line becomes one row of its kind, with its height and spacing;
    // rows stack with nothing else between them, inside the inset.
    void rowsStackByKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kinds"); // B blank, H header, L chord line

        QTest::newRow("empty text: one blank row") << QString() << u"B"_s;
        QTest::newRow("spaces and a tab") << u"  \t "_s << u"B"_s;
        QTest::newRow("a carriage return alone") << u"\r"_s << u"B"_s;
        QTest::newRow("three blank lines, three gaps") << u"\n\n"_s << u"BBB"_s;
        QTest::newRow("carriage return and line feed") << u"[Am]שלום\r\n\r\nעולם\r"_s << u"LBL"_s;
        QTest::newRow("header") << u"## פזמון"_s << u"H"_s;
        QTest::newRow("header without space") << u"##פזמון"_s << u"H"_s;
        QTest::newRow("header alone") << u"##"_s << u"H"_s;
        QTest::newRow("indented header is lyrics") << u" ## פזמון"_s << u"L"_s;
        QTest::newRow("single hash is lyrics") << u"#פזמון"_s << u"L"_s;
        QTest::newRow("chord line") << u"[Am]שלום [G]עולם"_s << u"L"_s;
        QTest::newRow("line without chords") << u"אני הולך"_s << u"L"_s;
        QTest::newRow("song") << u"## בית\n[C]שלום\n\n[G]עולם\n## פזמון\n[Am]לה"_s << u"HLBLHL"_s;
    }

    void rowsStackByKind()
    {
        QFETCH(QString, text);
        QFETCH(QString, kinds);

        const ChordSheetLayout sheet = sheetOf(text);
        const QList<ChordSheetLayout::Row> &rows = sheet.rows();
        QCOMPARE(rows.size(), kinds.size());

        qreal y = kInset;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ChordSheetLayout::Row &row = rows.at(i);
            Kind kind = Kind::Blank;
            qreal height = kBlankGap;
            qreal above = 0;
            qreal below = 0;
            if (kinds.at(i) == u'H') {
                kind = Kind::Header;
                height = kHeaderLine;
                above = 16;
                below = 8;
            } else if (kinds.at(i) == u'L') {
                kind = Kind::ChordLine;
                height = kChordLine + kLyricLine;
                below = 4;
            }
            QCOMPARE(row.kind, kind);
            QCOMPARE(row.spaceAbove, above);
            QCOMPARE(row.spaceBelow, below);
            y += above;
            QCOMPARE(row.rect.top(), y);
            QCOMPARE(row.rect.height(), height);
            y += height + below;
        }
        QCOMPARE(sheet.size().height(), y + kInset);
    }

    void emptyTextIsOneGapInsideTheInset()
    {
        const ChordSheetLayout sheet = sheetOf(QString());
        QCOMPARE(sheet.size(), QSizeF(2 * kInset, 2 * kInset + kBlankGap));
        QVERIFY(sheet.runs().isEmpty());
    }

    // A title loses its "##" and the white space after it, and nothing else;
    // its brackets stay literal, transposed like any chord.
    void headerTitles_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("title");

        QTest::newRow("space after ##") << u"## פזמון"_s << 0 << u"פזמון"_s;
        QTest::newRow("no space") << u"##פזמון"_s << 0 << u"פזמון"_s;
        QTest::newRow("spaces and tabs") << u"##  \t פזמון"_s << 0 << u"פזמון"_s;
        QTest::newRow("only the first ## goes") << u"## בית ## ב"_s << 0 << u"בית ## ב"_s;
        QTest::newRow("trailing space kept") << u"## פזמון "_s << 0 << u"פזמון "_s;
        QTest::newRow("bracket kept") << u"##[C]פזמון"_s << 0 << u"[C]פזמון"_s;
        QTest::newRow("bracket transposed") << u"##[C]פזמון"_s << 2 << u"[D]פזמון"_s;
    }

    void headerTitles()
    {
        QFETCH(QString, line);
        QFETCH(int, steps);
        QFETCH(QString, title);

        const ChordSheetLayout sheet = sheetOf(line, kUnlimited, steps);
        QCOMPARE(runsOf(sheet, SheetRun::Kind::Chord).size(), 0);
        const QList<SheetRun> headers = runsOf(sheet, SheetRun::Kind::Header);
        QCOMPARE(headers.size(), 1);
        const SheetRun &run = headers.constFirst();
        QCOMPARE(withoutIsolates(run.text), title);
        QVERIFY(run.bold);
        QCOMPARE(run.font.weight(), QFont::Bold);
        QCOMPARE(run.font.pixelSize(), qRound(1.4 * kFontSize));
        QCOMPARE(run.direction, Qt::RightToLeft);
        QCOMPARE(run.rect.right(), sheet.size().width() - kInset);
    }

    void headerAloneIsAnEmptyTitleRow()
    {
        const ChordSheetLayout sheet = sheetOf(u"##"_s);
        QVERIFY(sheet.runs().isEmpty());
        QCOMPARE(sheet.size().height(), kInset + 16 + kHeaderLine + 8 + kInset);
    }

    // Inside Hebrew, a bracketed chord is shaped as its own left-to-right
    // piece: otherwise the bidi algorithm shows "[F#m7/C#]" as "[#F#m7/C]".
    void headerChordsAreIsolated()
    {
        QCOMPARE(ChordSheetLayout::isolateChords(u"[F#m7/C#]פזמון [G]ב"_s),
                 u"\u2066[F#m7/C#]\u2069פזמון \u2066[G]\u2069ב"_s);
        QCOMPARE(ChordSheetLayout::isolateChords(u"פזמון [לא סגור"_s), u"פזמון [לא סגור"_s);
    }

    // "[Am]שלום [G]עולם": Am over "שלום " at the right edge, G over "עולם"
    // directly to its left; chords bold and left to right, lyrics right to
    // left, both against their block's right edge.
    void blocksFlowFromTheStartEdge()
    {
        const ChordSheetLayout sheet = sheetOf(u"[Am]שלום [G]עולם"_s);
        const ChordSheetLayout::Row &row = sheet.rows().constFirst();
        QCOMPARE(row.blocks.size(), 2);
        const QRectF first = row.blocks.at(0);
        const QRectF second = row.blocks.at(1);

        const qreal gap = chordWidth(u" "_s);
        const qreal firstWidth = std::max(chordWidth(u"Am"_s) + gap, lyricWidth(u"שלום "_s));
        const qreal secondWidth = std::max(chordWidth(u"G"_s) + gap, lyricWidth(u"עולם"_s));
        QCOMPARE(sheet.size().width(), kInset + firstWidth + secondWidth + kInset);
        QCOMPARE(first, QRectF(kInset + secondWidth, kInset, firstWidth, kChordLine + kLyricLine));
        QCOMPARE(second.right(), first.left());
        QCOMPARE(second.left(), kInset);
        QCOMPARE(second.top(), first.top());

        const SheetRun *am = runWithText(sheet, u"Am"_s);
        const SheetRun *shalom = runWithText(sheet, u"שלום "_s);
        const SheetRun *g = runWithText(sheet, u"G"_s);
        const SheetRun *olam = runWithText(sheet, u"עולם"_s);
        QVERIFY(am && shalom && g && olam);
        QCOMPARE(am->rect.right(), first.right());
        QCOMPARE(shalom->rect.right(), first.right());
        QCOMPARE(g->rect.right(), second.right());
        QCOMPARE(olam->rect.right(), second.right());
        QCOMPARE(am->rect.top(), first.top());
        QCOMPARE(am->rect.height(), kChordLine);
        QCOMPARE(shalom->rect.top(), am->rect.bottom());
        QCOMPARE(shalom->rect.height(), kLyricLine);
        QCOMPARE(shalom->rect.width(), lyricWidth(u"שלום "_s));
        QCOMPARE(shalom->baseline, olam->baseline);

        QCOMPARE(am->kind, SheetRun::Kind::Chord);
        QCOMPARE(am->direction, Qt::LeftToRight);
        QVERIFY(am->bold);
        QCOMPARE(am->font.pixelSize(), qRound(kChordFontSize));
        QCOMPARE(shalom->kind, SheetRun::Kind::Lyric);
        QCOMPARE(shalom->direction, Qt::RightToLeft);
        QVERIFY(!shalom->bold);
        QCOMPARE(shalom->font.pixelSize(), qRound(kFontSize));
    }

    // Rows fill from the right; a block that does not fit in what is left
    // of the width starts the next row at the right edge, directly below.
    void blocksWrapAtTheStartEdge_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("wraps");

        QTest::newRow("unlimited") << kUnlimited << false;
        QTest::newRow("1000") << 1000.0 << false;
        QTest::newRow("400") << 400.0 << true;
        QTest::newRow("260") << 260.0 << true;
        QTest::newRow("150") << 150.0 << true;
        QTest::newRow("narrower than a block") << 60.0 << true;
    }

    void blocksWrapAtTheStartEdge()
    {
        QFETCH(qreal, width);
        QFETCH(bool, wraps);

        const ChordSheetLayout sheet = sheetOf(kLongLine, width);
        const qreal available = width - 2 * kInset;
        const qreal columnRight = sheet.size().width() - kInset;
        QVERIFY(sheet.size().width() <= width);
        const ChordSheetLayout::Row &line = sheet.rows().constFirst();
        QCOMPARE(line.blocks.size(), 10);
        const QList<QList<QRectF>> rows = blockRows(line);
        QCOMPARE(rows.size() > 1, wraps);

        qreal rowTop = line.rect.top();
        qreal previousUsed = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QList<QRectF> &blocks = rows.at(r);
            qreal rowHeight = 0;
            for (const QRectF &block : blocks)
                rowHeight = std::max(rowHeight, block.height());
            qreal right = columnRight;
            for (qsizetype b = 0; b < blocks.size(); ++b) {
                const QRectF &block = blocks.at(b);
                QCOMPARE(block.right(), right); // no gap, right to left
                QCOMPARE(block.bottom(), rowTop + rowHeight);
                QVERIFY2(block.left() >= kInset - 1e-6, "block crosses the column's left edge");
                right = block.left();
            }
            const qreal used = columnRight - right;
            // The row's first block did not fit after the previous row.
            if (r > 0)
                QVERIFY(previousUsed + blocks.constFirst().width() > available);
            previousUsed = used;
            rowTop += rowHeight;
        }
        QCOMPARE(line.rect.bottom(), rowTop);
        QCOMPARE(sheet.size().height(), rowTop + 4 + kInset);
    }

    // A line reads in the direction of its lyrics' first strong letter. In
    // a left-to-right line the first block is at the column's left edge,
    // each next one directly to its right, and the chord and lyric keep to
    // the block's left edge; the lyric is shaped left to right, so "loud, "
    // keeps its comma after the word. Chords and neutral characters before
    // the first letter do not decide.
    void linesReadInTheirLyricsDirection_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("lyrics"); // storage order
        QTest::addColumn<bool>("leftToRight");

        QTest::newRow("English") << u"[C]Walking down the [G]river road"_s
                                 << QStringList{u"Walking down the "_s, u"river road"_s} << true;
        QTest::newRow("punctuation between blocks")
            << u"[C]Sing it [G]loud, [F]sing it [C]low"_s
            << QStringList{u"Sing it "_s, u"loud, "_s, u"sing it "_s, u"low"_s} << true;
        QTest::newRow("digits and spaces before the first letter")
            << u"[C]12 [G](river) road"_s << QStringList{u"12 "_s, u"(river) road"_s} << true;
        QTest::newRow("English first, Hebrew later")
            << u"[C]hello [G]שלום"_s << QStringList{u"hello "_s, u"שלום"_s} << true;
        QTest::newRow("Hebrew first, English later")
            << u"[C]שלום [G]hello"_s << QStringList{u"שלום "_s, u"hello"_s} << false;
        QTest::newRow("Arabic") << u"[C]سلام [G]عليكم"_s << QStringList{u"سلام "_s, u"عليكم"_s}
                                << false;
        QTest::newRow("chords alone keep the page's flow")
            << u"[Am][C][F#m7/C#][G]"_s << QStringList{u""_s, u""_s, u""_s, u""_s} << false;
        QTest::newRow("chords over digits keep the page's flow")
            << u"[Am]1 2 [G]3 4"_s << QStringList{u"1 2 "_s, u"3 4"_s} << false;
    }

    void linesReadInTheirLyricsDirection()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, lyrics);
        QFETCH(bool, leftToRight);

        // A wide Hebrew title makes the column wider than the line, so the
        // line's own edge shows.
        const ChordSheetLayout sheet = sheetOf(u"## כותרת ארוכה מאוד מאוד של השיר הזה\n"_s + line);
        const ChordSheetLayout::Row &row = sheet.rows().at(1);
        const qreal columnRight = sheet.size().width() - kInset;
        QVERIFY(row.rect.width() < columnRight - kInset);
        QCOMPARE(leftToRight ? row.rect.left() : row.rect.right(),
                 leftToRight ? kInset : columnRight);

        QCOMPARE(row.blocks.size(), lyrics.size());
        qreal start = leftToRight ? row.rect.left() : row.rect.right();
        for (const QRectF &block : row.blocks) {
            QCOMPARE(leftToRight ? block.left() : block.right(), start);
            start = leftToRight ? block.right() : block.left();
        }
        QCOMPARE(start, leftToRight ? row.rect.right() : row.rect.left());

        // Runs come block by block: the chord, then the lyric when there is one.
        const QList<SheetRun> chords = runsOf(sheet, SheetRun::Kind::Chord);
        QList<SheetRun> lyricRuns = runsOf(sheet, SheetRun::Kind::Lyric);
        QCOMPARE(chords.size(), row.blocks.size());
        QStringList nonEmpty = lyrics;
        nonEmpty.removeAll(QString());
        QCOMPARE(textsOf(lyricRuns), nonEmpty);
        qsizetype lyric = 0;
        for (qsizetype i = 0; i < row.blocks.size(); ++i) {
            const QRectF &block = row.blocks.at(i);
            const SheetRun &chord = chords.at(i);
            QCOMPARE(chord.direction, Qt::LeftToRight);
            QCOMPARE(leftToRight ? chord.rect.left() : chord.rect.right(),
                     leftToRight ? block.left() : block.right());
            if (lyrics.at(i).isEmpty())
                continue;
            const SheetRun &run = lyricRuns.at(lyric++);
            QCOMPARE(run.direction, leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
            QCOMPARE(leftToRight ? run.rect.left() : run.rect.right(),
                     leftToRight ? block.left() : block.right());
            QCOMPARE(run.rect.width(), lyricWidth(run.text));
        }
    }

    // A line of chords alone has no letter to take a direction from: it
    // follows the sheet's first lyric, so an English song's chord-only
    // line reads from the left (first chord leftmost) and a Hebrew song's
    // from the right. The cache keeps the two apart.
    void chordOnlyLinesFollowTheSheet_data()
    {
        QTest::addColumn<QString>("song");
        QTest::addColumn<bool>("leftToRight");

        QTest::newRow("English song") << u"[G] [D] [C]\n[G]Walking down the road"_s << true;
        QTest::newRow("English after a Hebrew title")
            << u"## פתיחה\n[G] [D] [C]\n\n[G]Walking down the road"_s << true;
        QTest::newRow("Hebrew song") << u"[G] [D] [C]\n[G]הולכים בדרך"_s << false;
        QTest::newRow("no lyric letters at all") << u"[G] [D] [C]\n[Am]1 2 3"_s << false;
    }

    void chordOnlyLinesFollowTheSheet()
    {
        QFETCH(QString, song);
        QFETCH(bool, leftToRight);

        // The same chord line, laid out through one cache after a sheet of
        // the other direction, must not come back from it.
        ChordLineCache cache;
        ChordSheetLayout::Options options;
        options.width = 900;
        options.text = leftToRight ? u"[G] [D] [C]\n[G]הולכים"_s : u"[G] [D] [C]\n[G]Walking"_s;
        ChordSheetLayout::layout(options, &cache);
        options.text = song;
        const ChordSheetLayout cached = ChordSheetLayout::layout(options, &cache);
        const ChordSheetLayout fresh = ChordSheetLayout::layout(options);

        for (const ChordSheetLayout *sheet : {&cached, &fresh}) {
            const QList<SheetRun> chords = runsOf(*sheet, SheetRun::Kind::Chord);
            QVERIFY(chords.size() > 3);
            // The first three chord runs are the chord-only line's, in
            // storage order: G, D, C.
            QCOMPARE(chords.at(0).text, u"G"_s);
            QCOMPARE(chords.at(2).text, u"C"_s);
            if (leftToRight)
                QVERIFY(chords.at(0).rect.left() < chords.at(2).rect.left());
            else
                QVERIFY(chords.at(0).rect.left() > chords.at(2).rect.left());
        }
    }

    // A left-to-right line wraps as a Hebrew one does, mirrored: each row
    // fills from the left edge, and a block that does not fit opens the
    // next row at the left edge, directly below.
    void latinBlocksWrapAtTheLeftEdge_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("wraps");

        QTest::newRow("unlimited") << kUnlimited << false;
        QTest::newRow("400") << 400.0 << true;
        QTest::newRow("200") << 200.0 << true;
        QTest::newRow("narrower than a block") << 80.0 << true;
    }

    void latinBlocksWrapAtTheLeftEdge()
    {
        QFETCH(qreal, width);
        QFETCH(bool, wraps);

        const ChordSheetLayout sheet = sheetOf(kLatinLine, width);
        const qreal available = width - 2 * kInset;
        QVERIFY(sheet.size().width() <= width);
        const ChordSheetLayout::Row &line = sheet.rows().constFirst();
        QCOMPARE(line.rect.left(), kInset);
        QCOMPARE(line.blocks.size(), 8);
        const QList<QList<QRectF>> rows = blockRows(line);
        QCOMPARE(rows.size() > 1, wraps);

        qreal rowTop = line.rect.top();
        qreal previousUsed = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QList<QRectF> &blocks = rows.at(r);
            qreal rowHeight = 0;
            for (const QRectF &block : blocks)
                rowHeight = std::max(rowHeight, block.height());
            qreal left = kInset;
            for (const QRectF &block : blocks) {
                QCOMPARE(block.left(), left);
                QCOMPARE(block.bottom(), rowTop + rowHeight);
                QVERIFY2(block.right() <= sheet.size().width() - kInset + 1e-6,
                         "block crosses the column's right edge");
                left = block.right();
            }
            if (r > 0)
                QVERIFY(previousUsed + blocks.constFirst().width() > available);
            previousUsed = left - kInset;
            rowTop += rowHeight;
        }
        QCOMPARE(line.rect.bottom(), rowTop);
    }

    // In a song of both languages every line and title keeps to the edge
    // its own text starts from; the column is as wide as the widest row.
    void mixedSongAlignsEachRowToItsOwnEdge()
    {
        const QString song = u"## Verse\n"
                             "[C]Walking down the [G]river road\n"
                             "\n"
                             "## פזמון [Am]\n"
                             "[Am]שלום [G]עולם [F]ועוד [C]קצת\n"
                             "## [C] Chorus\n"
                             "## 1 2 3"_s;
        const ChordSheetLayout sheet = sheetOf(song);
        const qreal columnRight = sheet.size().width() - kInset;
        qreal widest = 0;
        for (const ChordSheetLayout::Row &row : sheet.rows())
            widest = std::max(widest, row.rect.width());
        QCOMPARE(columnRight - kInset, widest);

        // 'L' at the left edge, 'R' at the right one.
        const QString edges = u"LLRRRLR"_s;
        QCOMPARE(sheet.rows().size(), edges.size());
        for (qsizetype i = 0; i < edges.size(); ++i) {
            const ChordSheetLayout::Row &row = sheet.rows().at(i);
            if (row.kind == Kind::Blank)
                continue;
            if (edges.at(i) == u'L')
                QCOMPARE(row.rect.left(), kInset);
            else
                QCOMPARE(row.rect.right(), columnRight);
        }

        const QList<SheetRun> titles = runsOf(sheet, SheetRun::Kind::Header);
        QCOMPARE(titles.size(), 4);
        const QList<Qt::LayoutDirection> directions{Qt::LeftToRight, Qt::RightToLeft,
                                                    Qt::LeftToRight, Qt::RightToLeft};
        for (qsizetype i = 0; i < titles.size(); ++i) {
            const SheetRun &title = titles.at(i);
            QCOMPARE(title.direction, directions.at(i));
            if (title.direction == Qt::LeftToRight)
                QCOMPARE(title.rect.left(), kInset);
            else
                QCOMPARE(title.rect.right(), columnRight);
        }
    }

    // Tab strings in a Hebrew song: each one run in a fixed-width font, left
    // to right from the column's left edge, the strings stacked with no
    // chord row between them, and the lyric after them back at the right.
    void tabLinesAreDrawnAsWritten()
    {
        const ChordSheetLayout sheet =
            sheetOf(u"[Am]שלום עולם\ne|---0---2---|\r\nB|---1---3---|\nשלום"_s);
        QList<Kind> kinds;
        for (const ChordSheetLayout::Row &row : sheet.rows())
            kinds.append(row.kind);
        QCOMPARE(kinds, (QList<Kind>{Kind::ChordLine, Kind::Preformatted, Kind::Preformatted,
                                     Kind::ChordLine}));
        const QList<SheetRun> tabs = runsOf(sheet, SheetRun::Kind::Preformatted);
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs[0].text, u"e|---0---2---|"_s);
        for (const SheetRun &tab : tabs) {
            QCOMPARE(tab.direction, Qt::LeftToRight);
            QCOMPARE(tab.rect.left(), kInset);
            QVERIFY2(QFontInfo(tab.font).fixedPitch(), qPrintable(QFontInfo(tab.font).family()));
        }
        QCOMPARE(tabs[1].rect.top() - tabs[0].rect.top(), 1.2 * kFontSize);
        QCOMPARE(sheet.rows().at(3).rect.right(), sheet.size().width() - kInset);
        // Only the lyric's chord: none over the strings.
        QCOMPARE(runsOf(sheet, SheetRun::Kind::Chord).size(), 1);
    }

    // A lyric wider than the whole width wraps inside its block. A narrow
    // block after it that fits beside it shares the row, bottom-aligned:
    // its lyric sits on the base line of the wrapped lyric's last line.
    void rowsShareTheirBottomEdge()
    {
        const QString line = u"אני הולך אל הים הגדול עם כל החברים שלי[G]לה"_s;
        ChordSheetLayout sheet;
        bool found = false;
        for (qreal width = 160; width < 420 && !found; width += 1) {
            sheet = sheetOf(line, width);
            const ChordSheetLayout::Row &row = sheet.rows().constFirst();
            found = row.blocks.size() == 2 && row.blockRows == QList<int>{0, 0}
                 && row.blocks.at(0).height() > row.blocks.at(1).height();
        }
        QVERIFY2(found, "no width puts a wrapped lyric and a short block on one row");

        const ChordSheetLayout::Row &row = sheet.rows().constFirst();
        const QRectF wrapped = row.blocks.at(0);
        const QRectF shortBlock = row.blocks.at(1);
        QCOMPARE(shortBlock.bottom(), wrapped.bottom());
        QCOMPARE(shortBlock.right(), wrapped.left());
        QCOMPARE(wrapped.top(), row.rect.top());

        const QList<SheetRun> lyrics = runsOf(sheet, SheetRun::Kind::Lyric);
        QVERIFY(lyrics.size() >= 3);
        const SheetRun &la = lyrics.constLast();
        QCOMPARE(la.text, u"לה"_s);
        QCOMPARE(la.baseline, lyrics.at(lyrics.size() - 2).baseline);
        // Every wrapped line keeps to the block's right edge, one under the
        // other, under the empty chord line.
        for (qsizetype i = 0; i + 1 < lyrics.size(); ++i) {
            QCOMPARE(lyrics.at(i).rect.right(), wrapped.right());
            QCOMPARE(lyrics.at(i).rect.top(), wrapped.top() + kChordLine + i * kLyricLine);
            QVERIFY(lyrics.at(i).rect.width() <= wrapped.width() + 1e-6);
        }
    }

    void longLyricWrapsAtWordsInsideItsBlock()
    {
        const QString words = u"אני הולך אל הים הגדול עם כל החברים שלי ועוד"_s;
        const qreal width = 220;
        const ChordSheetLayout sheet = sheetOf(words, width);
        const QList<SheetRun> lyrics = runsOf(sheet, SheetRun::Kind::Lyric);
        QVERIFY(lyrics.size() > 1);
        QCOMPARE(textsOf(lyrics).join(u' '), words);
        for (const SheetRun &run : lyrics) {
            QVERIFY(run.rect.width() <= width - 2 * kInset);
            QCOMPARE(run.rect.width(), lyricWidth(run.text));
        }
        const ChordSheetLayout::Row &row = sheet.rows().constFirst();
        QCOMPARE(row.rect.height(), kChordLine + lyrics.size() * kLyricLine);
    }

    // A block without chord keeps an empty chord line above its lyric, as
    // tall as a chord's line, so lyrics with and without chords stay level.
    void chordlessLyricStaysLevel_data()
    {
        QTest::addColumn<qreal>("chordFontSize");
        QTest::newRow("small chords") << 10.0;
        QTest::newRow("chords as large as lyrics") << 20.0;
        QTest::newRow("large chords") << 32.0;
    }

    void chordlessLyricStaysLevel()
    {
        QFETCH(qreal, chordFontSize);

        const ChordSheetLayout plain = sheetOf(u"אני הולך"_s, kUnlimited, 0, chordFontSize);
        QCOMPARE(runsOf(plain, SheetRun::Kind::Chord).size(), 0);
        const SheetRun *lyric = runWithText(plain, u"אני הולך"_s);
        QVERIFY(lyric);
        QCOMPARE(lyric->rect.top(), kInset + 1.2 * chordFontSize);
        QCOMPARE(plain.rows().constFirst().rect.height(), 1.2 * chordFontSize + kLyricLine);

        const ChordSheetLayout mixed = sheetOf(u"אני [D]הולך"_s, kUnlimited, 0, chordFontSize);
        const SheetRun *before = runWithText(mixed, u"אני "_s);
        const SheetRun *under = runWithText(mixed, u"הולך"_s);
        QVERIFY(before && under);
        QCOMPARE(before->rect.top(), under->rect.top());
        QCOMPARE(before->baseline, under->baseline);
    }

    // An empty lyric under a chord still takes its line.
    void chordAtTheLineEndKeepsALyricLine()
    {
        const ChordSheetLayout sheet = sheetOf(u"סוף [G]"_s);
        const ChordSheetLayout::Row &row = sheet.rows().constFirst();
        QCOMPARE(row.blocks.size(), 2);
        QCOMPARE(row.blocks.at(1).height(), kChordLine + kLyricLine);
        QCOMPARE(row.blocks.at(1).width(), chordWidth(u"G"_s) + chordWidth(u" "_s));
    }

    // Chords over syllables shorter than their names stay a chord-font
    // space apart instead of running together ("G7Dm7Am").
    void chordsNeverTouch_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qreal>("width");

        const QString syllables = u"[Am]ב[Am/G]בו[F]קר [C]ה[G]רא[Am]שון [Dm7]של [G7]הש[C]נה"_s;
        QTest::newRow("a chord on every syllable") << syllables << kUnlimited;
        QTest::newRow("a chord on every syllable, wrapped") << syllables << 200.0;
        QTest::newRow("chords over spaces") << u"[Am]   [F]   [C]   [G]"_s << kUnlimited;
        QTest::newRow("chords with nothing under them") << u"[Am][C][F#m7/C#][G]"_s << kUnlimited;
    }

    void chordsNeverTouch()
    {
        QFETCH(QString, line);
        QFETCH(qreal, width);

        const ChordSheetLayout sheet = sheetOf(line, width);
        const QList<SheetRun> chords = runsOf(sheet, SheetRun::Kind::Chord);
        QVERIFY(chords.size() >= 4);
        const qreal gap = chordWidth(u" "_s);
        for (qsizetype i = 0; i + 1 < chords.size(); ++i) {
            const SheetRun &first = chords.at(i);
            const SheetRun &next = chords.at(i + 1);
            if (next.rect.top() != first.rect.top())
                continue; // the next row starts again at the right edge
            QVERIFY2(next.rect.right() <= first.rect.left() - gap + 1e-6,
                     qPrintable(first.text + u" touches "_s + next.text));
        }
    }

    // The column is as wide as its widest row, never wider than the width
    // given; the sheet adds 16 on every side; every row keeps to the right.
    void columnTakesItsWidestRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");

        const QString song = u"## כותרת ארוכה מאוד של השיר\n[Am]שלום [G]עולם\n\n[C]לה"_s;
        QTest::newRow("unlimited") << song << kUnlimited;
        QTest::newRow("wider than the song") << song << 2000.0;
        QTest::newRow("narrower than the title") << song << 200.0;
        QTest::newRow("long line, narrow") << kLongLine << 300.0;
        QTest::newRow("only short rows") << u"[C]א\n[G]ב"_s << 900.0;
    }

    void columnTakesItsWidestRow()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);

        const ChordSheetLayout sheet = sheetOf(text, width);
        const ChordSheetLayout unlimited = sheetOf(text);
        qreal widest = 0;
        for (const ChordSheetLayout::Row &row : sheet.rows())
            widest = std::max(widest, row.rect.width());
        QCOMPARE(sheet.size().width(), widest + 2 * kInset);
        QVERIFY(sheet.size().width() <= width + 1e-6);
        QCOMPARE(sheet.naturalWidth(), unlimited.size().width());
        if (unlimited.size().width() <= width)
            QCOMPARE(sheet.size(), unlimited.size());

        const qreal right = sheet.size().width() - kInset;
        for (const ChordSheetLayout::Row &row : sheet.rows())
            QCOMPARE(row.rect.right(), right);
        for (const SheetRun &run : sheet.runs()) {
            QVERIFY2(run.rect.left() >= kInset - 1e-6 && run.rect.right() <= right + 1e-6,
                     qPrintable(run.text));
            QVERIFY(run.rect.top() >= kInset);
            QVERIFY(run.rect.bottom() <= sheet.size().height() - kInset + 1e-6);
        }
    }

    void transposesForDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("chords");

        QTest::newRow("flat as written at 0") << u"[Bb]"_s << 0 << QStringList{u"Bb"_s};
        QTest::newRow("flat up one") << u"[Bb]"_s << 1 << QStringList{u"B"_s};
        QTest::newRow("down two") << u"[Am]שלום [G]עולם"_s << -2 << QStringList{u"Gm"_s, u"F"_s};
        QTest::newRow("slash chord reads as written")
            << u"[F#m7/C#]שלום"_s << 0 << QStringList{u"F#m7/C#"_s};
        QTest::newRow("across lines") << u"[C]א\n[D]ב"_s << 1 << QStringList{u"C#"_s, u"D#"_s};
    }

    void transposesForDisplay()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(QStringList, chords);

        QCOMPARE(textsOf(runsOf(sheetOf(text, kUnlimited, steps), SheetRun::Kind::Chord)), chords);
    }

    // The chords spelled as the sheet's key lands, and the lyrics alone:
    // no chord run, and the chord-only line leaves no row behind.
    void spellingAndLyricsOnly()
    {
        ChordSheetLayout::Options options;
        options.text = u"[C] [F] [G7]\n[Am]שלום [F]עולם"_s;
        options.fontSize = kFontSize;
        options.chordFontSize = kChordFontSize;
        options.transposeSteps = 3;
        options.spelling = ChordSpelling::Choice::ByKey;
        options.key = u"C"_s;
        QCOMPARE(textsOf(runsOf(ChordSheetLayout::layout(options), SheetRun::Kind::Chord)),
                 (QStringList{u"Eb"_s, u"Ab"_s, u"Bb7"_s, u"Cm"_s, u"Ab"_s}));

        options.lyricsOnly = true;
        const ChordSheetLayout lyrics = ChordSheetLayout::layout(options);
        QVERIFY(runsOf(lyrics, SheetRun::Kind::Chord).isEmpty());
        QCOMPARE(lyrics.rows().size(), 1);
        // No room kept for chords over the line.
        QCOMPARE(lyrics.rows().constFirst().rect.height(), kLyricLine);

        // A cache filled with chords over the lines gives none of them back.
        ChordLineCache cache;
        options.lyricsOnly = false;
        options.text = u"שלום עולם"_s;
        ChordSheetLayout::layout(options, &cache);
        options.lyricsOnly = true;
        QCOMPARE(ChordSheetLayout::layout(options, &cache).size(), lyrics.size());
    }

    // A carriage return (a file with CR LF line ends) stays in the last
    // block's text, and takes no room there.
    void carriageReturnStaysInTheLastBlock()
    {
        const ChordSheetLayout sheet = sheetOf(u"[Am]שלום\r"_s);
        const SheetRun *lyric = runWithText(sheet, u"שלום\r"_s);
        QVERIFY(lyric);
        QCOMPARE(lyric->rect.width(), lyricWidth(u"שלום"_s));
    }

    void textScaleScalesTextAndItsGaps()
    {
        ChordSheetLayout::Options options;
        options.text = u"\n[Am]שלום"_s;
        options.fontSize = kFontSize;
        options.chordFontSize = kChordFontSize;
        options.textScale = 1.5;
        const ChordSheetLayout sheet = ChordSheetLayout::layout(options);

        const ChordSheetLayout::Row &gap = sheet.rows().at(0);
        const ChordSheetLayout::Row &line = sheet.rows().at(1);
        QCOMPARE(gap.rect.top(), kInset);
        QCOMPARE(gap.rect.height(), 1.5 * kBlankGap);
        QCOMPARE(line.rect.height(), 1.5 * (kChordLine + kLyricLine));
        QCOMPARE(runWithText(sheet, u"Am"_s)->font.pixelSize(), qRound(1.5 * kChordFontSize));
        QCOMPARE(runWithText(sheet, u"שלום"_s)->font.pixelSize(), qRound(1.5 * kFontSize));
        QCOMPARE(sheet.size().height(),
                 kInset + 1.5 * kBlankGap + 1.5 * (kChordLine + kLyricLine) + 4 + kInset);
    }

    void fontFamilyDefaultsToTheInterfaceFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("drawnIn");
        QTest::newRow("none given") << QString() << u"Rubik"_s;
        QTest::newRow("DejaVu Sans") << u"DejaVu Sans"_s << u"DejaVu Sans"_s;
    }

    void fontFamilyDefaultsToTheInterfaceFont()
    {
        QFETCH(QString, family);
        QFETCH(QString, drawnIn);

        ChordSheetLayout::Options options;
        options.text = u"## א\n[Am]ב"_s;
        options.fontFamily = family;
        const ChordSheetLayout sheet = ChordSheetLayout::layout(options);
        QCOMPARE(sheet.runs().size(), 3);
        for (const SheetRun &run : sheet.runs())
            QCOMPARE(QFontInfo(run.font).family(), drawnIn);
    }

    // The editor's preview lays the sheet out again after every keystroke
    // through a cache: the result must be the uncached one, only the
    // edited line laid out anew, and other measures must not reuse lines.
    void aCachedLayoutEqualsAFreshOne()
    {
        ChordSheetLayout::Options options;
        options.text = u"##פזמון\n"_s + kLongLine + u"\n\n[C]שורה [G]שנייה\n"_s + kLongLine;
        options.width = 420;
        ChordLineCache cache;
        ChordSheetLayout::layout(options, &cache);
        QCOMPARE(cache.misses(), 2); // the long line twice is laid out once

        options.text.replace(u"שנייה"_s, u"שנייה!"_s);
        const ChordSheetLayout cached = ChordSheetLayout::layout(options, &cache);
        QCOMPARE(cache.misses(), 1);
        const ChordSheetLayout fresh = ChordSheetLayout::layout(options);
        QCOMPARE(cached.size(), fresh.size());
        QCOMPARE(cached.runs().size(), fresh.runs().size());
        for (qsizetype i = 0; i < fresh.runs().size(); ++i) {
            QCOMPARE(cached.runs().at(i).text, fresh.runs().at(i).text);
            QCOMPARE(cached.runs().at(i).rect, fresh.runs().at(i).rect);
            QCOMPARE(cached.runs().at(i).baseline, fresh.runs().at(i).baseline);
        }

        options.width = 300;
        ChordSheetLayout::layout(options, &cache);
        QCOMPARE(cache.misses(), 2);
    }

    void baselineSitsInsideItsLine()
    {
        const ChordSheetLayout sheet = sheetOf(u"## כותרת\n[Am]שלום"_s);
        for (const SheetRun &run : sheet.runs()) {
            const QFontMetricsF metrics(run.font);
            QVERIFY2(run.baseline - metrics.ascent() >= run.rect.top() - 1e-6,
                     qPrintable(run.text));
            QVERIFY2(near(run.baseline - metrics.ascent() - run.rect.top(),
                          run.rect.bottom() - run.baseline - metrics.descent()),
                     qPrintable(run.text));
        }
    }
};

QTEST_MAIN(TestChordSheetLayout)
#include "tst_chord_sheet_layout.moc"
