#pragma once

#include <QColor>

#include <optional>

// The application's own colours carried inside a theme: for now only the
// colour chord names are drawn in. Interpolated while the theme changes so
// chords fade with everything else instead of jumping.
class TunevaultColors
{
public:
    // Readers that find no theme extension draw chords in amber.
    static constexpr QRgb kFallbackChordColor = 0xFFFFC107;

    TunevaultColors() = default;
    explicit TunevaultColors(QColor chordColor)
        : m_chordColor(chordColor)
    {
    }

    QColor chordColor() const { return m_chordColor; }

    // This extension unchanged when `other` is absent; otherwise the colour
    // at fraction t between this one (t = 0) and `other` (t = 1). t outside
    // 0..1 is clamped: an overshooting animation curve must not produce
    // colours outside either theme.
    TunevaultColors lerp(const std::optional<TunevaultColors> &other, double t) const;

    static QColor lerpColor(const QColor &a, const QColor &b, double t);

    friend bool operator==(const TunevaultColors &a, const TunevaultColors &b)
    {
        return a.m_chordColor == b.m_chordColor;
    }

private:
    QColor m_chordColor = QColor::fromRgba(kFallbackChordColor);
};
