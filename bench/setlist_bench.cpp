// A set list of 60 songs performed as one page, at 1920×1080: opening the
// page (the screen built, its first sections laid out and the first frame
// drawn) and the side panel's jump to the last song (every frame of the
// 400-ms animation, sections built on the way, until the last section is
// at its place), next to a baseline from the same run: drawing one song of
// the set on its own (a chord sheet built and its first frame drawn), and,
// for scale, opening the stage view of that song. The same set with a set
// key and a note for every song is opened in each run too, against the set
// without them (goal: within 1.5 ×).
//
//   QT_QPA_PLATFORM=offscreen bench_setlist [--runs N] [--songs N]
//
// Every frame here is grabbed, which renders the whole window in software
// (the offscreen platform has no GPU): what a frame costs on a screen with
// OpenGL is less. The goal is that no step costs more than a 60 Hz frame.

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "TunevaultPlugins.h"
#include "data/database/DatabaseManager.h"
#include "data/records/Playlist.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "shell/FrameLoader.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
const QString kSetId = u"5e700000-0000-4000-8000-00000000be4c"_s;
const QString kKeyedSetId = u"5e700000-0000-4000-8000-00000000be4d"_s;

std::unique_ptr<QQuickItem> place(QQmlEngine &engine, QQuickWindow *window, const QString &qml)
{
    QQmlComponent component(&engine);
    component.setData(
        (u"import QtQuick\nimport Tunevault.App\nimport Tunevault.Ui\n"_s + qml).toUtf8(),
        QUrl(u"qrc:/bench_setlist.qml"_s));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
    if (!item) {
        std::fprintf(stderr, "bench_setlist: %s\n", qPrintable(component.errorString()));
        std::exit(2);
    }
    item->setParentItem(window->contentItem());
    return item;
}

struct JumpFigures
{
    double total = 0;
    double worstFrame = 0;
    int frames = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    FrameLoader::prepareApplication(app);
    const QStringList args = app.arguments();
    const int runs = std::max(1, bench::intOption(args, u"--runs"_s, 7));
    const int songCount = std::max(2, bench::intOption(args, u"--songs"_s, 60));

    QTemporaryDir dir;
    DatabaseManager::setDataFolderOverride(dir.path());
    QStringList ids;
    SongRepository songs;
    for (int i = 0; i < songCount; ++i) {
        const Song song = bench::librarySong(i);
        songs.save(song);
        ids.append(song.id);
    }
    PlaylistRepository().save(Playlist(kSetId, {.name = u"ערב שירה"_s, .songIds = ids}));
    // Every song moved (by 1 to 11 semitones up or down, none left as
    // written) and given a note.
    QMap<QString, int> keys;
    OrderedStringMap notes;
    for (int i = 0; i < ids.size(); ++i) {
        keys.insert(ids.at(i), (i % 11 + 1) * (i % 2 == 0 ? 1 : -1));
        notes.insert(ids.at(i), u"קאפו %1, מתחילים בפזמון"_s.arg(i % 5));
    }
    PlaylistRepository().save(Playlist(kKeyedSetId, {.name = u"ערב שירה בסולמות"_s,
                                                     .songIds = ids,
                                                     .songTranspositions = keys,
                                                     .songNotes = notes}));
    AppState::instance().library().load();
    AppState::instance().playlists().load();
    const QString oneSong = bench::librarySong(0).versions.value(u"רגיל"_s);

    QQmlApplicationEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    engine.loadData("import QtQuick\nimport QtQuick.Controls\nimport Tunevault.App\n"
                    "ApplicationWindow {\n"
                    "  width: 1920; height: 1080; visible: true\n"
                    "  color: Theme.scaffoldBackground\n"
                    "  LayoutMirroring.enabled: true\n"
                    "  LayoutMirroring.childrenInherit: true\n"
                    "}\n");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 2;
    window->grabWindow(); // fonts, glyph caches and the style loaded once

    // The floor of every step: a frame in which nothing changed, which
    // still renders the whole window.
    std::vector<double> idleMs;
    for (int run = 0; run < runs; ++run)
        idleMs.push_back(msOf([&] { window->grabWindow(); }));

    std::vector<double> songMs;
    std::vector<double> stageMs;
    std::vector<double> openMs;
    std::vector<double> keyedOpenMs;
    std::vector<double> jumpMs;
    std::vector<double> worstFrameMs;
    int frames = 0;
    for (int run = 0; run < runs; ++run) {
        // The baseline: one song of the set drawn on its own.
        std::unique_ptr<QQuickItem> sheet;
        songMs.push_back(msOf([&] {
            sheet = place(
                engine, window,
                u"ChordSheetItem { width: 1920; fontSize: 16; chordFontSize: 14;"
                " text: %1 }"_s.arg(u"\"%1\""_s.arg(QString(oneSong).replace(u'\n', u"\\n"_s))));
            window->grabWindow();
        }));
        sheet.reset();

        // For scale: the stage view of that one song, header and toolbar
        // included, as the library opens it.
        std::unique_ptr<QQuickItem> stage;
        stageMs.push_back(msOf([&] {
            stage = place(engine, window,
                          u"PerformanceScreen { width: 1920; height: 1080; songId: \"%1\" }"_s.arg(
                              ids.first()));
            window->grabWindow();
        }));
        stage.reset();

        // The same set with keys and notes, alone on the window like the
        // plain one: before it in even runs, after it in odd ones, so that
        // neither always finds the other's caches warm.
        const auto openKeyed = [&] {
            std::unique_ptr<QQuickItem> keyed;
            keyedOpenMs.push_back(msOf([&] {
                keyed = place(engine, window,
                              u"SetlistPerformanceScreen { width: 1920; height: 1080; playlistId: "
                              u"\"%1\" }"_s.arg(kKeyedSetId));
                window->grabWindow();
            }));
        };
        if (run % 2 == 0)
            openKeyed();

        std::unique_ptr<QQuickItem> screen;
        openMs.push_back(msOf([&] {
            screen = place(
                engine, window,
                u"SetlistPerformanceScreen { width: 1920; height: 1080; playlistId: \"%1\" }"_s.arg(
                    kSetId));
            window->grabWindow();
        }));

        // The jump, frame by frame as the animation runs on the event loop.
        JumpFigures jump;
        QObject *session = screen->property("session").value<QObject *>();
        jump.total = msOf([&] {
            QMetaObject::invokeMethod(screen.get(), "scrollToSong", Q_ARG(QVariant, songCount - 1));
            bool laidOut = false;
            do {
                const double frame = msOf([&] {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
                    window->grabWindow();
                });
                jump.worstFrame = std::max(jump.worstFrame, frame);
                ++jump.frames;
                QMetaObject::invokeMethod(session, "isLaidOut", Q_RETURN_ARG(bool, laidOut),
                                          Q_ARG(int, songCount - 1));
            } while (!laidOut || screen->property("jumpProgress").toReal() < 1.0);
            // And the frames after it has landed, which fill the list's
            // cache around the song.
            for (int after = 0; after < 3; ++after) {
                const double frame = msOf([&] {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
                    window->grabWindow();
                });
                jump.worstFrame = std::max(jump.worstFrame, frame);
                ++jump.frames;
            }
        });
        jumpMs.push_back(jump.total);
        worstFrameMs.push_back(jump.worstFrame);
        frames = jump.frames;
        screen.reset();
        if (run % 2 == 1)
            openKeyed();
    }

    const double song = median(songMs);
    const double open = median(openMs);
    const double worst = median(worstFrameMs);
    std::printf("a set of %d songs of 30 lines, 1920×1080, software rendering (median of %d "
                "runs):\n",
                songCount, runs);
    std::printf("  a frame with nothing changed (floor): %7.2f ms\n", median(idleMs));
    std::printf("  one song drawn on its own (baseline): %7.2f ms\n", song);
    std::printf("  the stage view of that song, opened:  %7.2f ms  (%.2f × one song)\n",
                median(stageMs), median(stageMs) / song);
    std::printf("  opening the set list, first frame:    %7.2f ms  (%.2f × one song)\n", open,
                open / song);
    const double keyedOpen = median(keyedOpenMs);
    std::printf("  the same set with keys and notes:     %7.2f ms  (%.2f × the set without; goal "
                "1.5 ×, %s)\n",
                keyedOpen, keyedOpen / open, keyedOpen <= 1.5 * open ? "within" : "over");
    std::printf("  jump to the last song, worst frame:   %7.2f ms  (%.2f × one song)\n", worst,
                worst / song);
    std::printf("  jump to the last song, all %d frames: %7.2f ms (the animation is 400 ms)\n",
                frames, median(jumpMs));
    std::printf("  60 Hz frame: %.1f ms; opening %s, worst jump frame %s\n", kFrameBudgetMs,
                open <= kFrameBudgetMs ? "within" : "over",
                worst <= kFrameBudgetMs ? "within" : "over");
    return 0;
}
