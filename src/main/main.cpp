// The program's entry: the interface binding, the store, the window and the
// root view, strictly in that order (see StartupSequence for why).

#include "TunevaultPlugins.h"
#include "app_info/LocalTimeZone.h"
#include "data/database/DatabaseManager.h"
#include "settings/AutomaticBackupList.h"
#include "shell/FrameLoader.h"
#include "startup/StartupSequence.h"
#include "state/settings/SettingsBox.h"
#include "window/WindowControl.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include <cstdio>

int main(int argc, char *argv[])
{
    // 0. Before any thread: the local zone is read once (see LocalTimeZone).
    LocalTimeZone::readOnce();
    // 1. The interface binding, so platform services exist before any frame.
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);

    QQmlApplicationEngine engine;
    StartupSequence startup;
    // 2. The store, before any window, so that a locked or damaged data
    //    folder stops the start with a message. The settings box is opened
    //    here too: the first frame needs the stored theme, and its lock tells
    //    at once whether another Tunevault has the folder.
    startup.addStep(QStringLiteral("open the data folder"), [] {
        DatabaseManager::initialize();
        DatabaseManager::openBox(SettingsBox::kName);
        WindowControl::instance()->setStoreCloser([] { DatabaseManager::closeAll(); });
    });
    // 3. The window: shown and focused once it exists, full screen 300 ms on.
    startup.addStep(QStringLiteral("prepare the window"),
                    [] { WindowControl::instance()->initWindow(); });
    // 4. The root view.
    startup.addStep(QStringLiteral("build the main window"),
                    [&engine] { FrameLoader::loadRootView(engine); });
    // 5. The day's automatic backup, on a thread of its own once the library
    //    is read. Not part of FrameLoader: the frame's tests would each write
    //    one into their data folders.
    startup.addStep(QStringLiteral("plan the automatic backup"),
                    [] { AutomaticBackupList::instance()->startWhenLibraryReady(); });

    const StartupSequence::Result result = startup.run();
    if (!result.ok) {
        std::fprintf(stderr, "Tunevault cannot start: %s: %s\n", qPrintable(result.failedStep),
                     qPrintable(result.message));
        // Said in a window too: a user who started Tunevault from the desktop
        // never sees standard error.
        QQmlApplicationEngine errorEngine;
        if (!FrameLoader::showStartupError(errorEngine, result.message))
            return 1;
        app.exec();
        return 1;
    }
    return app.exec();
}
