/*
 * Gives the fixed list of families offered by default; the static list is built on the first call
 * and the same object is returned after.
 */
#include "BuiltInFonts.h"

using namespace Qt::StringLiterals;

const QStringList &BuiltInFonts::names()
{
    static const QStringList fonts = {
        u"Arial"_s,           u"Arial Black"_s,  u"Calibri"_s,     u"Cambria"_s,
        u"Comic Sans MS"_s,   u"Consolas"_s,     u"Courier New"_s, u"David"_s,
        u"Frank Ruehl"_s,     u"Georgia"_s,      u"Impact"_s,      u"Lucida Console"_s,
        u"Miriam"_s,          u"Narkisim"_s,     u"Segoe UI"_s,    u"Tahoma"_s,
        u"Times New Roman"_s, u"Trebuchet MS"_s, u"Verdana"_s,
    };
    return fonts;
}
