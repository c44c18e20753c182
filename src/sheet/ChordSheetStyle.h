#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

// The fonts and the vertical measures of one chord sheet, derived from the
// sizes its caller asks for and the application's text scale. Every size
// that follows from a font size (line heights, the blank-line gap, the
// chordless gap) scales with the text; the fixed spacings (inset, space
// around titles and below lines) do not.
//
// Glyphs are drawn at whole pixel sizes (Qt's pixel fonts are integral);
// line heights keep the exact, unrounded product, so a sheet's height does
// not jump as a size slider moves.
class ChordSheetStyle
{
public:
    static constexpr qreal kInset = 16;
    static constexpr qreal kHeaderSpaceAbove = 16;
    static constexpr qreal kHeaderSpaceBelow = 8;
    static constexpr qreal kLineSpaceBelow = 4;

    static constexpr qreal kBlankGapFactor = 0.8;   // × lyric size
    static constexpr qreal kHeaderSizeFactor = 1.4; // × lyric size
    static constexpr qreal kHeaderLineFactor = 1.3; // × title size
    static constexpr qreal kChordLineFactor = 1.2;  // × chord size
    static constexpr qreal kLyricLineFactor = 1.4;  // × lyric size
    // Tab lines stand close, so the strings of a tab read as one block.
    static constexpr qreal kPreformattedLineFactor = 1.2; // × lyric size

    // An empty family means the interface font (the bundled Rubik).
    ChordSheetStyle(qreal fontSize, qreal chordFontSize, const QString &fontFamily = {},
                    qreal textScale = 1.0);

    const QFont &lyricFont() const { return m_lyricFont; }
    const QFont &chordFont() const { return m_chordFont; }
    const QFont &headerFont() const { return m_headerFont; }
    // The lyric size in the system's fixed-width font, whatever the sheet's
    // family: tablature lines up by columns.
    const QFont &preformattedFont() const { return m_preformattedFont; }
    const QFontMetricsF &preformattedMetrics() const { return m_preformattedMetrics; }
    qreal preformattedLineHeight() const { return m_preformattedLineHeight; }
    const QFontMetricsF &lyricMetrics() const { return m_lyricMetrics; }
    const QFontMetricsF &chordMetrics() const { return m_chordMetrics; }
    const QFontMetricsF &headerMetrics() const { return m_headerMetrics; }

    qreal lyricLineHeight() const { return m_lyricLineHeight; }
    qreal chordLineHeight() const { return m_chordLineHeight; }
    // A sheet of lyrics alone keeps no room for chords over its lines.
    void dropChordLine() { m_chordLineHeight = 0; }
    qreal headerLineHeight() const { return m_headerLineHeight; }
    qreal blankGap() const { return m_blankGap; }
    // The least room between a chord name and the block after it: one space
    // of the chord font. Without it, chords over short syllables run
    // together ("G7Dm7Am").
    qreal chordGap() const { return m_chordGap; }

    // The y of the base line of a text set in `metrics` within a line box of
    // `lineHeight` whose top is at 0: the glyph box sits centred, the extra
    // height shared evenly above and below.
    static qreal baselineIn(const QFontMetricsF &metrics, qreal lineHeight);

private:
    static QFont makeFont(const QString &family, qreal pixelSize, bool bold);
    static QFont makeFixedFont(qreal pixelSize);

    QFont m_lyricFont;
    QFont m_chordFont;
    QFont m_headerFont;
    QFont m_preformattedFont;
    QFontMetricsF m_lyricMetrics;
    QFontMetricsF m_chordMetrics;
    QFontMetricsF m_headerMetrics;
    QFontMetricsF m_preformattedMetrics;
    qreal m_preformattedLineHeight;
    qreal m_lyricLineHeight;
    qreal m_chordLineHeight;
    qreal m_headerLineHeight;
    qreal m_blankGap;
    qreal m_chordGap;
};
