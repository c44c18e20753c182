// Start-up to the first frame: the real Tunevault frame next to a bare Qt
// Quick window with one rectangle, each in a fresh process, alternating so
// both see the same machine load. Reports medians and their ratio.
//
//   bench_startup [--runs N]
//
// A child run prints the milliseconds from its process start to the first
// frame swapped on screen; the parent adds the process spawn it measured.

#include "TunevaultPlugins.h"
#include "data/database/DatabaseManager.h"
#include "shell/FrameLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

int runChild(int argc, char *argv[], bool realFrame)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    // A fresh data folder per run, as on a first start; never the user's.
    QTemporaryDir data;
    DatabaseManager::setDataFolderOverride(data.path());
    if (realFrame) {
        FrameLoader::prepareApplication(app);
        DatabaseManager::initialize();
        window = FrameLoader::loadRootView(engine);
    } else {
        engine.loadData("import QtQuick\nWindow { width: 1280; height: 800; "
                        "Rectangle { anchors.fill: parent; color: \"#121212\" } }");
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    }
    if (!window)
        return 2;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&app] {
        std::puts("ready");
        std::fflush(stdout);
        app.quit();
    });
    window->show();
    return app.exec();
}

double spawnOnce(const QString &self, const QString &mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(self, {u"--child"_s, mode});
    child.waitForReadyRead(30000);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(30000);
    if (!child.readAll().startsWith("ready"))
        return -1;
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, qstrcmp(argv[2], "frame") == 0);

    QCoreApplication app(argc, argv);
    int runs = 7;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(u"--runs"_s);
    if (at >= 0 && at + 1 < args.size())
        runs = std::max(1, args.at(at + 1).toInt());

    std::vector<double> baseline;
    std::vector<double> frame;
    for (int i = 0; i < runs; ++i) {
        baseline.push_back(spawnOnce(app.applicationFilePath(), u"baseline"_s));
        frame.push_back(spawnOnce(app.applicationFilePath(), u"frame"_s));
        if (baseline.back() < 0 || frame.back() < 0) {
            std::fputs("bench_startup: a child run failed\n", stderr);
            return 1;
        }
    }
    const double b = median(baseline);
    const double f = median(frame);
    std::printf("start-up to first frame, median of %d runs (%s platform)\n", runs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", u"default"_s)));
    std::printf("  baseline (bare Qt Quick window): %8.1f ms\n", b);
    std::printf("  Tunevault frame:                 %8.1f ms\n", f);
    std::printf("  ratio frame / baseline:          %8.2f\n", f / b);
    return 0;
}
