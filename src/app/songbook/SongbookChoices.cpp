#include "SongbookChoices.h"

#include "SongbookPageSetup.h"
#include "state/AppState.h"
#include "state/settings/BuiltInFonts.h"
#include "state/settings/Settings.h"

using namespace Qt::StringLiterals;

SongbookChoices::SongbookChoices(QObject *parent)
    : QObject(parent)
{
}

QStringList SongbookChoices::pageSizes()
{
    return SongbookPageSetup::pageSizeNames();
}

QStringList SongbookChoices::orientations()
{
    return SongbookPageSetup::orientationNames();
}

QStringList SongbookChoices::positions()
{
    return SongbookPageSetup::positionNames();
}

QStringList SongbookChoices::tocPositions()
{
    return {u"בתחילת הספר"_s, u"בסוף הספר"_s};
}

QStringList SongbookChoices::fontFamilies()
{
    QStringList families{u"Rubik"_s};
    for (const QString &name :
         BuiltInFonts::names() + AppState::instance().settings().customFonts()) {
        if (!families.contains(name))
            families.append(name);
    }
    return families;
}
