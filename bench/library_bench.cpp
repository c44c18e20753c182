// A 20,000-song library as users with big libraries have it, next to the
// floor of its format, in one run:
//   open     opening the box "songs" (every song decoded into a record),
//            next to reading the file and CRC-32 over it;
//   export   the export bytes of every song, next to writing the same
//            number of bytes to a file.
//
//   bench_library [--songs N] [--runs R]

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "data/box_store/Box.h"
#include "data/box_store/Crc32.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/SongExchange.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = bench::intOption(args, u"--songs"_s, 20000);
    const int runs = std::max(1, bench::intOption(args, u"--runs"_s, 5));

    QTemporaryDir dir;
    DatabaseManager::setDataFolderOverride(dir.path());
    {
        for (int i = 0; i < 12; ++i)
            TagRepository().save(Tag(u"tag-%1"_s.arg(i), u"תגית %1"_s.arg(i)));
        bench::storeLibrarySongs(count);
    }
    const QString hive = dir.filePath(u"songs.hive"_s);
    std::printf("library of %d songs, %.1f MB; median of %d runs\n", count,
                QFileInfo(hive).size() / 1e6, runs);

    std::vector<double> floorRuns, openRuns, exportRuns, writeRuns;
    QByteArray exported;
    for (int r = 0; r < runs; ++r) {
        floorRuns.push_back(msOf([&] {
            QFile f(hive);
            f.open(QIODevice::ReadOnly);
            volatile quint32 crc = Crc32::of(f.readAll());
            (void)crc;
        }));
        openRuns.push_back(msOf([&] { DatabaseManager::openBox(u"songs"_s, u"Song"_s); }));
        const auto all = SongRepository().getAll();
        const auto tags = TagRepository().getAll();
        exportRuns.push_back(msOf([&] { exported = SongExchange::exportBytes(all, tags); }));
        DatabaseManager::closeAll();
        writeRuns.push_back(msOf([&] {
            QFile out(dir.filePath(u"plain.bin"_s));
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(QByteArray(exported.size(), 'x'));
        }));
    }
    const auto report = [](const char *what, double value, const char *base, double baseline) {
        std::printf("%-7s %9.1f ms   baseline (%s) %9.1f ms   ratio %.2f\n", what, value, base,
                    baseline, value / baseline);
    };
    report("open", median(openRuns), "read + CRC-32", median(floorRuns));
    report("export", median(exportRuns), "write same bytes", median(writeRuns));
    std::printf("        (export text %.1f MB)\n", exported.size() / 1e6);
    return 0;
}
