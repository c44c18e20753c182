#include "TunevaultColors.h"

#include <algorithm>
#include <cmath>

TunevaultColors TunevaultColors::lerp(const std::optional<TunevaultColors> &other, double t) const
{
    if (!other)
        return *this;
    return TunevaultColors(lerpColor(m_chordColor, other->m_chordColor, t));
}

QColor TunevaultColors::lerpColor(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Channel by channel in 8-bit sRGB, rounded: the ends come out exact, so
    // a finished animation lands on the theme's colour and not one step off.
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    const QRgb ra = a.rgba();
    const QRgb rb = b.rgba();
    return QColor(mix(qRed(ra), qRed(rb)), mix(qGreen(ra), qGreen(rb)), mix(qBlue(ra), qBlue(rb)),
                  mix(qAlpha(ra), qAlpha(rb)));
}
