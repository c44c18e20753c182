#pragma once

#include <QUrl>

class QGuiApplication;
class QQmlApplicationEngine;
class QQuickWindow;

// What the application, its tests and the screenshot tool all do to bring up
// the frame, so that what is tested and looked at is what users run.
class FrameLoader
{
public:
    // Once per process, before any QML is loaded: the Material style, the
    // bundled Rubik font as the interface font, and the system's interface
    // language (LanguageController) until the settings choose one.
    static void prepareApplication(QGuiApplication &app);

    // Loads the root view TunevaultApp into `engine` and hands its window to
    // WindowControl. Throws when the view cannot be built.
    static QQuickWindow *loadRootView(QQmlApplicationEngine &engine);

    static QUrl rootViewUrl();

    // A small window that says why the program could not start, with a
    // button that ends it. False when even that cannot be shown.
    static bool showStartupError(QQmlApplicationEngine &engine, const QString &message);
};
