#include "SongbookFlow.h"

#include <algorithm>

int SongbookFlow::Rows::fill(int from, qreal room) const
{
    int end = from;
    int lastCut = -1;
    while (end < count() && height(from, end + 1) <= room + 0.01) {
        ++end;
        if (end == count() || cutBefore[end])
            lastCut = end;
    }
    if (end == count())
        return end;
    if (lastCut > from)
        return lastCut;
    return std::max(end, from + 1);
}

int SongbookFlow::Rows::skipBlankTop(int from) const
{
    while (from < count() && blank[from])
        ++from;
    return from;
}

int SongbookFlow::Rows::balancedSplit(int from) const
{
    int best = count();
    qreal bestHeight = height(from, count());
    for (int split = from + 1; split < count(); ++split) {
        if (!cutBefore[split])
            continue;
        const qreal h = std::max(height(from, split), height(split, count()));
        if (h < bestHeight) {
            bestHeight = h;
            best = split;
        }
    }
    return best;
}

qreal SongbookFlow::Rows::balancedHeight(int from) const
{
    const int split = balancedSplit(from);
    return std::max(height(from, split), height(split, count()));
}

SongbookFlow::SongbookFlow(SongbookPlan &plan, Measures measures)
    : m_plan(plan)
    , m_measures(measures)
{
}

void SongbookFlow::newPage()
{
    SongbookPlan::Page page;
    page.kind = SongbookPlan::Page::Kind::Songs;
    m_plan.pages.append(page);
    m_y = 0;
    m_open = true;
}

void SongbookFlow::ensurePage()
{
    if (!m_open)
        newPage();
}

// Space before the next song or divider, when it is not at the top.
void SongbookFlow::gap()
{
    if (!atTop())
        m_y += m_measures.songGap;
}

void SongbookFlow::placeDivider(int item, const Divider &divider)
{
    if (divider.ownPage) {
        close();
        SongbookPlan::Page page;
        page.kind = SongbookPlan::Page::Kind::Divider;
        page.item = item;
        m_plan.pages.append(page);
        m_plan.startPages[item] = int(m_plan.pages.size());
        return;
    }
    ensurePage();
    // A divider heads what follows it: with a few lines of room below, or
    // on the next page.
    if (!atTop() && room() < divider.band + m_measures.songGap + 6 * m_measures.listLine)
        newPage();
    else
        gap();
    m_plan.dividerBands.append({int(m_plan.pages.size()) - 1, item, m_y, divider.band});
    m_plan.startPages[item] = int(m_plan.pages.size());
    m_y += divider.band;
    m_afterDivider = true;
}

void SongbookFlow::placeSong(int item, const Song &song)
{
    const Rows &rows = song.rows;
    const bool two = song.twoColumns;
    int from = rows.skipBlankTop(0);
    const qreal need =
        song.heading + (two ? rows.balancedHeight(from) : rows.height(from, rows.count()));

    ensurePage();
    // Songs follow each other down the page; one that does not fit in what
    // is left starts a page of its own, and so does a song longer than a
    // page (it then reads on over the pages that follow without having
    // begun at the bottom of one). A song right under a divider heading
    // stays with it.
    if (!atTop() && !m_afterDivider && (song.startOnNewPage || need + m_measures.songGap > room()))
        newPage();
    else
        gap();
    m_afterDivider = false;
    m_plan.startPages[item] = int(m_plan.pages.size());

    bool opens = true;
    while (true) {
        const qreal head = opens ? song.heading : m_measures.continuation;
        const qreal top = m_y + head;
        const qreal space = m_measures.pageHeight - top;
        if (!two) {
            const int end = rows.fill(from, space);
            addSlice(item, -1, rows, from, end, top, opens, head);
            m_y = top + rows.height(from, end);
            from = end;
        } else {
            // Both columns of this page: balanced when the rest of the song
            // fits, else the first filled to the bottom.
            const qreal rest = rows.balancedHeight(from);
            int split, end;
            if (rest <= space + 0.01) {
                split = rows.balancedSplit(from);
                end = rows.count();
            } else {
                split = rows.fill(from, space);
                const int second = rows.skipBlankTop(split);
                end = second < rows.count() ? rows.fill(second, space) : second;
            }
            addSlice(item, 0, rows, from, split, top, opens, head);
            const int second = rows.skipBlankTop(split);
            if (second < end)
                addSlice(item, 1, rows, second, end, top, false, 0);
            m_y = top + std::max(rows.height(from, split), rows.height(second, end));
            from = end;
        }
        opens = false;
        from = rows.skipBlankTop(from);
        if (from >= rows.count())
            break;
        newPage();
    }
}

void SongbookFlow::addSlice(int item, int column, const Rows &rows, int from, int end, qreal top,
                            bool opens, qreal head)
{
    SongbookPlan::Slice slice;
    slice.item = item;
    slice.column = column;
    slice.firstRow = from;
    slice.endRow = end;
    slice.sheetTop = rows.top(from);
    slice.sheetBottom = rows.top(end);
    slice.pageY = top;
    slice.opensSong = opens;
    slice.headingHeight = head;
    m_plan.pages.last().slices.append(slice);
}
