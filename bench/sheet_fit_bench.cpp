// Fitting a song to the screen, next to the floor of that work: one layout
// pass of the same song at the size and column width the fit chose, in the
// same run and with the same warm font caches.
//
//   bench_sheet_fit [--runs N]
//
// The fit runs whenever the stage view or a set-list section is resized or
// shows another song, so it must stay within a frame or two. Songs of 30
// and 150 lines (the first lines of the shared 200-line sample) on the stage
// view's song area at 1920x1080 and at 1280x800. Each figure is the median
// of N runs.

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "shell/FrameLoader.h"
#include "song/SheetFit.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;
using bench::song200;

namespace {

constexpr qreal kChordRatio = 0.85;

QString firstLines(const QString &text, int count)
{
    return text.split(u'\n').mid(0, count).join(u'\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);
    const int runs = std::max(1, bench::intOption(app.arguments(), u"--runs"_s, 15));

    // The stage view's song area: the window less its header (about 104 px)
    // and the strip kept for the toolbar (64 px), less the side margins.
    const struct
    {
        const char *screen;
        QSizeF area;
    } screens[] = {{"1920x1080", QSizeF(1872, 912)}, {"1280x800", QSizeF(1232, 632)}};

    for (const auto &screen : screens) {
        for (const int lines : {30, 150}) {
            ChordSheetLayout::Options options;
            options.text = firstLines(song200(), lines);

            // Warm the caches, and learn what the fit chooses.
            const SheetFit::Result chosen = SheetFit::fit(options, kChordRatio, screen.area);
            const auto columns = static_cast<qreal>(chosen.columns.size());
            ChordSheetLayout::Options pass = options;
            pass.fontSize = chosen.fontSize;
            pass.chordFontSize = kChordRatio * chosen.fontSize;
            pass.width = chosen.scrolls
                           ? screen.area.width()
                           : (screen.area.width() - (columns - 1) * SheetFit::kColumnGap) / columns;
            ChordSheetLayout::layout(pass);

            std::vector<double> fitMs;
            std::vector<double> passMs;
            for (int i = 0; i < runs; ++i) {
                passMs.push_back(msOf([&] { ChordSheetLayout::layout(pass); }));
                fitMs.push_back(msOf([&] { SheetFit::fit(options, kChordRatio, screen.area); }));
            }
            const double fit = median(fitMs);
            const double one = median(passMs);
            std::printf("%s, %3d lines: %2.0f px in %lld column(s)%s\n", screen.screen, lines,
                        chosen.fontSize, static_cast<long long>(chosen.columns.size()),
                        chosen.scrolls ? ", scrolls" : "");
            std::printf("  fit (size and columns):   %8.3f ms\n", fit);
            std::printf("  baseline (one layout):    %8.3f ms\n", one);
            std::printf("  ratio fit / one layout:   %8.2f\n", fit / one);
        }
    }
    return 0;
}
