#pragma once

#include <QStringList>

// The font families offered for song text without the user adding any. No
// font files come with the program: a family shows only where it is
// installed.
class BuiltInFonts
{
public:
    static const QStringList &names();
};
