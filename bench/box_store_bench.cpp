// The box store against the floor of its own format, in one run:
//   open     opening a songs box of 20,000 library songs (the songs the
//            other benchmarks use) the way the application does, next to
//            mapping the same file (mmap, pages faulted in at once) and
//            running CRC-32 over it: the least any reader that checks every
//            frame can do. Reading the file into a fresh buffer instead is
//            shown too; on machines where first touches of new memory are
//            dear it costs several times the mapping;
//   check    what tunevault-cli check does with the same box, against the
//            same floor: it reads the file the way opening does;
//   put      one put of a song-sized value, next to a bare append of the
//            same frame bytes to a file;
//   compact  compaction, next to copying the same bytes to a new file and
//            syncing it (compaction syncs before its rename).
//
//   bench_box_store [--songs N] [--runs R] [--open-only]
//
// Each figure is the median of R runs; the page cache is warm for both
// sides of each comparison.

#include "BenchSamples.h"
#include "BenchTiming.h"
#include "app_info/LocalTimeZone.h"
#include "data/box_store/BoxFrame.h"
#include "data/box_store/BoxInspector.h"
#include "data/box_store/BoxMap.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/Crc32.h"
#include "data/records/RecordEncodings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using bench::median;
using bench::msOf;

namespace {

// About 2.5 KB: a song of a few dozen chord-marked Hebrew lines.
QVariant songValue(int i)
{
    QString text;
    for (int line = 0; line < 24; ++line)
        text += u"[Am]שורה מספר %1 של [G]השיר [F]הזה\n"_s.arg(line);
    const BoxMap versions{{u"רגיל"_s, text}, {u"קל"_s, text.left(400)}};
    return QVariant::fromValue(BoxMap{
        {u"id"_s, u"%1-0000-4000-8000-000000000000"_s.arg(i, 8, 10, QChar(u'0'))},
        {u"title"_s, u"שיר %1"_s.arg(i)},
        {u"artist"_s, u"אמן"_s},
        {u"versions"_s, QVariant::fromValue(versions)},
    });
}

QString keyOf(int i)
{
    return u"%1-0000-4000-8000-000000000000"_s.arg(i, 8, 10, QChar(u'0'));
}

// Maps the file with its pages faulted in at once and runs CRC-32 over it.
void mappedCrc(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    struct stat info;
    ::fstat(fd, &info);
    const auto size = static_cast<size_t>(info.st_size);
    void *mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    volatile quint32 crc =
        Crc32::of(QByteArrayView(static_cast<const char *>(mapped), static_cast<qsizetype>(size)));
    (void)crc;
    ::munmap(mapped, size);
}

void report(const char *what, const char *unit, double value, const char *baselineWhat,
            double baseline)
{
    std::printf("%-8s %10.3f %s   baseline (%s) %10.3f %s   ratio %.2f\n", what, value, unit,
                baselineWhat, baseline, unit, value / baseline);
}

} // namespace

int main(int argc, char *argv[])
{
    // As the application and tunevault-cli do.
    LocalTimeZone::readOnce();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int songs = bench::intOption(args, u"--songs"_s, 20000);
    const int runs = std::max(1, bench::intOption(args, u"--runs"_s, 5));

    QTemporaryDir dir;
    BoxStore store;
    store.init(dir.path());
    store.setDiagnostics([](const QString &) {});

    RecordEncodings::registerAll(store);

    // The songs box, once; other boxes of this folder hold plain values.
    {
        auto box = store.openBox(u"songs"_s, u"Song"_s);
        QList<QPair<BoxKey, QVariant>> batch;
        for (int i = 0; i < songs; ++i) {
            auto song = std::make_shared<Song>(bench::librarySong(i));
            batch.append({song->id, QVariant::fromValue<BoxRecordPtr>(song)});
            if (batch.size() == 500) {
                box->putAll(batch);
                batch.clear();
            }
        }
        box->putAll(batch);
        store.closeAll();
    }
    const QString hive = dir.filePath(u"songs.hive"_s);
    const qint64 size = QFileInfo(hive).size();
    std::printf("songs box of %d songs, %.1f MB; median of %d runs\n", songs, size / 1e6, runs);

    // For a profiler: only the opening, R times.
    if (args.contains(u"--open-only"_s)) {
        for (int r = 0; r < runs; ++r) {
            store.openBox(u"songs"_s, u"Song"_s);
            store.closeAll();
        }
        return 0;
    }

    // open and check, each run next to the floors
    {
        std::vector<double> mappedRuns, readRuns, openRuns, closeRuns, checkRuns;
        for (int r = 0; r < runs; ++r) {
            mappedRuns.push_back(msOf([&] { mappedCrc(hive); }));
            // Opening only: letting go of the songs is timed apart, as the
            // application does it once, on quitting.
            openRuns.push_back(msOf([&] { store.openBox(u"songs"_s, u"Song"_s); }));
            closeRuns.push_back(msOf([&] { store.closeAll(); }));
            checkRuns.push_back(msOf([&] {
                const BoxInspector::Report report =
                    BoxInspector::inspect(dir.path(), u"songs"_s, store.registry(), false);
                if (report.liveKeys != songs || report.isDamaged())
                    std::abort();
            }));
            readRuns.push_back(msOf([&] {
                QFile f(hive);
                f.open(QIODevice::ReadOnly);
                const QByteArray bytes = f.readAll();
                volatile quint32 crc = Crc32::of(bytes);
                (void)crc;
            }));
        }
        const double mapped = median(mappedRuns);
        report("open", "ms", median(openRuns), "mmap + CRC-32", mapped);
        report("check", "ms", median(checkRuns), "mmap + CRC-32", mapped);
        std::printf("         (closing the opened box again: %.3f ms)\n", median(closeRuns));
        std::printf("         (reading the file into a new buffer + CRC-32: %.3f ms, %.2f x the "
                    "mapping)\n",
                    median(readRuns), median(readRuns) / mapped);
    }

    // The put and compaction figures below use song-sized plain values.
    {
        auto box = store.openBox(u"values"_s);
        QList<QPair<BoxKey, QVariant>> batch;
        for (int i = 0; i < songs; ++i) {
            batch.append({keyOf(i), songValue(i)});
            if (batch.size() == 500) {
                box->putAll(batch);
                batch.clear();
            }
        }
        box->putAll(batch);
        store.closeAll();
    }
    const QString values = dir.filePath(u"values.hive"_s);

    // put
    {
        const int puts = 2000;
        auto box = store.openBox(u"puts"_s);
        std::vector<double> putRuns;
        std::vector<double> appendRuns;
        RecordRegistry registry;
        for (int r = 0; r < runs; ++r) {
            std::vector<QByteArray> frames;
            for (int i = 0; i < puts; ++i) {
                QByteArray frame;
                BoxFrame::append(frame, keyOf(i), songValue(i), registry);
                frames.push_back(frame);
            }
            QFile bare(dir.filePath(u"bare.bin"_s));
            bare.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
            const auto appendFrames = [&] {
                for (const QByteArray &frame : frames)
                    bare.write(frame);
            };
            appendRuns.push_back(msOf(appendFrames) * 1000.0 / puts);
            bare.close();
            // Fresh keys each run so no compaction happens inside the timing.
            const auto putValues = [&] {
                for (int i = 0; i < puts; ++i)
                    box->put(keyOf(r * puts + i), songValue(i));
            };
            putRuns.push_back(msOf(putValues) * 1000.0 / puts);
        }
        report("put", "us", median(putRuns), "bare append", median(appendRuns));
        std::printf("         (a put includes encoding the value; the bare append writes\n"
                    "          bytes already encoded)\n");
        store.closeAll();
    }

    // compact: stale frames just under the automatic threshold (15 % of the
    // live keys), then a compaction that copies every live frame.
    {
        std::vector<double> compactRuns;
        std::vector<double> copyRuns;
        const int stale = songs * 14 / 100;
        for (int r = 0; r < runs; ++r) {
            auto box = store.openBox(u"values"_s);
            for (int i = 0; i < stale; ++i)
                box->put(keyOf(i), songValue(i));
            compactRuns.push_back(msOf([&] { box->compact(); }));
            store.closeAll();

            const QString copy = dir.filePath(u"copy.bin"_s);
            QFile::remove(copy);
            copyRuns.push_back(msOf([&] {
                QFile in(values);
                QFile out(copy);
                in.open(QIODevice::ReadOnly);
                out.open(QIODevice::WriteOnly | QIODevice::Truncate);
                while (!in.atEnd())
                    out.write(in.read(64000));
                out.flush();
                ::fsync(out.handle());
            }));
        }
        report("compact", "ms", median(compactRuns), "copy + fsync", median(copyRuns));
    }
    return 0;
}
