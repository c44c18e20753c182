#pragma once

#include "ChordBlockLayout.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class ChordSheetStyle;

// One chord-marked line, laid out as a flow of its blocks in reading order.
// The line reads in the direction of its lyrics (their first strong letter;
// right to left, as the page, when they have none, as a line of chords
// alone). The first block sits at the start edge (the right one in a
// right-to-left line, the left one in a left-to-right line), each next one
// directly after it with no gap, and a block that no longer fits in what is
// left of the width opens a new row below, again at the start edge, with no
// gap between rows. Rows keep to the start edge of the line's box. Blocks of
// a row share their bottom edge, so their lyrics sit on one base line even
// when one of them wrapped onto several lines.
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

    // A line without a letter of its own (chords alone, numbers) takes
    // `neutralDirection`: the sheet's, so that an English song's chord-only
    // line reads from the left like its lyrics.
    static ChordLineLayout layout(const QList<ChordBlock> &blocks, const ChordSheetStyle &style,
                                  qreal maxWidth,
                                  Qt::LayoutDirection neutralDirection = Qt::RightToLeft);

    // As wide as its widest row, as tall as its rows together.
    QSizeF size() const { return m_size; }
    // The width of the whole line on one row.
    qreal naturalWidth() const { return m_naturalWidth; }
    int rowCount() const { return m_rowCount; }
    const QList<PlacedBlock> &blocks() const { return m_blocks; }
    Qt::LayoutDirection direction() const { return m_direction; }

    // Appends the texts of every block, the line's top-left corner placed
    // at `topLeft`.
    void appendRuns(QPointF topLeft, const ChordSheetStyle &style, QList<SheetRun> &runs) const;

private:
    QList<PlacedBlock> m_blocks;
    QSizeF m_size;
    qreal m_naturalWidth = 0;
    int m_rowCount = 0;
    Qt::LayoutDirection m_direction = Qt::RightToLeft;
};
