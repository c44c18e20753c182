#pragma once

#include "SheetRun.h"
#include "WrappedText.h"
#include "domain/ChordBlock.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

class ChordSheetStyle;

// One chord with the lyric sung from it, laid out: the chord name on top
// (bold, left to right, in the chord font), the lyric below it (in the lyric
// font, shaped in the direction of the line it belongs to), both against
// the block's start edge: the right edge in a right-to-left line, the left
// edge in a left-to-right one.
// A block without a chord keeps an empty chord line on top, so its lyric
// stays level with lyrics under chords; an empty lyric still takes a line.
// A block is at least as wide as its chord and one chord-font space, so the
// next chord never touches this one, however short the syllable under it.
// Either part wraps onto further lines only when it is wider on its own than
// the whole line.
class ChordBlockLayout
{
public:
    static ChordBlockLayout layout(const ChordBlock &block, const ChordSheetStyle &style,
                                   qreal maxWidth, Qt::LayoutDirection direction);

    const ChordBlock &block() const { return m_block; }
    // Never wider than the width it was laid out at.
    QSizeF size() const { return m_size; }
    // The width it would take with no limit: chord or lyric on one line.
    qreal naturalWidth() const { return m_naturalWidth; }
    // The height of the chord part (the gap when there is no chord).
    qreal chordHeight() const { return m_chordHeight; }

    Qt::LayoutDirection direction() const { return m_direction; }

    // Appends the block's texts, the block placed at `rect`.
    void appendRuns(const QRectF &rect, const ChordSheetStyle &style, QList<SheetRun> &runs) const;

private:
    ChordBlock m_block;
    std::optional<WrappedText> m_chord;
    WrappedText m_lyric;
    QSizeF m_size;
    qreal m_naturalWidth = 0;
    qreal m_chordHeight = 0;
    Qt::LayoutDirection m_direction = Qt::RightToLeft;
};
