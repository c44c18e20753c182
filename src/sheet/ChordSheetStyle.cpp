#include "ChordSheetStyle.h"

#include "AppTheme.h"

#include <algorithm>

namespace {

// A size of zero or less draws nothing and takes no height; it must not turn
// line heights negative and fold rows into each other.
qreal scaled(qreal size, qreal textScale)
{
    return std::max(0.0, size) * std::max(0.0, textScale);
}

} // namespace

ChordSheetStyle::ChordSheetStyle(qreal fontSize, qreal chordFontSize, const QString &fontFamily,
                                 qreal textScale)
    : m_lyricFont(makeFont(fontFamily, scaled(fontSize, textScale), false))
    , m_chordFont(makeFont(fontFamily, scaled(chordFontSize, textScale), true))
    , m_headerFont(makeFont(fontFamily, kHeaderSizeFactor * scaled(fontSize, textScale), true))
    , m_preformattedFont(makeFixedFont(scaled(fontSize, textScale)))
    , m_lyricMetrics(m_lyricFont)
    , m_chordMetrics(m_chordFont)
    , m_headerMetrics(m_headerFont)
    , m_preformattedMetrics(m_preformattedFont)
    , m_preformattedLineHeight(kPreformattedLineFactor * scaled(fontSize, textScale))
    , m_lyricLineHeight(kLyricLineFactor * scaled(fontSize, textScale))
    , m_chordLineHeight(kChordLineFactor * scaled(chordFontSize, textScale))
    , m_headerLineHeight(kHeaderLineFactor * kHeaderSizeFactor * scaled(fontSize, textScale))
    , m_blankGap(kBlankGapFactor * scaled(fontSize, textScale))
    , m_chordGap(m_chordMetrics.horizontalAdvance(u' '))
{
}

QFont ChordSheetStyle::makeFont(const QString &family, qreal pixelSize, bool bold)
{
    QFont font(family.isEmpty() ? AppTheme::fontFamily() : family);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont ChordSheetStyle::makeFixedFont(qreal pixelSize)
{
    // The family name alone is not enough where "monospace" is no alias
    // (Windows, macOS): the hint picks the system's fixed-width face there.
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

qreal ChordSheetStyle::baselineIn(const QFontMetricsF &metrics, qreal lineHeight)
{
    return (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
}
