// One keystroke in the library's search field with 20,000 songs: the
// filtered list recomputed through the providers, as the screen drives it,
// next to copying the same 20,000-element list, in one run. The goal is at
// most 1.7 ms per keystroke, so a keystroke's result is ready within the
// frame in which it was typed.
//
//   keystrokes  typical ones: the first Hebrew letter, the second, a Latin
//               letter, a query nothing matches, clearing the search (the
//               whole library comes back), with a tag filter; both sorts;
//   index       building the search index, once per new song list, next to
//               the same copy;
//   reference   LibraryFilter::apply, the rules computed from scratch (what
//               a keystroke would cost without the index), for the first
//               keystroke.
//
//   bench_library_filter [--songs N] [--runs R]

#include "BenchTiming.h"
#include "LibraryFilter.h"
#include "data/box_store/Box.h"
#include "data/database/DatabaseManager.h"
#include "state/library/LibraryView.h"
#include "state/library/SongLibrary.h"
#include "state/library/SongSearchIndex.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;

namespace {

using SongList = QList<std::shared_ptr<const Song>>;

// Titles and artists as a Hebrew songbook has them, some in Latin letters;
// tag ids are UUID texts from a pool of a dozen tags, 0 to 3 per song.
Song makeSong(int i, QRandomGenerator &random, const QStringList &tagPool)
{
    static const QStringList hebrewWords{
        u"אהבה"_s, u"שיר"_s, u"אמא"_s, u"לילה"_s, u"אור"_s,   u"ים"_s,   u"בית"_s,
        u"דרך"_s,  u"אמת"_s, u"שמש"_s, u"חלום"_s, u"עיר"_s,   u"הזמן"_s, u"ירושלים"_s,
        u"של"_s,   u"זהב"_s, u"רוח"_s, u"ערב"_s,  u"בוקר"_s,  u"מים"_s,  u"לב"_s,
        u"שלום"_s, u"כמו"_s, u"אני"_s, u"אתה"_s,  u"עכשיו"_s, u"פרח"_s,  u"גשם"_s};
    static const QStringList latinWords{u"Love"_s,    u"night"_s, u"Road"_s,  u"blue"_s,
                                        u"Amazing"_s, u"grace"_s, u"River"_s, u"home"_s,
                                        u"Sun"_s,     u"the"_s,   u"Song"_s,  u"of"_s};
    static const QStringList firstNames{u"אריק"_s,    u"שלמה"_s, u"עומר"_s, u"נעמי"_s, u"מאיר"_s,
                                        u"יהודית"_s,  u"שלום"_s, u"אביב"_s, u"עידן"_s, u"רונה"_s,
                                        u"Leonard"_s, u"Joan"_s, u"Bob"_s,  u"Nina"_s};
    static const QStringList lastNames{u"איינשטיין"_s, u"ארצי"_s, u"אדם"_s,   u"שמר"_s,
                                       u"בנאי"_s,      u"גפן"_s,  u"רביץ"_s,  u"חנוך"_s,
                                       u"Cohen"_s,     u"Baez"_s, u"Dylan"_s, u"Simone"_s};
    const bool latin = random.bounded(5) == 0;
    const QStringList &words = latin ? latinWords : hebrewWords;
    QStringList title;
    for (int w = 1 + random.bounded(3); w >= 0; --w)
        title.append(words.at(random.bounded(words.size())));
    // About 300 artists, a few songs without one.
    const int artist = (i * 7919) % 300;
    Song::Changes fields;
    fields.title = title.join(u' ');
    fields.artist = artist < 5
                      ? u""_s
                      : firstNames.at(artist % firstNames.size()) + u' '
                            + lastNames.at((artist / firstNames.size()) % lastNames.size());
    QStringList tags;
    for (int t = random.bounded(4); t > 0; --t)
        tags.append(tagPool.at(random.bounded(tagPool.size())));
    fields.tags = tags;
    fields.versions = OrderedStringMap{{u"רגיל"_s, u"[Am]שורה [G]אחת\n"_s}};
    return Song(u"%1-0000-4000-8000-000000000000"_s.arg(i, 8, 10, QChar(u'0')), fields);
}

struct Keystroke
{
    const char *label;
    QString from;
    QString to;
    std::optional<QString> tagFilter;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = bench::intOption(args, u"--songs"_s, 20000);
    const int runs = std::max(1, bench::intOption(args, u"--runs"_s, 51));

    QRandomGenerator random(1948);
    QStringList tagPool;
    for (int t = 0; t < 12; ++t)
        tagPool.append(u"%1-7e57-4000-8000-00000000%2"_s.arg(random.generate(), 8, 16, QChar(u'0'))
                           .arg(t, 4, 16, QChar(u'0')));

    QTemporaryDir dir;
    DatabaseManager::setDataFolderOverride(dir.path());
    {
        QList<QPair<BoxKey, QVariant>> batch;
        auto box = DatabaseManager::openBox(u"songs"_s, u"Song"_s);
        for (int i = 0; i < count; ++i) {
            const Song song = makeSong(i, random, tagPool);
            batch.append(
                {song.id, QVariant::fromValue<BoxRecordPtr>(std::make_shared<Song>(song))});
            if (batch.size() == 500) {
                box->putAll(batch);
                batch.clear();
            }
        }
        box->putAll(batch);
    }

    {
        SongLibrary library;
        LibraryView view(library);
        library.load();
        if (!library.isReady()) {
            std::fprintf(stderr, "songs did not load: %s\n", qPrintable(library.error()));
            return 2;
        }
        const SongList songs = library.songs();
        std::printf("%lld songs, median of %d runs; goal: a keystroke within 1.7 ms\n",
                    static_cast<long long>(songs.size()), runs);

        // The baseline: a real copy of the 20,000 shared pointers (QList's own
        // copy would only share the array). It is timed in the same loop as the
        // work it is set against, run for run, so both see the same machine.
        const auto copyList = [&songs] {
            const SongList copy(songs.cbegin(), songs.cend());
            if (copy.size() != songs.size())
                std::abort();
        };
        const auto report = [](const char *what, const char *mode, const std::vector<double> &work,
                               const std::vector<double> &copies, qsizetype results) {
            const double value = median(work);
            const double baseline = median(copies);
            std::printf(
                "%-28s %-6s %8.3f ms   baseline (copy list) %6.3f ms   ratio %6.2f   %5lld songs\n",
                what, mode, value, baseline, value / baseline, static_cast<long long>(results));
            return value;
        };

        const std::vector<Keystroke> keystrokes{
            {"\"\" -> alef", u""_s, u"א"_s, std::nullopt},
            {"alef -> alef mem", u"א"_s, u"אמ"_s, std::nullopt},
            {"\"\" -> l", u""_s, u"l"_s, std::nullopt},
            {"lo -> lox (none match)", u"lo"_s, u"lox"_s, std::nullopt},
            {"alef -> \"\" (every song)", u"א"_s, u""_s, std::nullopt},
            {"tag filter, \"\" -> alef", u""_s, u"א"_s, tagPool.at(3)},
        };
        double worst = 0;
        for (const SortMode mode : {SortMode::Title, SortMode::Artist}) {
            view.setSortMode(mode);
            const char *modeName = mode == SortMode::Title ? "title" : "artist";
            for (const Keystroke &k : keystrokes) {
                view.setTagFilter(k.tagFilter.value_or(QString()));
                std::vector<double> times, copies;
                for (int r = 0; r < runs; ++r) {
                    view.setSearchQuery(k.from);
                    copies.push_back(msOf(copyList));
                    times.push_back(msOf([&] { view.setSearchQuery(k.to); }));
                }
                worst = std::max(
                    worst, report(k.label, modeName, times, copies, view.shownSongs().size()));
            }
        }
        view.setTagFilter({});

        std::vector<double> indexRuns, indexCopies;
        for (int r = 0; r < std::max(1, runs / 5); ++r) {
            indexCopies.push_back(msOf(copyList));
            indexRuns.push_back(msOf([&] { const SongSearchIndex index(songs); }));
        }
        report("index (once per song list)", "both", indexRuns, indexCopies, songs.size());

        std::vector<double> referenceRuns, referenceCopies;
        qsizetype referenceCount = 0;
        for (int r = 0; r < std::max(1, runs / 5); ++r) {
            referenceCopies.push_back(msOf(copyList));
            referenceRuns.push_back(msOf([&] {
                referenceCount =
                    LibraryFilter::apply(songs, u"א"_s, std::nullopt, SortMode::Title).size();
            }));
        }
        report("reference, \"\" -> alef", "title", referenceRuns, referenceCopies, referenceCount);

        std::printf("slowest keystroke %.3f ms: %s\n", worst,
                    worst <= 1.7 ? "within 1.7 ms" : "OVER 1.7 ms");
    }
    DatabaseManager::closeAll();
    return 0;
}
