#pragma once

#include "ThemeData.h"

// The two themes of the application. Both use the Material style with the
// Rubik family for interface text; song text may use another family chosen in
// the settings, which the song views apply themselves.
class AppTheme
{
public:
    static ThemeData light();
    static ThemeData dark();

    // The family of all interface text.
    static QString fontFamily();
};
