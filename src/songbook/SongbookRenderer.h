#pragma once

#include "SongbookPlan.h"
#include "data/records/BookTemplate.h"
#include "domain/ChordSpelling.h"
#include "songbook/SongbookContent.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A songbook on pages: a template (how it looks) and a content (what is in
// it), written to a PDF file or drawn a page at a time for a preview.
//
// Songs are laid out by the same ChordSheetLayout and drawn by the same
// ChordSheetPainter as on screen, so a printed sheet reads exactly like the
// stage view: Hebrew right to left, chords left to right above their
// syllables. The page is measured in points; the template's font sizes are
// points too.
//
// The book, in order: the cover (hasCoverPage), the introduction
// (hasIntroPage), the contents (hasTOC, tocPositionIndex 0), the songs and
// dividers, the contents at the end instead (tocPositionIndex 1), then the
// indexes (alphabetical, artists, tags). Blank pages (blankPagesCount, each
// with blankPageLabel) follow each part of the book that a divider closes
// and the last part. Every page but the cover carries the header and footer
// texts, the logo and the page number as the template places them; "{page}"
// and "{pages}" in a header or footer text become the page number and the
// page count.
//
// Threads: a renderer works on the thread that calls it, any thread, one
// call at a time; the songbook screen runs writePdf off the GUI thread and
// builds a second renderer for the preview. It needs a QGuiApplication to
// exist (fonts) but never touches a window. Inputs are copied; songs are
// shared immutable records.
class SongbookRenderer
{
public:
    struct Options
    {
        // How transposed chords are written (the setting "chordSpelling").
        ChordSpelling::Choice spelling = ChordSpelling::Choice::Sharps;
        // Tag id to name, for the tags index.
        QHash<QString, QString> tagNames;
        QColor textColor = QColor(0, 0, 0);
        // Empty: the light theme's chord colour, as on screen.
        QColor chordColor;
        // Errors and warnings in English, for the command line (all of
        // whose messages are English); otherwise in Hebrew, for the screen.
        bool englishMessages = false;
    };

    // Called after each step (a song planned, a page drawn) with the steps
    // done and the steps in all; returning false cancels the run. Until the
    // pages are planned the total counts a page per song; it is exact from
    // the first page drawn on.
    using Progress = std::function<bool(int done, int total)>;

    struct Result
    {
        enum class Status { Written, Cancelled, Failed };
        Status status = Status::Failed;
        // Failed: why, in one sentence for the user (see englishMessages).
        QString error;
        int pageCount = 0;
        // What the book left out (see SongbookPlan::warnings).
        QStringList warnings;

        bool ok() const { return status == Status::Written; }
    };

    SongbookRenderer(BookTemplate bookTemplate, SongbookContent content);
    SongbookRenderer(BookTemplate bookTemplate, SongbookContent content, Options options);
    ~SongbookRenderer();
    SongbookRenderer(const SongbookRenderer &) = delete;
    SongbookRenderer &operator=(const SongbookRenderer &) = delete;

    // Writes the whole book to `path`, page after page (a page is drawn and
    // left behind before the next is laid out, so memory does not grow with
    // the book). A cancelled or failed run leaves no file at `path`; an
    // existing file there is replaced only by a whole book.
    Result writePdf(const QString &path, const Progress &progress = {});

    // The plan of the book (made on first use and kept). An empty plan and
    // a non-empty problem() when the book cannot be laid out.
    const SongbookPlan &plan();
    QString problem();
    int pageCount() { return int(plan().pages.size()); }
    // The page's size in points.
    QSizeF pageSize() const;

    // One page (0-based) drawn to an image at `pixelsPerPoint`, on white;
    // a null image for a page that does not exist.
    QImage renderPage(int pageIndex, qreal pixelsPerPoint);

private:
    class Private;
    std::unique_ptr<Private> d;
};
