#include "ChordSheetPainter.h"

#include "ChordSheetLayout.h"

#include <QPainter>

namespace {

template <class Wanted>
void paintRuns(QPainter &painter, const ChordSheetLayout &sheet, const QColor &textColor,
               const QColor &chordColor, Wanted wanted)
{
    painter.save();
    const QPen textPen(textColor);
    const QPen chordPen(chordColor);
    for (const SheetRun &run : sheet.runs()) {
        if (!wanted(run))
            continue;
        painter.setFont(run.font);
        painter.setPen(run.kind == SheetRun::Kind::Chord ? chordPen : textPen);
        // Drawn from a point, a text of either direction covers exactly its
        // advance to the right of that point; the direction decides only the
        // order of its pieces (and puts a right-to-left text's trailing space
        // on its left, where the gap to the next block belongs). Alignment
        // flags are not used: in a right-to-left paint they flip.
        painter.setLayoutDirection(run.direction);
        painter.drawText(QPointF(run.rect.left(), run.baseline), run.text);
    }
    painter.restore();
}

} // namespace

void ChordSheetPainter::paint(QPainter &painter, const ChordSheetLayout &sheet,
                              const QColor &textColor, const QColor &chordColor, const QRectF &area)
{
    paintRuns(painter, sheet, textColor, chordColor, [&area](const SheetRun &run) {
        // Glyphs may reach a little past their line box (accents, tall
        // fallback glyphs); a run near the area's edge is drawn rather than
        // cut off at a tile seam.
        const qreal reach = run.rect.height();
        return area.isNull() || area.intersects(run.rect.adjusted(-reach, -reach, reach, reach));
    });
}

void ChordSheetPainter::paintBand(QPainter &painter, const ChordSheetLayout &sheet,
                                  const QColor &textColor, const QColor &chordColor, qreal top,
                                  qreal bottom)
{
    paintRuns(painter, sheet, textColor, chordColor, [top, bottom](const SheetRun &run) {
        return run.rect.top() >= top && run.rect.top() < bottom;
    });
}
