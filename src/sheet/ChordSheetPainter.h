#pragma once

#include <QColor>
#include <QRectF>

class ChordSheetLayout;
class QPainter;

// Draws a laid-out chord sheet: chords in the chord colour, lyrics and
// titles in the text colour. Works on any paint device (a screen tile, an
// image, a PDF page) in the sheet's logical-pixel coordinates; the caller
// sets up any translation or scale.
class ChordSheetPainter
{
public:
    ChordSheetPainter() = delete;

    // Draws the runs that reach into `area` (sheet coordinates); a null area
    // draws them all.
    static void paint(QPainter &painter, const ChordSheetLayout &sheet, const QColor &textColor,
                      const QColor &chordColor, const QRectF &area = {});

    // Draws exactly the runs whose line box starts within [top, bottom)
    // (sheet coordinates) and nothing else, however near: a page of a
    // printed book shows each line once, on one side of a page break.
    static void paintBand(QPainter &painter, const ChordSheetLayout &sheet, const QColor &textColor,
                          const QColor &chordColor, qreal top, qreal bottom);
};
