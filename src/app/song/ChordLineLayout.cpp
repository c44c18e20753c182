/*
 * Packs a line's chord blocks into rows, right to left, within maxWidth. layout() lays out each
 * block and starts a new row when the next block would overflow. Each block's rect is
 * bottom-aligned to its row's tallest block. Once the widest row is known, each block's stored
 * distance from the right edge becomes a left x. appendRuns() then places every block relative to
 * the line's top-right corner.
 */
#include "ChordLineLayout.h"

#include <algorithm>

namespace {

// See WrappedText: a block that fits exactly must not wrap on rounding.
constexpr qreal kTolerance = 1e-6;

} // namespace

ChordLineLayout ChordLineLayout::layout(const QList<ChordBlock> &blocks,
                                        const ChordSheetStyle &style, qreal maxWidth)
{
    ChordLineLayout result;
    result.m_blocks.reserve(blocks.size());

    // First pass: rows, and each block's distance from the right edge.
    QList<qreal> fromRight;
    fromRight.reserve(blocks.size());
    qreal used = 0;
    qreal rowTop = 0;
    qreal rowHeight = 0;
    qsizetype rowStart = 0;
    qreal widest = 0;
    // Bottom-aligns the row's blocks to its tallest block, then moves rowTop down and resets the
    // counters for the next row.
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
        ChordBlockLayout laidOut = ChordBlockLayout::layout(block, style, maxWidth);
        const QSizeF size = laidOut.size();
        result.m_naturalWidth += laidOut.naturalWidth();
        const qsizetype index = result.m_blocks.size();
        // The index > rowStart test keeps at least one block in each row, even a block wider than
        // maxWidth. Example: with maxWidth 100, used 60 and a next block 40 wide, the total is
        // 100, which fits, and kTolerance stops rounding from wrapping it.
        if (index > rowStart && used + size.width() > maxWidth + kTolerance)
            closeRow(index);
        fromRight.append(used);
        result.m_blocks.append({std::move(laidOut), QRectF(), result.m_rowCount});
        used += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    if (result.m_blocks.size() > rowStart)
        closeRow(result.m_blocks.size());

    // Second pass: with the line's width known, right edges become x.
    result.m_size = QSizeF(widest, rowTop);
    for (qsizetype i = 0; i < result.m_blocks.size(); ++i) {
        QRectF &rect = result.m_blocks[i].rect;
        // Example: with widest 120, a block 30 from the right and 20 wide gets left 120 - 30 - 20
        // = 70, so its right edge is at 90.
        rect.moveLeft(widest - fromRight.at(i) - rect.width());
    }
    return result;
}

void ChordLineLayout::appendRuns(QPointF topRight, const ChordSheetStyle &style,
                                 QList<SheetRun> &runs) const
{
    // m_size's width is the widest row, so every row, including a narrower one, starts at the
    // line's right edge.
    const QPointF origin(topRight.x() - m_size.width(), topRight.y());
    for (const PlacedBlock &placed : m_blocks)
        placed.block.appendRuns(origin + placed.rect.topRight(), style, runs);
}
