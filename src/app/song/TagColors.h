#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

// How a tag's stored colour text is read and what is drawn on it (QML
// singleton `TagColors`).
//
// Reading: the first "#" is removed wherever it stands, "FF" is put in
// front, and the result must be one hexadecimal number (0-9, A-F in either
// case, nothing else, no spaces). Its low 32 bits are the colour as ARGB, so
// "#RRGGBB" is opaque and "#AARRGGBB" keeps its alpha; higher bits are
// ignored. Anything else, the empty text included, is no colour; the chip
// then takes the theme's look and no error is shown.
//
// Contrast: on a colour whose relative luminance is above 0.4 the name is
// near-black (black at 87%), otherwise white; exactly 0.4 gives white.
class TagColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kLuminanceThreshold = 0.4;
    static constexpr QRgb kDarkText = 0xDE000000; // black at 87%
    static constexpr QRgb kLightText = 0xFFFFFFFF;

    explicit TagColors(QObject *parent = nullptr);

    static std::optional<QColor> parse(const QString &colorText);
    // The sRGB relative luminance, 0 for black to 1 for white; alpha plays
    // no part.
    static double relativeLuminance(const QColor &color);
    static QColor textOnLuminance(double luminance);
    static QColor textOn(const QColor &fill) { return textOnLuminance(relativeLuminance(fill)); }

    // What a tag chip draws, given the tag's colour text and the theme's
    // primary colour: its own colour with the contrast text, or the primary
    // at 15% with the name in the primary colour.
    Q_INVOKABLE static bool hasColor(const QString &colorText);
    Q_INVOKABLE static QColor chipFill(const QString &colorText, const QColor &primary);
    Q_INVOKABLE static QColor chipText(const QString &colorText, const QColor &primary);
};
