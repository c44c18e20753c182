// tunevault-screenshot --route PATH --theme dark|light --out FILE [--size WxH]
//                      [--text-scale S] [--wait MS] [--exit-dialog]
//
// Builds the real frame, opens PATH, waits for transitions to settle and
// saves the window as a PNG. Run it under xvfb-run for a faithful picture
// (the offscreen platform drops Material shadows); scripts/render-route.sh
// does that for both themes.

#include "TunevaultPlugins.h"
#include "data/database/DatabaseManager.h"
#include "state/AppSettings.h"
#include "router/AppRouter.h"
#include "shell/FrameLoader.h"
#include "theme/ThemeController.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"route"_s, u"The path to open."_s, u"path"_s, u"/"_s});
    parser.addOption({u"theme"_s, u"dark or light."_s, u"theme"_s, u"dark"_s});
    parser.addOption({u"out"_s, u"The PNG file to write."_s, u"file"_s});
    parser.addOption({u"size"_s, u"Window size."_s, u"WxH"_s, u"1280x800"_s});
    parser.addOption({u"text-scale"_s, u"Interface text scale."_s, u"scale"_s, u"1.0"_s});
    parser.addOption({u"wait"_s, u"Settling time in ms."_s, u"ms"_s, u"700"_s});
    parser.addOption({u"exit-dialog"_s, u"Open the exit dialog (as Ctrl+Q does)."_s});
    parser.addOption({u"data-dir"_s, u"Data folder to show (default: an empty temporary one)."_s,
                      u"dir"_s});
    parser.process(app);

    const QString out = parser.value(u"out"_s);
    const QStringList size = parser.value(u"size"_s).split(u'x');
    if (out.isEmpty() || size.size() != 2) {
        std::fputs("tunevault-screenshot: --out FILE is required and --size is WxH\n", stderr);
        return 2;
    }

    // Never the user's own data unless asked: a picture must not change it.
    QTemporaryDir scratch;
    DatabaseManager::setDataFolderOverride(parser.isSet(u"data-dir"_s) ? parser.value(u"data-dir"_s)
                                                                      : scratch.path());
    // Through the settings, as the theme toggle does, so everything that
    // shows the mode agrees (the scratch folder takes the write).
    AppSettings *settings = AppSettings::instance();
    if (settings->themeMode()->isDark() != (parser.value(u"theme"_s) != u"light"_s))
        settings->themeMode()->toggle();
    ThemeController::instance()->finishTransition();
    ThemeController::instance()->setTextScale(parser.value(u"text-scale"_s).toDouble());

    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    try {
        window = FrameLoader::loadRootView(engine);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tunevault-screenshot: %s\n", e.what());
        return 2;
    }
    window->resize(size[0].toInt(), size[1].toInt());
    window->show();

    const QString route = parser.value(u"route"_s);
    if (route != u"/"_s)
        AppRouter::instance()->push(route);

    if (parser.isSet(u"exit-dialog"_s)) {
        QTimer::singleShot(200, window, [window] {
            QMetaObject::invokeMethod(window, "confirmAndExit", Q_ARG(QVariant, QVariant()));
        });
    }

    int exitCode = 0;
    QTimer::singleShot(parser.value(u"wait"_s).toInt(), &app, [&] {
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(out)) {
            std::fprintf(stderr, "tunevault-screenshot: cannot write %s\n", qPrintable(out));
            exitCode = 2;
        }
        app.quit();
    });
    app.exec();
    return exitCode;
}
