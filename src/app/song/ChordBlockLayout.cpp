/*
 * Measures one chord block and later emits its text runs. layout() wraps the chord left to right
 * and the lyric right to left at maxWidth and stacks the two parts. It records their heights and
 * their natural, unwrapped widths. appendRuns() walks the stored wrapped lines down from a
 * top-right corner and right-aligns each line. appendRuns() recomputes line heights from the style
 * it is given, so it needs the same style that layout() used.
 */
#include "ChordBlockLayout.h"

#include "ChordSheetStyle.h"

#include <algorithm>

ChordBlockLayout ChordBlockLayout::layout(const ChordBlock &block, const ChordSheetStyle &style,
                                          qreal maxWidth)
{
    ChordBlockLayout result;
    result.m_block = block;
    qreal width = 0;
    if (!block.chord().isEmpty()) {
        result.m_chord = WrappedText::layout(block.chord(), style.chordFont(), style.chordMetrics(),
                                             maxWidth, Qt::LeftToRight);
        result.m_chordHeight = style.chordLineHeight() * result.m_chord->lines().size();
        // The chord gap is counted in the block's width, so the next chord keeps its distance even
        // over a short lyric.
        width = result.m_chord->width() + style.chordGap();
        result.m_naturalWidth = result.m_chord->naturalWidth() + style.chordGap();
    } else {
        // A block without a chord still reserves one chord line, which keeps its lyric level with
        // lyrics under chords.
        result.m_chordHeight = style.chordLineHeight();
    }
    result.m_lyric = WrappedText::layout(block.text(), style.lyricFont(), style.lyricMetrics(),
                                         maxWidth, Qt::RightToLeft);
    width = std::max(width, result.m_lyric.width());
    result.m_naturalWidth = std::max(result.m_naturalWidth, result.m_lyric.naturalWidth());
    const qreal lyricHeight = style.lyricLineHeight() * result.m_lyric.lines().size();
    // The gap can push the width past maxWidth, so the width is clamped, and a negative maxWidth
    // gives 0. Example: with maxWidth 100, a chord 98 wide plus a gap of 6 gives 104, which is
    // clamped to 100.
    result.m_size =
        QSizeF(std::min(width, std::max(0.0, maxWidth)), result.m_chordHeight + lyricHeight);
    return result;
}

void ChordBlockLayout::appendRuns(QPointF topRight, const ChordSheetStyle &style,
                                  QList<SheetRun> &runs) const
{
    const qreal right = topRight.x();
    qreal top = topRight.y();
    if (m_chord) {
        const qreal height = style.chordLineHeight();
        const qreal baseline = ChordSheetStyle::baselineIn(style.chordMetrics(), height);
        for (const WrappedText::Line &line : m_chord->lines()) {
            runs.append({SheetRun::Kind::Chord, line.text,
                         QRectF(right - line.width, top, line.width, height), top + baseline,
                         style.chordFont(), true, Qt::LeftToRight});
            top += height;
        }
    } else {
        // This skips the empty chord line reserved when the block has no chord.
        top += m_chordHeight;
    }
    const qreal height = style.lyricLineHeight();
    const qreal baseline = ChordSheetStyle::baselineIn(style.lyricMetrics(), height);
    for (const WrappedText::Line &line : m_lyric.lines()) {
        // An empty lyric line draws nothing; its height is already counted.
        if (!line.text.isEmpty()) {
            runs.append({SheetRun::Kind::Lyric, line.text,
                         QRectF(right - line.width, top, line.width, height), top + baseline,
                         style.lyricFont(), false, Qt::RightToLeft});
        }
        top += height;
    }
}
