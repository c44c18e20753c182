/*
 * Reports whether a non-empty family name is in the system's font database.
 */
#include "InstalledFonts.h"

#include <QFontDatabase>

InstalledFonts::InstalledFonts(QObject *parent)
    : QObject(parent)
{
}

bool InstalledFonts::has(const QString &family)
{
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}
