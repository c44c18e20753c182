// Start-up, each run a fresh process, alternating so every variant sees
// the same machine load; medians and their ratios:
//   1. to the first frame: the real Tunevault frame next to a bare Qt Quick
//      window with one rectangle;
//   2. to a shown library: the first frame whose song list shows every
//      song, with a library of N songs next to an empty library;
//   3. memory at that frame: resident and peak resident memory of the
//      process with N songs less the same with an empty library, next to
//      the size of the songs box.
//
//   bench_startup [--runs R] [--songs N]      (N defaults to 20,000)
//
// A child prints "ready" when its first frame is swapped and "shown" when a
// frame with the whole library is (followed by its resident and peak
// resident memory in kB, from /proc on Linux); the parent times the lines'
// arrival from the moment it spawned the child.

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "TunevaultPlugins.h"
#include "app_info/LocalTimeZone.h"
#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "data/records/Song.h"
#include "library/LibraryController.h"
#include "shell/FrameLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using bench::median;

// VmRSS and VmHWM of this process in kB, or -1 where /proc has none.
std::pair<qint64, qint64> residentMemory()
{
    QFile status(u"/proc/self/status"_s);
    qint64 rss = -1;
    qint64 peak = -1;
    if (!status.open(QIODevice::ReadOnly))
        return {rss, peak};
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "VmRSS:")
            rss = parts[1].toLongLong();
        if (parts.size() >= 2 && parts[0] == "VmHWM:")
            peak = parts[1].toLongLong();
    }
    return {rss, peak};
}

// Child: the bare window ("baseline") or the frame on the data folder given.
int runChild(int argc, char *argv[], bool realFrame, const QString &dataDir, int expectedSongs)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    // A fresh data folder per run unless one is given; never the user's.
    QTemporaryDir fresh;
    DatabaseManager::setDataFolderOverride(dataDir.isEmpty() ? fresh.path() : dataDir);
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
    bool first = true;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (first) {
            first = false;
            std::puts("ready");
            std::fflush(stdout);
        }
        if (!realFrame) {
            app.quit();
            return;
        }
        const LibraryController *library = LibraryController::instance();
        if (library->status() == SongLibrary::Status::Ready
            && library->songs()->count() == expectedSongs) {
            const auto [rss, peak] = residentMemory();
            std::printf("shown %lld %lld\n", static_cast<long long>(rss),
                        static_cast<long long>(peak));
            std::fflush(stdout);
            app.quit();
        }
    });
    window->show();
    return app.exec();
}

struct Timing
{
    double ready = -1;
    double shown = -1;
    double rssKb = -1;
    double peakKb = -1;
};

Timing spawnOnce(const QString &self, const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(self, QStringList{u"--child"_s} + args);
    Timing timing;
    while (timer.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
        if (!child.canReadLine() && !child.waitForReadyRead(100))
            continue;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            if (line == "ready")
                timing.ready = ms;
            else if (line.startsWith("shown")) {
                timing.shown = ms;
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() == 3) {
                    timing.rssKb = parts[1].toDouble();
                    timing.peakKb = parts[2].toDouble();
                }
            }
        }
    }
    child.waitForFinished(30000);
    return timing;
}

// A data folder holding `count` songs, written once for every run.
void fillLibrary(const QString &dir, int count)
{
    DatabaseManager::setDataFolderOverride(dir);
    DatabaseManager::initialize();
    bench::storeLibrarySongs(count);
}

} // namespace

int main(int argc, char *argv[])
{
    // As the application does; the children inherit it.
    LocalTimeZone::readOnce();
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        const bool realFrame = qstrcmp(argv[2], "frame") == 0;
        const QString dataDir = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
        const int expected = argc >= 5 ? std::atoi(argv[4]) : 0;
        return runChild(argc, argv, realFrame, dataDir, expected);
    }

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, bench::intOption(args, u"--runs"_s, 7));
    const int songs = std::max(1, bench::intOption(args, u"--songs"_s, 20000));

    QTemporaryDir emptyLibrary;
    QTemporaryDir bigLibrary;
    fillLibrary(emptyLibrary.path(), 0);
    fillLibrary(bigLibrary.path(), songs);
    const QString self = app.applicationFilePath();

    std::vector<double> baseline, frame, emptyShown, bigReady, bigShown;
    std::vector<double> rssGrowth, peakGrowth;
    for (int i = 0; i < runs; ++i) {
        const Timing bare = spawnOnce(self, {u"baseline"_s});
        const Timing empty = spawnOnce(self, {u"frame"_s, emptyLibrary.path(), u"0"_s});
        const Timing big = spawnOnce(self, {u"frame"_s, bigLibrary.path(), QString::number(songs)});
        if (bare.ready < 0 || empty.ready < 0 || empty.shown < 0 || big.ready < 0
            || big.shown < 0) {
            std::fputs("bench_startup: a child run failed\n", stderr);
            return 1;
        }
        baseline.push_back(bare.ready);
        frame.push_back(empty.ready);
        emptyShown.push_back(empty.shown);
        bigReady.push_back(big.ready);
        bigShown.push_back(big.shown);
        rssGrowth.push_back(big.rssKb - empty.rssKb);
        peakGrowth.push_back(big.peakKb - empty.peakKb);
    }
    const double b = median(baseline);
    const double f = median(frame);
    const double e = median(emptyShown);
    const double r = median(bigReady);
    const double s = median(bigShown);
    std::printf("start-up, median of %d runs (%s platform)\n", runs,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", u"default"_s)));
    std::printf("  to first frame: bare Qt Quick window   %8.1f ms\n", b);
    std::printf("  to first frame: Tunevault, empty       %8.1f ms   ratio to bare %.2f\n", f,
                f / b);
    std::printf("  to shown library: empty                %8.1f ms\n", e);
    std::printf("  to first frame: %6d songs           %8.1f ms   ratio to empty %.2f\n", songs, r,
                r / f);
    std::printf("  to shown library: %6d songs         %8.1f ms   ratio to empty %.2f\n", songs, s,
                s / e);
    const double boxMb =
        static_cast<double>(QFileInfo(QDir(bigLibrary.path()).filePath(u"songs.hive"_s)).size())
        / 1e6;
    const double rssMb = median(rssGrowth) * 1024 / 1e6;
    const double peakMb = median(peakGrowth) * 1024 / 1e6;
    std::printf("memory at the shown library, %d songs less empty (songs box %.1f MB)\n", songs,
                boxMb);
    std::printf("  resident       %8.1f MB   ratio to the box %.2f\n", rssMb, rssMb / boxMb);
    std::printf("  peak resident  %8.1f MB   ratio to the box %.2f\n", peakMb, peakMb / boxMb);
    return 0;
}
