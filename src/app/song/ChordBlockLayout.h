#pragma once

#include "SheetRun.h"
#include "WrappedText.h"
#include "domain/ChordBlock.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

class ChordSheetStyle;

// One chord with the lyric sung from it, laid out: the chord name on top
// (bold, left to right, in the chord font), the lyric below it (right to
// left, in the lyric font), both against the block's start (right) edge.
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
                                   qreal maxWidth);

    const ChordBlock &block() const { return m_block; }
    // Never wider than the width it was laid out at.
    QSizeF size() const { return m_size; }
    // The width it would take with no limit: chord or lyric on one line.
    qreal naturalWidth() const { return m_naturalWidth; }
    // The height of the chord part (the gap when there is no chord).
    qreal chordHeight() const { return m_chordHeight; }

    // Appends the block's texts, its top-right corner placed at `topRight`.
    void appendRuns(QPointF topRight, const ChordSheetStyle &style, QList<SheetRun> &runs) const;

private:
    ChordBlock m_block;
    std::optional<WrappedText> m_chord;
    WrappedText m_lyric;
    QSizeF m_size;
    qreal m_naturalWidth = 0;
    qreal m_chordHeight = 0;
};
