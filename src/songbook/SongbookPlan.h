#pragma once

#include "songbook/SongbookLine.h"

#include <QList>
#include <QString>

// Where everything of a songbook goes, page by page, decided before a page
// is drawn: the table of contents needs the pages songs start on, and the
// songs' pages are only known once every song has been measured. A plan
// holds numbers and texts only, never a laid-out sheet, so it stays small
// however long the book is; a page's songs are laid out again as the page
// is drawn.
//
// Lengths are in points (1/72 in), in the page's content area (inside the
// margins, below the header band and above the footer band).
struct SongbookPlan
{
    // A band of one song's sheet shown on a page: the sheet's rows whose
    // tops lie in [sheetTop, sheetBottom), drawn with sheetTop at pageY.
    // Cuts fall only between rows of the sheet, so a chord line never
    // leaves its lyric; a cut never follows a section title directly.
    struct Slice
    {
        int item = -1; // index into the content's items
        // -1: the full width; 0 and 1: the first (right) and second (left)
        // column of a two-column song.
        int column = -1;
        // The sheet's rows [firstRow, endRow) and where they begin and end.
        int firstRow = 0;
        int endRow = 0;
        qreal sheetTop = 0;
        qreal sheetBottom = 0;
        qreal pageY = 0;
        // The song's title block is drawn above the band (it starts here);
        // otherwise its title is repeated small, as a continuation.
        bool opensSong = false;
        // The height the title block or the continuation line takes above
        // the band (already counted in pageY).
        qreal headingHeight = 0;
    };

    // One line of the contents or an index (SongbookIndexes builds them).
    using Line = SongbookLine;

    struct Page
    {
        enum class Kind { Cover, Intro, Contents, Divider, Songs, Blank, Index };
        Kind kind = Kind::Songs;
        // Songs: the bands on this page, top to bottom (right column first).
        QList<Slice> slices;
        // Contents and Index: the lines [firstLine, firstLine + lineCount)
        // of `contents` or of `indexes[list]`, and whether the page opens
        // that list (its title drawn above).
        int list = 0;
        int firstLine = 0;
        int lineCount = 0;
        bool opensList = false;
        // Divider: its item; a divider that does not start a page of its
        // own is a Slice-less band on a Songs page instead (dividerBands).
        int item = -1;
    };

    // A divider set in the flow of songs rather than on a page of its own.
    struct DividerBand
    {
        int page = 0; // index into pages
        int item = -1;
        qreal pageY = 0;
        qreal height = 0;
    };

    struct Index
    {
        QString title;
        QList<Line> lines;
    };

    QList<Page> pages;
    QList<DividerBand> dividerBands;
    QList<Line> contents;
    QList<Index> indexes;
    // Per content item: the page (1-based) its song or divider starts on; 0
    // when it is not in the book.
    QList<int> startPages;
    // What the book left out and why, for the user (a song with no text, a
    // missing song, a logo that cannot be read).
    QStringList warnings;
};
