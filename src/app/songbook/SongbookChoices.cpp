/*
 * Hands QML the name lists behind the template's stored indexes, passing most of them through from
 * SongbookPageSetup and building the font list anew on each call.
 */
#include "SongbookChoices.h"

#include "SongbookPageSetup.h"
#include "state/AppState.h"
#include "state/settings/BuiltInFonts.h"
#include "state/settings/Settings.h"

#include <QCoreApplication>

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
    // The two names are in stored-index order, for tocPositionIndex 0 and 1.
    return {QCoreApplication::translate("SongbookChoices", "בתחילת הספר"),
            QCoreApplication::translate("SongbookChoices", "בסוף הספר")};
}

QStringList SongbookChoices::fontFamilies()
{
    // Rubik always comes first; the built-in names and then the custom ones follow, each only
    // once, so a custom font that shares a built-in name is not listed twice.
    QStringList families{u"Rubik"_s};
    for (const QString &name :
         BuiltInFonts::names() + AppState::instance().settings().customFonts()) {
        if (!families.contains(name))
            families.append(name);
    }
    return families;
}
