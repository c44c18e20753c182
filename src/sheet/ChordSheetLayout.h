#pragma once

#include "ChordLineCache.h"
#include "ChordLineLayout.h"
#include "SheetRun.h"
#include "domain/ChordSpelling.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <limits>

// A whole chord-marked song laid out as a chord sheet, independent of any
// screen: the same result is drawn by the song view and will be printed.
//
// The text (transposed first when asked) is split at every line feed, and
// each line becomes one row, stacked top to bottom:
//   - a blank line (nothing but white space) is a gap of 0.8 × the lyric size;
//   - a line starting with "##" is a section title: "##" and the white space
//     after it removed, never parsed for chords, bold at 1.4 × the lyric size
//     with a line height of 1.3 × that, 16 px above and 8 below;
//   - a line drawn as written (TabLines: tablature) is one left-to-right
//     run in the fixed-width font at the lyric size, 1.2 × that high, at the
//     column's left edge, never wrapped and with no chord row over it;
//   - every other line is a ChordLineLayout with 4 px below.
// Each title and chord line reads in the direction of its own text (its
// first strong letter; right to left, as the page, when it has none), and
// aligns to the column's edge on that side, as a paragraph of that
// direction would: a Hebrew line to the right edge, an English one to the
// left. The column is only as wide as its widest row and never wider than
// the width given less the 16 px inset on either side. The sheet is that
// column with the inset around it.
class ChordSheetLayout
{
public:
    struct Options
    {
        QString text;
        int transposeSteps = 0;
        // How transposed chords are written, and the key the text is written
        // in (spelling by key spells by where it lands).
        ChordSpelling::Choice spelling = ChordSpelling::Choice::Sharps;
        QString key;
        // Chords left out, and the lines that held only chords with them.
        bool lyricsOnly = false;
        qreal fontSize = 16;
        qreal chordFontSize = 14;
        // Empty: the interface font.
        QString fontFamily;
        // The application-wide text scale; multiplies every size derived
        // from a font size.
        qreal textScale = 1.0;
        // The width the sheet may take, inset included. Unlimited by default.
        qreal width = std::numeric_limits<qreal>::infinity();
    };

    enum class RowKind { Blank, Header, ChordLine, Preformatted };

    struct Row
    {
        RowKind kind = RowKind::Blank;
        // The row's content in sheet coordinates, the spacing above and
        // below it excluded. A blank row is a zero-width gap at the right
        // edge of the column.
        QRectF rect;
        qreal spaceAbove = 0;
        qreal spaceBelow = 0;
        // Chord lines: each block's box in sheet coordinates, in storage
        // order, and the flow row each block landed on.
        QList<QRectF> blocks;
        QList<int> blockRows;
    };

    // With a cache, lines laid out by an earlier call at the same measures
    // are taken from it (the result is the same).
    static ChordSheetLayout layout(const Options &options, ChordLineCache *cache = nullptr);

    // The sheet: the column plus the inset on every side.
    QSizeF size() const { return m_size; }
    // The sheet's width with no limit on the width (no line wrapping): what
    // a caller offers when it lets the sheet take its natural size.
    qreal naturalWidth() const { return m_naturalWidth; }
    const QList<Row> &rows() const { return m_rows; }
    // Everything to draw, top to bottom.
    const QList<SheetRun> &runs() const { return m_runs; }

    // A section title as drawn: the line without its "##" and the white
    // space after it.
    static QString headerTitle(const QString &line);
    // `title` with each bracketed chord isolated as a left-to-right run, so
    // that inside Hebrew "[F#m7/C#]" does not turn into "[#F#m7/C]".
    static QString isolateChords(const QString &title);

private:
    QSizeF m_size;
    qreal m_naturalWidth = 0;
    QList<Row> m_rows;
    QList<SheetRun> m_runs;
};
