// What the painter puts on the page: every text's ink inside the box the
// layout gave it (a right-to-left paint flips alignment flags, which would
// move texts without the layout noticing), and chord names in left-to-right
// order even on a right-to-left page.

#include "ChordSheetLayout.h"
#include "ChordSheetPainter.h"
#include "shell/FrameLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kSong = u"## פזמון [Am]\n"
                      "[Am]שלום [G]עולם [F#m7/C#]אני הולך [E]אל הים Hello [D]world\n"
                      "\n"
                      "אני הולך לבד\n"
                      "[C]לה [G]לה [Am][F]לה"_s;

ChordSheetLayout sheetOf(const QString &text, qreal width)
{
    ChordSheetLayout::Options options;
    options.text = text;
    options.fontSize = 22;
    options.chordFontSize = 18;
    options.width = width;
    return ChordSheetLayout::layout(options);
}

QImage paintSheet(const ChordSheetLayout &sheet, const QColor &text, const QColor &chord)
{
    const QSize size(static_cast<int>(std::ceil(sheet.size().width())),
                     static_cast<int>(std::ceil(sheet.size().height())));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The page direction of the application: runs must not depend on it.
    painter.setLayoutDirection(Qt::RightToLeft);
    ChordSheetPainter::paint(painter, sheet, text, chord);
    return image;
}

bool inked(QRgb pixel)
{
    return qGray(pixel) < 200;
}

// The ink's bounding box within `area` of the image.
QRect inkIn(const QImage &image, const QRect &area)
{
    QRect box;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (inked(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestChordSheetPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FrameLoader::prepareApplication(*qobject_cast<QGuiApplication *>(qApp)); }

    // Chords painted alone, then lyrics and titles alone: every inked pixel
    // lies in a box of what was painted (a pixel and a half of slack for
    // antialiasing), and every box holds ink.
    void inkStaysInsideItsRuns_data()
    {
        QTest::addColumn<bool>("chords");
        QTest::addColumn<qreal>("width");
        QTest::newRow("chords, wide") << true << 2000.0;
        QTest::newRow("chords, wrapped") << true << 260.0;
        QTest::newRow("lyrics and titles, wide") << false << 2000.0;
        QTest::newRow("lyrics and titles, wrapped") << false << 260.0;
    }

    void inkStaysInsideItsRuns()
    {
        QFETCH(bool, chords);
        QFETCH(qreal, width);

        const ChordSheetLayout sheet = sheetOf(kSong, width);
        const QImage image = paintSheet(sheet, chords ? Qt::transparent : Qt::black,
                                        chords ? Qt::black : Qt::transparent);

        QList<QRectF> boxes;
        for (const SheetRun &run : sheet.runs()) {
            if ((run.kind == SheetRun::Kind::Chord) == chords)
                boxes.append(run.rect);
        }
        QVERIFY(boxes.size() > 3);

        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!inked(image.pixel(x, y)))
                    continue;
                const QPointF pixel(x + 0.5, y + 0.5);
                const bool inside =
                    std::any_of(boxes.cbegin(), boxes.cend(), [&](const QRectF &box) {
                        return box.adjusted(-1.5, -1.5, 1.5, 1.5).contains(pixel);
                    });
                QVERIFY2(inside, qPrintable(u"ink outside every box at %1,%2"_s.arg(x).arg(y)));
            }
        }
        for (const QRectF &box : std::as_const(boxes))
            QVERIFY(!inkIn(image, box.toAlignedRect()).isEmpty());
    }

    // A right-to-left text's trailing space is its left end: the glyphs
    // touch the block's right edge, the gap to the next block is on the left.
    void lyricGlyphsKeepToTheRightOfTheirBox()
    {
        const ChordSheetLayout sheet = sheetOf(u"[Am]שלום [G]עולם"_s, 2000);
        const QImage image = paintSheet(sheet, Qt::black, Qt::transparent);
        const SheetRun *shalom = nullptr;
        for (const SheetRun &run : sheet.runs()) {
            if (run.text == u"שלום ")
                shalom = &run;
        }
        QVERIFY(shalom);
        const QRect ink = inkIn(image, shalom->rect.toAlignedRect());
        const qreal space = QFontMetricsF(shalom->font).horizontalAdvance(u' ');
        QVERIFY2(ink.right() > shalom->rect.right() - space / 2, "glyphs leave the right edge");
        QVERIFY2(ink.left() >= shalom->rect.left() + space / 2, "space not on the left");
    }

    // In an English line, "loud, " is drawn as shaped left to right: the
    // comma after the word, the trailing space (the gap to the next block)
    // on the right, the glyphs against the block's left edge.
    void latinLyricsReadLeftToRight()
    {
        const ChordSheetLayout sheet = sheetOf(u"[C]Sing it [G]loud, [F]sing it"_s, 2000);
        const SheetRun *loud = nullptr;
        for (const SheetRun &run : sheet.runs()) {
            if (run.text == u"loud, ")
                loud = &run;
        }
        QVERIFY(loud);
        QCOMPARE(loud->direction, Qt::LeftToRight);
        const QImage image = paintSheet(sheet, Qt::black, Qt::transparent);
        const QRect ink = inkIn(image, loud->rect.toAlignedRect());
        const qreal space = QFontMetricsF(loud->font).horizontalAdvance(u' ');
        QVERIFY2(ink.left() < loud->rect.left() + space / 2, "glyphs leave the left edge");
        QVERIFY2(ink.right() <= loud->rect.right() - space / 2, "space not on the right");

        // The comma is the rightmost ink: a column just right of the "d"
        // holds nothing but the comma's short mark near the base line.
        const QFontMetricsF metrics(loud->font);
        const qreal wordEnd = loud->rect.left() + metrics.horizontalAdvance(u"loud"_s);
        const QRect comma = inkIn(image, QRect(QPoint(static_cast<int>(std::ceil(wordEnd)) + 1, 0),
                                               QPoint(ink.right(), image.height() - 1)));
        QVERIFY2(!comma.isEmpty(), "nothing after the word");
        QVERIFY2(comma.top() > loud->baseline - metrics.xHeight(), "a letter after the word");
    }

    // "F#m7/C#" over a Hebrew lyric looks exactly as it does shaped alone
    // left to right, not reordered by the page's direction.
    void chordNamesReadLeftToRight_data()
    {
        QTest::addColumn<QString>("chord");
        // Each of these comes out reordered when shaped right to left.
        QTest::newRow("slash chord") << u"F#m7/C#"_s;
        QTest::newRow("sharp at the end") << u"C#"_s;
        QTest::newRow("sharp bass") << u"E/G#"_s;
    }

    void chordNamesReadLeftToRight()
    {
        QFETCH(QString, chord);

        const ChordSheetLayout sheet = sheetOf(u"[%1]שלום"_s.arg(chord), 2000);
        const SheetRun &run = sheet.runs().constFirst();
        QCOMPARE(run.kind, SheetRun::Kind::Chord);
        QCOMPARE(run.text, chord);
        const QImage image = paintSheet(sheet, Qt::transparent, Qt::black);

        QImage reference(image.size(), QImage::Format_ARGB32_Premultiplied);
        reference.fill(Qt::white);
        {
            QPainter painter(&reference);
            painter.setPen(Qt::black);
            QTextLayout layout(chord, run.font);
            QTextOption option;
            option.setTextDirection(Qt::LeftToRight);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(10000);
            layout.endLayout();
            layout.draw(&painter, QPointF(run.rect.left(), run.baseline - line.ascent()));
        }
        const QRect area = run.rect.toAlignedRect().adjusted(-2, -2, 2, 2);
        QCOMPARE(image.copy(area), reference.copy(area));
    }
};

QTEST_MAIN(TestChordSheetPainter)
#include "tst_chord_sheet_painter.moc"
