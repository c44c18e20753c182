// One keystroke in the song editor, everything it sets off, with a library
// of 20,000 songs and a 200-line song open:
//   - the working copy stamps the song and stores it whole (one frame
//     appended to the songs box),
//   - the library replaces the one song and says so,
//   - the library screen's search index and shown list follow, and the
//     list model updates its rows,
//   - stage views watching songs check whether the change is theirs (a long
//     shuffle play-through leaves many behind; 200 are open here),
//   - the preview lays the sheet out again.
// The baseline, measured in the same loop: the same keystroke in a plain
// text field (a character inserted into a QTextDocument of the same text,
// laid out again). The goal: the whole keystroke within a tenth of a 60 Hz
// frame (1.67 ms).
//
//   build/release/bin/bench_editor_keystroke [--songs N] [--runs N]

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "ChordLineCache.h"
#include "ChordSheetLayout.h"
#include "data/database/DatabaseManager.h"
#include "library/SongListModel.h"
#include "performance/PerformanceSession.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/editor/EditedSong.h"
#include "state/library/LibraryView.h"
#include "state/library/SongLibrary.h"
#include "state/library/SongSearchIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = bench::intOption(args, u"--songs"_s, 20000);
    const int runs = std::max(3, bench::intOption(args, u"--runs"_s, 101));

    QTemporaryDir dir;
    DatabaseManager::setDataFolderOverride(dir.path());
    bench::storeLibrarySongs(count);
    const QString id = u"00000000-edit-4000-8000-000000000000"_s;
    QString text = bench::song200();
    {
        Song song(id, {.title = u"שיר ארוך"_s, .versions = OrderedStringMap{{u"רגיל"_s, text}}});
        AppState::instance().library().saveSong(song);
    }

    AppState &state = AppState::instance();
    SongLibrary &library = state.library();
    library.load();
    LibraryView view(library);
    SongListModel model;
    QObject::connect(&view, &LibraryView::shownSongsChanged, &model,
                     [&] { model.setSongs(view.shownSongs()); });
    model.setSongs(view.shownSongs());
    AppRouter router(nullptr);
    std::vector<std::unique_ptr<PerformanceSession>> stageViews;
    for (int i = 0; i < 200; ++i) {
        auto session =
            std::make_unique<PerformanceSession>(state, router, PerformanceClock::system());
        session->setSongId(library.songs().at(i * (count / 200))->id);
        stageViews.push_back(std::move(session));
    }
    auto stageOfEdited =
        std::make_unique<PerformanceSession>(state, router, PerformanceClock::system());
    stageOfEdited->setSongId(id);

    auto edited = state.editedSong(id);
    ChordSheetLayout::Options preview;
    preview.width = 900;
    ChordLineCache cache;
    preview.text = text;
    ChordSheetLayout::layout(preview, &cache);

    QTextDocument plain;
    plain.setPlainText(text);
    plain.documentLayout()->documentSize();
    QTextCursor cursor(&plain);
    cursor.setPosition(static_cast<int>(text.size() / 2));

    const qsizetype typeAt = text.indexOf(u"הים"_s) + 1;
    std::vector<double> keystrokes, layouts, plainEdits, fullReloads;
    for (int r = 0; r < runs; ++r) {
        text.insert(typeAt, u'א');
        keystrokes.push_back(msOf([&] {
            OrderedStringMap versions = edited->song()->versions;
            versions.insert(u"רגיל"_s, text);
            edited->updateField({.versions = versions});
            preview.text = text;
            ChordSheetLayout::layout(preview, &cache);
        }));
        layouts.push_back(msOf([&] { ChordSheetLayout::layout(preview, &cache); }));
        // What the same keystroke cost before the incremental paths: the
        // search index rebuilt from the whole list, the sheet laid out anew.
        fullReloads.push_back(msOf([&] {
            const SongSearchIndex index(library.songs());
            ChordSheetLayout::layout(preview);
        }));
        plainEdits.push_back(msOf([&] {
            cursor.insertText(u"א"_s);
            plain.documentLayout()->documentSize();
        }));
    }
    if (!stageOfEdited->text().contains(text.mid(typeAt - 1, 4))) {
        std::fprintf(stderr, "the stage view did not follow the edit\n");
        return 2;
    }

    const double keystroke = median(keystrokes);
    const double plainEdit = median(plainEdits);
    std::printf("%d songs, a 200-line song, 201 stage views, median of %d runs\n",
                library.songCount(), runs);
    std::printf("keystroke (store, library, search, list, stage views, preview) %7.3f ms\n",
                keystroke);
    std::printf("  of which the preview's layout                                 %7.3f ms\n",
                median(layouts));
    std::printf("  without the incremental paths it would add (index, full layout) %5.3f ms\n",
                median(fullReloads));
    std::printf("baseline: the same keystroke in a plain text field              %7.3f ms\n",
                plainEdit);
    std::printf("ratio %.2f; goal 1.67 ms: %s\n", keystroke / plainEdit,
                keystroke <= 1.67 ? "met" : "NOT MET");

    // Bad input the editor must survive without freezing: one line of
    // 100,000 characters with a chord every few words, laid out once and
    // again after a keystroke (what the preview does).
    QString longLine;
    while (longLine.size() < 100000)
        longLine += u"[Am]שלום עולם ומלואו "_s;
    ChordSheetLayout::Options huge = preview;
    huge.text = longLine;
    ChordLineCache hugeCache;
    const double hugeFirst = msOf([&] { ChordSheetLayout::layout(huge, &hugeCache); });
    huge.text += u'א';
    const double hugeAgain = msOf([&] { ChordSheetLayout::layout(huge, &hugeCache); });
    std::printf(
        "a 100,000-character line: laid out in %.1f ms, again after a keystroke in %.1f ms\n",
        hugeFirst, hugeAgain);
    stageViews.clear();
    stageOfEdited.reset();
    edited.reset();
    AppState::instance().clear();
    DatabaseManager::closeAll();
    return 0;
}
