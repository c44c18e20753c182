#pragma once

#include "ChordLineLayout.h"

#include <QHash>
#include <QString>

// Lines of a chord sheet already laid out, kept between two layouts of the
// same sheet. An edit changes one line; with the cache the sheet lays out
// that line and takes every other from here, which is what lets the
// editor's preview follow each keystroke of a long song within the frame.
//
// A layout is only reusable at the same measures, so the cache is tied to
// them: begin() with other measures forgets everything. Lines not used by
// the last layout are dropped at the next begin(), so the cache never
// holds more than two sheets' lines.
class ChordLineCache
{
public:
    struct Measures
    {
        qreal fontSize = 0;
        qreal chordFontSize = 0;
        QString fontFamily;
        qreal textScale = 0;
        qreal available = 0;
        // Lyrics alone: no room over the lines for chords.
        bool lyricsOnly = false;
        // The direction of lines without letters: the sheet's own.
        Qt::LayoutDirection neutralDirection = Qt::RightToLeft;

        friend bool operator==(const Measures &, const Measures &) = default;
    };

    void begin(const Measures &measures);
    // The line laid out at the current measures, from the cache when it was
    // laid out before.
    const ChordLineLayout &line(const QString &text, const ChordSheetStyle &style);

    // Lines laid out anew since begin() (tests and benchmarks).
    int misses() const { return m_misses; }

private:
    Measures m_measures;
    bool m_started = false;
    QHash<QString, ChordLineLayout> m_used;
    QHash<QString, ChordLineLayout> m_previous;
    int m_misses = 0;
};
