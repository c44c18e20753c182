/*
 * Reads a tag's colour text into an ARGB colour, measures its relative luminance and picks the
 * text colour for it. When the text is no colour, the chip helpers fall back to the theme's
 * primary colour.
 */
#include "TagColors.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

double linear(int channel)
{
    // Converts one sRGB channel to linear light: 0 gives 0 and 255 gives 1.
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

TagColors::TagColors(QObject *parent)
    : QObject(parent)
{
}

std::optional<QColor> TagColors::parse(const QString &colorText)
{
    if (colorText.isEmpty())
        return std::nullopt;
    QString digits = colorText;
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0)
        digits.remove(hash, 1);
    // "#336699" becomes "FF336699", which reads as 0xFF336699, opaque. "#80336699" becomes
    // "FF80336699"; its leading FF shifts out past 32 bits, leaving 0x80336699.
    digits.prepend(u"FF"_s);
    // Only the low 32 bits count, so the number is folded as it is read and
    // a text of any length is read without overflow.
    quint32 value = 0;
    for (QChar c : std::as_const(digits)) {
        const int digit = hexValue(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<quint32>(digit);
    }
    return QColor::fromRgba(value);
}

double TagColors::relativeLuminance(const QColor &color)
{
    const QRgb rgb = color.rgb();
    // White gives 0.2126 + 0.7152 + 0.0722 = 1.
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

QColor TagColors::textOnLuminance(double luminance)
{
    return QColor::fromRgba(luminance > kLuminanceThreshold ? kDarkText : kLightText);
}

bool TagColors::hasColor(const QString &colorText)
{
    return parse(colorText).has_value();
}

QColor TagColors::chipFill(const QString &colorText, const QColor &primary)
{
    if (const std::optional<QColor> color = parse(colorText))
        return *color;
    QColor tint = primary;
    // The primary's own alpha is scaled, so an opaque primary gets 0.15 and one at 0.5 gets 0.075.
    tint.setAlphaF(tint.alphaF() * 0.15f);
    return tint;
}

QColor TagColors::chipText(const QString &colorText, const QColor &primary)
{
    if (const std::optional<QColor> color = parse(colorText))
        return textOn(*color);
    return primary;
}
