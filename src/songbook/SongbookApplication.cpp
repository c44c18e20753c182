/*
 * Makes the application object for a process that prints books without a window. create() picks
 * the offscreen platform when no platform or display is named, then builds a QGuiApplication, and
 * only then registers the bundled fonts, which need that application to exist.
 */
#include "SongbookApplication.h"

#include "AppTheme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

std::unique_ptr<QCoreApplication> SongbookApplication::create(int &argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A book is printed, not shown: without a display (a server, a script
    // over ssh) the default platform would end the process.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    loadBundledFonts();
    return app;
}

// True only when the current instance is a QGuiApplication; false for a plain QCoreApplication or
// for none.
bool SongbookApplication::isReady()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void SongbookApplication::loadBundledFonts()
{
    // Registration is skipped when the theme's family is already installed.
    if (QFontDatabase::families().contains(AppTheme::fontFamily()))
        return;
    for (const QString &file : {u":/fonts/Rubik_400Regular.ttf"_s, u":/fonts/Rubik_500Medium.ttf"_s,
                                u":/fonts/Rubik_700Bold.ttf"_s}) {
        // A negative id means the font was not added; printing goes on with a warning.
        if (QFontDatabase::addApplicationFont(file) < 0)
            qWarning("cannot load the bundled font %s", qPrintable(file));
    }
}
