// One auto-scroll tick of the stage view at its heaviest: a 200-line song at
// the largest font size (36 px lyrics, 30.6 px chords), a 1920×1080 window,
// the view moved by 0.5 × the top speed (5 px) every tick. A tick redraws
// the visible part of the chord sheet at the new offset; the figure is set
// against the 16.7 ms of a 60 Hz frame and against a baseline from the same
// run: drawing the same visible area of the same song as one plain
// paragraph (QTextLayout, same font and size, laid out once).
//
//   bench_performance_scroll [--ticks N]
//
// In the program a tick draws less than this: the sheet sits in 1024-px
// tiles painted once per layout, and a tick only moves them. The figure is
// the cost the day a tick has to repaint what it shows. The once-per-change
// costs (a new font size: layout of the whole sheet and painting every
// tile) are reported too.

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "ChordSheetLayout.h"
#include "ChordSheetPainter.h"
#include "shell/FrameLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::song200;
using bench::msOf;

namespace {

constexpr qreal kFontSize = 36;
constexpr qreal kChordSize = 0.85 * kFontSize;
constexpr qreal kInset = 16;
constexpr int kWindowWidth = 1920;
// 1080 less the header (two lines of text and a tag row) and the 64-px
// strip kept for the toolbar.
constexpr int kViewHeight = 1080 - 96 - 64;
constexpr qreal kTickStep = 0.5 * 10; // top speed
constexpr qreal kFrameBudgetMs = 1000.0 / 60;
constexpr qreal kTileHeight = 1024;

ChordSheetLayout layoutSheet(const QString &text)
{
    ChordSheetLayout::Options options;
    options.text = text;
    options.fontSize = kFontSize;
    options.chordFontSize = kChordSize;
    options.width = kWindowWidth;
    return ChordSheetLayout::layout(options);
}

// The same text as one paragraph: chords left in as bracketed text, so the
// number of glyphs matches.
void layoutParagraph(QTextLayout &layout, const QString &text, qreal width)
{
    QString paragraph = text;
    paragraph.replace(u'\n', QChar::LineSeparator);
    QFont font(u"Rubik"_s);
    font.setPixelSize(qRound(kFontSize));
    layout.setText(paragraph);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width - 2 * kInset);
        line.setPosition(QPointF(kInset, y));
        y += line.height();
    }
    layout.endLayout();
}

struct Figures
{
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);
    int ticks = 400;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(u"--ticks"_s);
    if (at >= 0 && at + 1 < args.size())
        ticks = std::max(1, args.at(at + 1).toInt());

    const QString text = song200();
    const ChordSheetLayout sheet = layoutSheet(text);
    const QSizeF sheetSize = sheet.size();
    QTextLayout paragraph;
    layoutParagraph(paragraph, text, sheetSize.width());
    const qreal paragraphHeight = paragraph.boundingRect().bottom();

    std::printf("a song of %lld lines at %.0f px: sheet %.0f × %.0f px, %lld texts; view %d × %d, "
                "%.0f px a tick\n",
                static_cast<long long>(text.count(u'\n') + 1), kFontSize, sheetSize.width(),
                sheetSize.height(), static_cast<long long>(sheet.runs().size()), kWindowWidth,
                kViewHeight, kTickStep);

    const QColor background(0x12, 0x12, 0x12);
    const QColor textColor(Qt::white);
    const QColor chordColor(0xFF, 0xD5, 0x4F);
    QImage frame(kWindowWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);

    // One tick of each: clear the view, draw what it shows at `offset`.
    const qreal sheetLeft = (kWindowWidth - sheetSize.width()) / 2;
    auto drawSheet = [&](qreal offset) {
        frame.fill(background);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(sheetLeft, -offset);
        ChordSheetPainter::paint(painter, sheet, textColor, chordColor,
                                 QRectF(0, offset, sheetSize.width(), kViewHeight));
    };
    auto drawParagraph = [&](qreal offset) {
        frame.fill(background);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(textColor);
        painter.translate(sheetLeft, -offset);
        paragraph.draw(&painter, QPointF(0, 0), {},
                       QRectF(0, offset, sheetSize.width(), kViewHeight));
    };

    // Warm the glyph caches of both over the whole song first.
    for (qreal y = 0; y < sheetSize.height(); y += kViewHeight / 2.0) {
        drawSheet(y);
        drawParagraph(std::min(y, paragraphHeight));
    }

    const qreal end = std::max<qreal>(0, sheetSize.height() - kViewHeight);
    const qreal paragraphEnd = std::max<qreal>(0, paragraphHeight - kViewHeight);
    std::vector<double> sheetMs;
    std::vector<double> paragraphMs;
    qreal offset = 0;
    for (int i = 0; i < ticks; ++i) {
        // Back to the top at the end, as the next song would start.
        offset = offset + kTickStep > end ? 0 : offset + kTickStep;
        sheetMs.push_back(msOf([&] { drawSheet(offset); }));
        paragraphMs.push_back(msOf([&] { drawParagraph(std::min(offset, paragraphEnd)); }));
    }
    const Figures s = summarise(sheetMs);
    const Figures p = summarise(paragraphMs);
    std::printf("per tick (median / 99th percentile / worst of %d):\n", ticks);
    std::printf("  chord sheet, visible part:      %7.3f / %7.3f / %7.3f ms\n", s.median, s.p99,
                s.worst);
    std::printf("  baseline (plain paragraph):     %7.3f / %7.3f / %7.3f ms\n", p.median, p.p99,
                p.worst);
    std::printf("  ratio sheet / paragraph:        %7.2f (median)\n", s.median / p.median);
    std::printf("  share of a 60 Hz frame (%.1f ms): %6.1f %% (median), %.1f %% (worst)\n",
                kFrameBudgetMs, 100 * s.median / kFrameBudgetMs, 100 * s.worst / kFrameBudgetMs);

    // What a new font size costs once: the layout and every tile's paint.
    std::vector<double> relayoutMs;
    std::vector<double> tilesMs;
    QImage tile(qCeil(sheetSize.width()), qRound(kTileHeight), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 9; ++i) {
        ChordSheetLayout fresh;
        relayoutMs.push_back(msOf([&] { fresh = layoutSheet(text); }));
        tilesMs.push_back(msOf([&] {
            for (qreal top = 0; top < fresh.size().height(); top += kTileHeight) {
                tile.fill(Qt::transparent);
                QPainter painter(&tile);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(0, -top);
                ChordSheetPainter::paint(painter, fresh, textColor, chordColor,
                                         QRectF(0, top, tile.width(), kTileHeight));
            }
        }));
    }
    std::printf("once per change of size, transposition or version:\n");
    std::printf("  layout of the whole sheet:      %7.3f ms\n", median(relayoutMs));
    std::printf("  painting all %d tiles:          %7.3f ms\n",
                qCeil(sheetSize.height() / kTileHeight), median(tilesMs));
    return 0;
}
