#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

// One piece of text of a laid-out chord sheet, placed and ready to draw: a
// chord name, one line of a lyric, one line of a section title, or one line
// drawn as written (tablature, in a fixed-width font). Positions
// are in the sheet's own coordinates (its top-left corner at 0,0, inset
// included), in logical pixels.
struct SheetRun
{
    enum class Kind { Chord, Lyric, Header, Preformatted };

    Kind kind = Kind::Lyric;
    // What is drawn. Header titles carry directional isolates around their
    // bracketed chords so a chord name keeps its order inside Hebrew.
    QString text;
    // The line box the text sits in: exactly as wide as the text's advance,
    // as tall as the line height of its kind.
    QRectF rect;
    // The y of the base line; the glyphs sit centred in the line box.
    qreal baseline = 0;
    QFont font;
    bool bold = false;
    // The paragraph direction the text is shaped with: chords always left to
    // right, lyrics and titles in the direction of their own line.
    Qt::LayoutDirection direction = Qt::RightToLeft;
};
