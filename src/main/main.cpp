// The program's entry: the interface binding, the store, the window and the
// root view, strictly in that order (see StartupSequence for why).

#include "TunevaultPlugins.h"
#include "app_info/AppInfo.h"
#include "app_info/LaunchArguments.h"
#include "app_info/LocalTimeZone.h"
#include "data/database/DatabaseManager.h"
#include "library/OpenedFiles.h"
#include "settings/AutomaticBackupList.h"
#include "shell/FrameLoader.h"
#include "startup/StartupSequence.h"
#include "state/settings/SettingsBox.h"
#include "window/FileHandover.h"
#include "window/WindowControl.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QThread>
#include <QWindow>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
namespace tunevault_main {
// A later start asked for the window: out of the minimised state, over the
// others, with the keyboard.
void bringToFront()
{
    QWindow *window = WindowControl::instance()->window();
    if (!window)
        return;
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
}
} // namespace tunevault_main
} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window system is reached: works without a display.
    {
        QStringList raw;
        for (int i = 1; i < argc; ++i)
            raw.append(QString::fromLocal8Bit(argv[i]));
        const LaunchArguments::Action asked = LaunchArguments::informationAsked(raw);
        if (asked == LaunchArguments::Action::ShowVersion) {
            std::printf("tunevault %s\n", qPrintable(AppInfo::version()));
            return 0;
        }
        if (asked == LaunchArguments::Action::ShowHelp) {
            std::printf("%s", qPrintable(LaunchArguments::usage(u"tunevault"_s)));
            return 0;
        }
    }
    // 0. Before any thread: the local zone is read once (see LocalTimeZone).
    LocalTimeZone::readOnce();
    // 1. The interface binding, so platform services exist before any frame.
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);

    // Song files to offer for import; Qt has taken its own options out.
    const LaunchArguments launch =
        LaunchArguments::parse(app.arguments().mid(1), QDir::currentPath());
    if (launch.action == LaunchArguments::Action::Fail) {
        std::fprintf(stderr, "tunevault: %s\n", qPrintable(launch.error));
        return 2;
    }
    // When Tunevault already runs on this data folder, its window takes the
    // files and comes to the front; this start ends there.
    QString handoverName;
    try {
        handoverName = FileHandover::serverNameFor(DatabaseManager::dataFolder());
    } catch (const std::exception &) {
        // No data folder at all: the start below says so.
    }
    if (!handoverName.isEmpty() && FileHandover::handOver(handoverName, launch.files))
        return 0;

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
    // Later starts hand their files to this window. Only now, holding the
    // data folder: the socket of a program that crashed is then safe to
    // replace. Not receiving them is no reason to fail the start.
    FileHandover handover(handoverName);
    startup.addStep(QStringLiteral("listen for later starts"), [&handover] {
        if (handover.serverName().isEmpty() || !handover.listen())
            return;
        QObject::connect(&handover, &FileHandover::filesHandedOver, &handover,
                         [](const QStringList &files) {
                             OpenedFiles::instance()->offer(files);
                             tunevault_main::bringToFront();
                         });
    });
    // 3. The window: shown and focused once it exists, full screen 300 ms on.
    startup.addStep(QStringLiteral("prepare the window"),
                    [] { WindowControl::instance()->initWindow(); });
    // 4. The root view.
    startup.addStep(QStringLiteral("build the main window"),
                    [&engine] { FrameLoader::loadRootView(engine); });
    // The library offers them once it is shown.
    startup.addStep(QStringLiteral("offer the files opened"), [&launch] {
        OpenedFiles::instance()->offer(FileHandover::acceptedFiles(launch.files));
    });
    // 5. The day's automatic backup, on a thread of its own once the library
    //    is read. Not part of FrameLoader: the frame's tests would each write
    //    one into their data folders.
    startup.addStep(QStringLiteral("plan the automatic backup"),
                    [] { AutomaticBackupList::instance()->startWhenLibraryReady(); });

    const StartupSequence::Result result = startup.run();
    if (!result.ok) {
        // Two starts at once: the other one may have taken the data folder
        // a moment before this one tried and be about to listen. Short
        // waits: a window that does not answer must not hold up the error.
        if (!handoverName.isEmpty()) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (FileHandover::handOver(handoverName, launch.files, 300))
                    return 0;
                QThread::msleep(200);
            }
        }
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
