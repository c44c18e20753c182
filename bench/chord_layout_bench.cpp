// Laying out a 200-line chord-marked song as a chord sheet, next to the
// floor of the same work: Qt shaping the same text as one plain paragraph
// (QTextLayout, the same font, broken into lines at the same width), in the
// same run and with the same warm font caches.
//
//   bench_chord_layout [--runs N]
//
// The sheet shapes every chord and every lyric piece on its own (a song of
// 200 lines is a few thousand small texts), then places them; the paragraph
// shapes one long text once. Each figure is the median of N runs, at two
// widths: a wide performance view and a narrow one where most lines wrap.

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "ChordSheetLayout.h"
#include "shell/FrameLoader.h"

#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::song200;
using bench::msOf;

namespace {

constexpr qreal kFontSize = 28;
constexpr qreal kInset = 16;

ChordSheetLayout layoutSheet(const QString &text, qreal width)
{
    ChordSheetLayout::Options options;
    options.text = text;
    options.fontSize = kFontSize;
    options.chordFontSize = 0.85 * kFontSize;
    options.width = width;
    return ChordSheetLayout::layout(options);
}

int shapeParagraph(const QString &text, qreal width)
{
    QString paragraph = text;
    paragraph.replace(u'\n', QChar::LineSeparator);
    QFont font(u"Rubik"_s);
    font.setPixelSize(qRound(kFontSize));
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width - 2 * kInset);
    layout.endLayout();
    return layout.lineCount();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);
    int runs = 31;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(u"--runs"_s);
    if (at >= 0 && at + 1 < args.size())
        runs = std::max(1, args.at(at + 1).toInt());

    const QString text = song200();
    std::printf("a song of %lld lines, %lld characters, lyric size %.0f px\n",
                static_cast<long long>(text.count(u'\n') + 1), static_cast<long long>(text.size()),
                kFontSize);

    for (const qreal width : {1200.0, 420.0}) {
        // Warm the glyph and shaping caches of both sides first.
        const ChordSheetLayout warm = layoutSheet(text, width);
        const int paragraphLines = shapeParagraph(text, width);

        std::vector<double> sheetMs;
        std::vector<double> paragraphMs;
        qsizetype runsDrawn = 0;
        for (int i = 0; i < runs; ++i) {
            paragraphMs.push_back(msOf([&] { shapeParagraph(text, width); }));
            sheetMs.push_back(msOf([&] { runsDrawn = layoutSheet(text, width).runs().size(); }));
        }
        const double sheet = median(sheetMs);
        const double paragraph = median(paragraphMs);
        std::printf("width %4.0f px: sheet %.0f px tall, %lld texts; paragraph %d lines\n", width,
                    warm.size().height(), static_cast<long long>(runsDrawn), paragraphLines);
        std::printf("  chord-sheet layout:          %8.3f ms\n", sheet);
        std::printf("  baseline (plain paragraph):  %8.3f ms\n", paragraph);
        std::printf("  ratio sheet / paragraph:     %8.2f\n", sheet / paragraph);
    }
    return 0;
}
