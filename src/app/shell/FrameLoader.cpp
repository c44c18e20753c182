#include "FrameLoader.h"

#include "AppLogging.h"
#include "AppTheme.h"
#include "LanguageController.h"
#include "RepairNotices.h"
#include "UserMessages.h"
#include "app_info/AppInfo.h"
#include "data/database/DatabaseManager.h"
#include "library/LibraryController.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"
#include "theme/ThemeController.h"
#include "window/WindowControl.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

void FrameLoader::prepareApplication(QGuiApplication &app)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;

    AppInfo::applyApplicationIdentity();
    app.setApplicationDisplayName(AppInfo::name());
    app.setApplicationVersion(AppInfo::version());
    // The installed desktop entry (packaging/): a desktop matches the
    // window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(u"org.tunevault.Tunevault"_s);

    QQuickStyle::setStyle(u"Material"_s);

    // A missing icon leaves the platform's default; nothing else depends on it.
    const QIcon icon(u":/assets/TUNEVAULT_ICON.png"_s);
    if (!icon.isNull())
        app.setWindowIcon(icon);

    for (const QString &file : {u":/fonts/Rubik_400Regular.ttf"_s, u":/fonts/Rubik_500Medium.ttf"_s,
                                u":/fonts/Rubik_700Bold.ttf"_s}) {
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcTheme) << "cannot load bundled font" << file;
    }
    QFont font(AppTheme::fontFamily());
    app.setFont(font);

    // The system's language until the settings are read: a start that
    // fails before then still says why in a language the user reads.
    LanguageController::instance()->prepare();
}

QUrl FrameLoader::rootViewUrl()
{
    return QUrl(u"qrc:/Tunevault/Ui/TunevaultApp.qml"_s);
}

QQuickWindow *FrameLoader::loadRootView(QQmlApplicationEngine &engine)
{
    engine.addImportPath(u"qrc:/"_s);
    // A large library takes a while to read, and building the window keeps
    // this thread busy for longer still: the songs box is read on another
    // thread meanwhile, and the library takes it once the first frame is up.
    AppState::instance().library().prepareInBackground();
    // The stored theme and text scale must be in effect for the first
    // frame, whether or not the first screen happens to read a setting.
    ThemeController::instance()->follow(AppState::instance().settings());
    LanguageController::instance()->attachEngine(&engine);
    LanguageController::instance()->follow(AppState::instance().settings());
    engine.load(rootViewUrl());
    const QList<QObject *> roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    if (!window)
        throw std::runtime_error("the main window could not be built (see the QML errors above)");
    WindowControl::instance()->attachWindow(window);
    // From here a report has a snack bar to appear in: repairs of damaged
    // box files made while starting are told now, later ones as they happen.
    RepairNotices::watch(DatabaseManager::store());
    UserMessages::instance()->watch(AppState::instance().settings());

    // The songs load once the first frame is on screen: with 20,000 songs
    // the load takes a quarter of a second, and the window should show the
    // library's placeholders meanwhile rather than nothing. A window that
    // never draws (started minimised) must not keep the library empty, so
    // a second later it starts regardless.
    LibraryController *library = LibraryController::instance();
    QObject::connect(
        window, &QQuickWindow::frameSwapped, library,
        [library] { QTimer::singleShot(0, library, &LibraryController::start); },
        Qt::SingleShotConnection);
    QTimer::singleShot(1000, library, &LibraryController::start);
    return window;
}

bool FrameLoader::showStartupError(QQmlApplicationEngine &engine, const QString &message)
{
    engine.addImportPath(u"qrc:/"_s);
    engine.setInitialProperties({{u"message"_s, message}});
    engine.load(QUrl(u"qrc:/Tunevault/Ui/shared/StartupErrorWindow.qml"_s));
    return !engine.rootObjects().isEmpty();
}
