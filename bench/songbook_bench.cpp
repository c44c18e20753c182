// A songbook of N songs written to PDF, next to its floor: drawing the same
// songs' chord sheets, laid out at the same column width and sizes, onto
// off-screen images of the same page size (a page-high band of a sheet per
// image), in the same run and with warm font caches.
//
//   bench_songbook [--songs N] [--runs N]
//
// The book does more than the floor: it lays every song out twice (once to
// plan the pages, so the contents know where songs start, once to draw
// them), places titles, the contents, the index and page numbers, and
// writes and compresses the PDF. It must stay within 2x the floor.
//
// Memory: the process's peak resident set after the book is printed, and
// before (the songs in memory). Pages are written as they are drawn and a
// plan keeps numbers only, so the growth over the songs alone must not
// depend on the length of the book: compare the figures of --songs 100 and
// --songs 500.

#include "AppTheme.h"
#include "BenchSamples.h"
#include "BenchTiming.h"
#include "ChordSheetLayout.h"
#include "ChordSheetPainter.h"
#include "SongbookApplication.h"
#include "SongbookPageSetup.h"
#include "SongbookRenderer.h"
#include "data/repositories/BookTemplateRepository.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;

namespace {

// The peak resident set of this process so far, in MiB (Linux); 0 elsewhere.
double peakRssMiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

int drawLayoutsToImages(const QList<std::shared_ptr<const Song>> &songs, const BookTemplate &t)
{
    const SongbookPageSetup setup(t);
    const QSize pageSize = setup.pageRect().size().toSize();
    const QRectF content = setup.contentRect();
    const QColor chord = AppTheme::light().colors.chordColor();
    int pages = 0;
    QImage page(pageSize, QImage::Format_ARGB32_Premultiplied);
    for (const auto &song : songs) {
        ChordSheetLayout::Options options;
        options.text = song->versions.entries().first().second;
        options.fontSize = t.fontSize;
        options.chordFontSize = t.chordFontSize;
        options.width = content.width() + 2 * 16;
        const ChordSheetLayout sheet = ChordSheetLayout::layout(options);
        for (qreal top = 0; top < sheet.size().height(); top += content.height()) {
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            painter.translate(content.left() - 16, content.top() - top);
            ChordSheetPainter::paintBand(painter, sheet, Qt::black, chord, top,
                                         top + content.height());
            ++pages;
        }
    }
    return pages;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    SongbookApplication::loadBundledFonts();
    const QStringList args = app.arguments();
    const int count = bench::intOption(args, u"--songs"_s, 500);
    const int runs = std::max(1, bench::intOption(args, u"--runs"_s, 3));

    QList<std::shared_ptr<const Song>> songs;
    for (int i = 0; i < count; ++i)
        songs.append(std::make_shared<const Song>(bench::librarySong(i)));
    const double rssSongs = peakRssMiB();

    const BookTemplate t = BookTemplateRepository::defaultTemplate();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.pdf"_s);

    // Warm the font caches once, then alternate, so neither side gets the
    // machine's quiet moments alone.
    drawLayoutsToImages(songs.mid(0, 5), t);
    std::vector<double> book, floor;
    int pageCount = 0;
    int floorPages = 0;
    double rssBook = 0;
    for (int run = 0; run < runs; ++run) {
        book.push_back(msOf([&] {
            SongbookRenderer renderer(t, SongbookContent::fromSongs(songs));
            const auto result = renderer.writePdf(path);
            if (!result.ok())
                std::fprintf(stderr, "failed: %s\n", qPrintable(result.error));
            pageCount = result.pageCount;
        }));
        rssBook = std::max(rssBook, peakRssMiB());
        floor.push_back(msOf([&] { floorPages = drawLayoutsToImages(songs, t); }));
    }
    // The first pass alone: every song laid out and placed, nothing drawn.
    const double planMs = msOf([&] {
        SongbookRenderer renderer(t, SongbookContent::fromSongs(songs));
        renderer.pageCount();
    });
    const double bookMs = median(book);
    const double floorMs = median(floor);
    std::printf("%d songs: book %d pages, %.0f KiB\n", count, pageCount,
                double(QFile(path).size()) / 1024);
    std::printf("  PDF written:              %8.1f ms (median of %d)\n", bookMs, runs);
    std::printf("    of which the plan:      %8.1f ms\n", planMs);
    std::printf("  layouts drawn to images:  %8.1f ms (%d page images)\n", floorMs, floorPages);
    std::printf("  ratio:                    %8.2f x (limit 2.00)\n", bookMs / floorMs);
    std::printf("  peak RSS: songs loaded %.1f MiB, after the book %.1f MiB (+%.1f)\n", rssSongs,
                rssBook, rssBook - rssSongs);
    return bookMs <= 2 * floorMs ? 0 : 1;
}
