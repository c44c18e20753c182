#pragma once

#include "SongbookPlan.h"

#include <QList>

// Where a book's songs and dividers land: which page each starts on and
// which band of each song's rows goes on which page and column. A pure
// layout pass over measured heights (no font, no painter), so its rules are
// tested as tables; the renderer measures, hands the numbers here and draws
// what the plan says.
//
// The rules: songs follow each other down a page with a gap between them; a
// song that does not fit what is left starts a page (so does one that must,
// or one longer than a page), and a long one reads on over the next pages
// with its title repeated small. Cuts fall only between rows, never right
// after a section title; blank rows at the top of a page or column are left
// out. A two-column song is balanced over both columns when the rest of it
// fits, else the first column is filled to the bottom. A divider heading in
// the flow needs a few lines of room below it, else it starts the next
// page, and the song right after it stays with it.
//
// Lengths are in points, in the page's content area.
class SongbookFlow
{
public:
    struct Measures
    {
        qreal pageHeight = 0;
        qreal songGap = 0;
        // One line of the contents; a divider wants six below it.
        qreal listLine = 0;
        // The small title above a song's band on the pages after its first.
        qreal continuation = 0;
    };

    // A song's sheet as measured: per row its top (the spacing above
    // included), whether a cut may fall before it and whether it is blank,
    // and where the last row ends.
    struct Rows
    {
        QList<qreal> tops;
        QList<bool> cutBefore;
        QList<bool> blank;
        qreal bottom = 0;

        int count() const { return int(tops.size()); }
        qreal top(int i) const { return i < count() ? tops[i] : bottom; }
        qreal height(int from, int to) const { return top(to) - top(from); }
        // The last row boundary after `from` such that rows [from, end) fit
        // in `room`; at least one row is taken, so a row taller than a page
        // still moves on (its overflow is cut by the page edge).
        int fill(int from, qreal room) const;
        int skipBlankTop(int from) const;
        // The split of rows [from, count) into two columns whose taller one
        // is the lowest, cutting only where a cut may fall, and that height.
        int balancedSplit(int from) const;
        qreal balancedHeight(int from) const;
    };

    struct Song
    {
        Rows rows;
        // The title block above its first band.
        qreal heading = 0;
        bool twoColumns = false;
        bool startOnNewPage = false;
    };

    struct Divider
    {
        // A page of its own, or a band in the flow of this height.
        bool ownPage = false;
        qreal band = 0;
    };

    // Places into `plan`: its pages, dividerBands and startPages (sized to
    // the content's items by the caller).
    SongbookFlow(SongbookPlan &plan, Measures measures);

    void placeSong(int item, const Song &song);
    void placeDivider(int item, const Divider &divider);
    // The page in progress is done: what comes next starts a page.
    void close() { m_open = false; }

private:
    void newPage();
    bool atTop() const { return m_open && m_y == 0; }
    qreal room() const { return m_measures.pageHeight - m_y; }
    void ensurePage();
    void gap();
    void addSlice(int item, int column, const Rows &rows, int from, int end, qreal top, bool opens,
                  qreal head);

    SongbookPlan &m_plan;
    Measures m_measures;
    qreal m_y = 0;
    bool m_open = false;
    bool m_afterDivider = false;
};
