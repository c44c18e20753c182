/*
 * Flows a chord line's blocks into rows no wider than the given width, then places them by the
 * line's direction. The first pass breaks the blocks into rows and records each block's distance
 * from the start edge. The second pass runs once the widest row is known and turns those distances
 * into x positions.
 */
#include "ChordLineLayout.h"

#include "WrappedText.h"
#include "text/BidiText.h"

#include <algorithm>

namespace {

// The line is one paragraph of lyrics cut at its chords: it takes the
// direction of the first strong letter of all of them together.
Qt::LayoutDirection directionOf(const QList<ChordBlock> &blocks, Qt::LayoutDirection neutral)
{
    for (const ChordBlock &block : blocks) {
        const Qt::LayoutDirection direction =
            BidiText::directionOf(block.text(), Qt::LayoutDirectionAuto);
        if (direction != Qt::LayoutDirectionAuto)
            return direction;
    }
    // Reached only when no block has a strong letter, as in a line of chords alone.
    return neutral;
}

} // namespace

ChordLineLayout ChordLineLayout::layout(const QList<ChordBlock> &blocks,
                                        const ChordSheetStyle &style, qreal maxWidth,
                                        Qt::LayoutDirection neutralDirection)
{
    ChordLineLayout result;
    result.m_blocks.reserve(blocks.size());
    result.m_direction = directionOf(blocks, neutralDirection);

    // First pass: rows, and each block's distance from the start edge.
    QList<qreal> fromStart;
    fromStart.reserve(blocks.size());
    qreal used = 0;
    qreal rowTop = 0;
    qreal rowHeight = 0;
    qsizetype rowStart = 0;
    qreal widest = 0;
    // Bottom-aligns every block of the row just ended to its tallest block and moves rowTop below
    // that row; y is final here, and x is set in the second pass.
    auto closeRow = [&](qsizetype rowEnd) {
        for (qsizetype i = rowStart; i < rowEnd; ++i) {
            PlacedBlock &placed = result.m_blocks[i];
            const QSizeF size = placed.block.size();
            placed.rect =
                QRectF(0, rowTop + rowHeight - size.height(), size.width(), size.height());
        }
        widest = std::max(widest, used);
        rowTop += rowHeight;
        rowHeight = 0;
        used = 0;
        rowStart = rowEnd;
        ++result.m_rowCount;
    };

    for (const ChordBlock &block : blocks) {
        ChordBlockLayout laidOut =
            ChordBlockLayout::layout(block, style, maxWidth, result.m_direction);
        const QSizeF size = laidOut.size();
        result.m_naturalWidth += laidOut.naturalWidth();
        const qsizetype index = result.m_blocks.size();
        // The index > rowStart test keeps a block on a row it opens, so a block wider than
        // maxWidth gets a row of its own rather than an empty row before it. The tolerance stops
        // rounding error from wrapping a block that only just fits.
        if (index > rowStart && used + size.width() > maxWidth + WrappedText::kFitTolerance)
            closeRow(index);
        fromStart.append(used);
        result.m_blocks.append({std::move(laidOut), QRectF(), result.m_rowCount});
        used += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    if (result.m_blocks.size() > rowStart)
        closeRow(result.m_blocks.size());

    // Second pass: with the line's width known, distances from the start
    // edge become x.
    result.m_size = QSizeF(widest, rowTop);
    const bool leftToRight = result.m_direction == Qt::LeftToRight;
    for (qsizetype i = 0; i < result.m_blocks.size(); ++i) {
        QRectF &rect = result.m_blocks[i].rect;
        // Right to left mirrors within the widest row: with widest 200, a block 50 wide at
        // distance 30 lands at x 120.
        rect.moveLeft(leftToRight ? fromStart.at(i) : widest - fromStart.at(i) - rect.width());
    }
    return result;
}

void ChordLineLayout::appendRuns(QPointF topLeft, const ChordSheetStyle &style,
                                 QList<SheetRun> &runs) const
{
    for (const PlacedBlock &placed : m_blocks)
        placed.block.appendRuns(placed.rect.translated(topLeft), style, runs);
}
