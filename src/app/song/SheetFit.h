#pragma once

#include "ChordSheetLayout.h"

#include <QSizeF>
#include <QStringList>

// The largest song that fits a screen without scrolling: the lyric size and
// the number of columns (one to three) at which every line of the song
// shows at once. A music stand is read from a distance, and a short song at
// the player's size leaves most of a big screen dark.
//
// Columns are cut only between sections (at a "##" header), so a verse is
// never read across two columns; a song with a section too tall for the
// screen at any size fits nothing and is fitted to the width instead, in one
// column that scrolls. Of two choices the larger size wins; at the same size
// fewer columns win. The chord size keeps its ratio to the lyric size.
class SheetFit
{
public:
    SheetFit() = delete;

    struct Result
    {
        qreal fontSize = 0;
        // The text of each column, first (rightmost) first.
        QStringList columns;
        // Nothing fitted: one column at the width, which scrolls.
        bool scrolls = false;
    };

    static constexpr qreal kMinFontSize = 10;
    static constexpr qreal kMaxFontSize = 72;
    static constexpr int kMaxColumns = 3;
    // Between two columns, in logical pixels.
    static constexpr qreal kColumnGap = 48;

    // `base` gives the text and everything but the sizes and the width;
    // `chordRatio` is the chord size over the lyric size.
    static Result fit(const ChordSheetLayout::Options &base, qreal chordRatio, QSizeF area);

    // The text cut before every section header; a text before the first
    // header is a section of its own. Joined with line breaks they give the
    // text back.
    static QStringList sections(const QString &text);
};
