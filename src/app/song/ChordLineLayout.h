#pragma once

#include "ChordBlockLayout.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class ChordSheetStyle;

// One chord-marked line, laid out as a flow of its blocks in reading order:
// the first block at the start (right) edge, each next one directly to its
// left with no gap, and a block that no longer fits in what is left of the
// width opening a new row below, again at the right edge, with no gap
// between rows. Blocks of a row share their bottom edge, so their lyrics sit
// on one base line even when one of them wrapped onto several lines.
class ChordLineLayout
{
public:
    struct PlacedBlock
    {
        ChordBlockLayout block;
        // In the line's own box: its top-left corner at 0,0.
        QRectF rect;
        int row = 0;
    };

    static ChordLineLayout layout(const QList<ChordBlock> &blocks, const ChordSheetStyle &style,
                                  qreal maxWidth);

    // As wide as its widest row, as tall as its rows together.
    QSizeF size() const { return m_size; }
    // The width of the whole line on one row.
    qreal naturalWidth() const { return m_naturalWidth; }
    int rowCount() const { return m_rowCount; }
    const QList<PlacedBlock> &blocks() const { return m_blocks; }

    // Appends the texts of every block, the line's top-right corner placed
    // at `topRight`.
    void appendRuns(QPointF topRight, const ChordSheetStyle &style, QList<SheetRun> &runs) const;

private:
    QList<PlacedBlock> m_blocks;
    QSizeF m_size;
    qreal m_naturalWidth = 0;
    int m_rowCount = 0;
};
