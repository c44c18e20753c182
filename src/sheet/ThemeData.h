#pragma once

#include "TunevaultColors.h"

#include <QColor>

// One theme's colour roles. The roles the Material style derives by itself
// (hover tints, dividers, disabled text) are not listed: they follow from
// these.
struct ThemeData
{
    bool dark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor background;
    QColor onBackground;
    QColor scaffoldBackground; // the page colour
    TunevaultColors colors;
};
