#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QString>

class QFont;

// One piece of text broken into lines no wider than a given width, the way
// Qt shapes it: at word boundaries, and inside a word only when the word
// alone is wider than the line. Text that fits stays one line, trailing
// spaces included (they keep the gap to the next block of a chord line).
class WrappedText
{
public:
    // Widths come from floating-point sums of glyph advances; a text measured
    // at exactly the available width must not be pushed to the next line by
    // the last bit of rounding. Everything that decides whether a piece fits
    // a width allows this much.
    static constexpr qreal kFitTolerance = 1e-6;

    struct Line
    {
        QString text;
        qreal width = 0; // the advance of `text`
    };

    // `direction` is the paragraph direction the text is shaped in; it
    // decides how mixed Hebrew and Latin are ordered, not where breaks fall.
    static WrappedText layout(const QString &text, const QFont &font, const QFontMetricsF &metrics,
                              qreal maxWidth, Qt::LayoutDirection direction);

    // Never empty: an empty text is one empty line.
    const QList<Line> &lines() const { return m_lines; }
    // The widest line.
    qreal width() const { return m_width; }
    // The advance of the whole text on one line, whatever the width given.
    qreal naturalWidth() const { return m_naturalWidth; }

private:
    QList<Line> m_lines;
    qreal m_width = 0;
    qreal m_naturalWidth = 0;
};
