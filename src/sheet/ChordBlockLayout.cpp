/*
 * Lays out one chord block in two stages. layout() wraps the chord and the lyric with WrappedText
 * at the given width and records the sizes; appendRuns() later turns the stored lines into
 * SheetRuns inside a rectangle the caller chooses. The chord is always laid out left to right, and
 * only the lyric follows the block's direction.
 */
#include "ChordBlockLayout.h"

#include "ChordSheetStyle.h"

#include <algorithm>

ChordBlockLayout ChordBlockLayout::layout(const ChordBlock &block, const ChordSheetStyle &style,
                                          qreal maxWidth, Qt::LayoutDirection direction)
{
    ChordBlockLayout result;
    result.m_block = block;
    result.m_direction = direction;
    qreal width = 0;
    // Without a chord, m_chord stays empty, but one chord line's height is still reserved so the
    // lyric stays level with chorded neighbours, and the width starts from 0.
    if (!block.chord().isEmpty()) {
        result.m_chord = WrappedText::layout(block.chord(), style.chordFont(), style.chordMetrics(),
                                             maxWidth, Qt::LeftToRight);
        result.m_chordHeight = style.chordLineHeight() * result.m_chord->lines().size();
        // The gap counts in both the wrapped and the natural width. For example, a chord 30 wide
        // with a gap of 5 over a lyric 20 wide gives a block 35 wide.
        width = result.m_chord->width() + style.chordGap();
        result.m_naturalWidth = result.m_chord->naturalWidth() + style.chordGap();
    } else {
        result.m_chordHeight = style.chordLineHeight();
    }
    result.m_lyric = WrappedText::layout(block.text(), style.lyricFont(), style.lyricMetrics(),
                                         maxWidth, direction);
    width = std::max(width, result.m_lyric.width());
    result.m_naturalWidth = std::max(result.m_naturalWidth, result.m_lyric.naturalWidth());
    const qreal lyricHeight = style.lyricLineHeight() * result.m_lyric.lines().size();
    // Clamped because the chord plus its gap can exceed maxWidth; a negative maxWidth gives a
    // width of 0.
    result.m_size =
        QSizeF(std::min(width, std::max(0.0, maxWidth)), result.m_chordHeight + lyricHeight);
    return result;
}

void ChordBlockLayout::appendRuns(const QRectF &rect, const ChordSheetStyle &style,
                                  QList<SheetRun> &runs) const
{
    // Each text keeps to the block's start edge.
    const bool leftToRight = m_direction == Qt::LeftToRight;
    auto boxOf = [&](qreal width, qreal top, qreal height) {
        return QRectF(leftToRight ? rect.left() : rect.right() - width, top, width, height);
    };
    qreal top = rect.top();
    if (m_chord) {
        const qreal height = style.chordLineHeight();
        const qreal baseline = ChordSheetStyle::baselineIn(style.chordMetrics(), height);
        for (const WrappedText::Line &line : m_chord->lines()) {
            runs.append({SheetRun::Kind::Chord, line.text, boxOf(line.width, top, height),
                         top + baseline, style.chordFont(), true, Qt::LeftToRight});
            top += height;
        }
    } else {
        // No chord lines to draw, but the reserved chord height still pushes the lyric down.
        top += m_chordHeight;
    }
    const qreal height = style.lyricLineHeight();
    const qreal baseline = ChordSheetStyle::baselineIn(style.lyricMetrics(), height);
    for (const WrappedText::Line &line : m_lyric.lines()) {
        // An empty lyric line draws nothing; its height is already counted.
        if (!line.text.isEmpty()) {
            runs.append({SheetRun::Kind::Lyric, line.text, boxOf(line.width, top, height),
                         top + baseline, style.lyricFont(), false, m_direction});
        }
        top += height;
    }
}
