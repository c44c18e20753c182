// Peak memory of `tunevault-cli import` against the size of the file it
// imports, in one run:
//   base       the companion's own floor: `tunevault-cli check` of an empty
//              data folder (Qt, the store, the record encodings, no songs);
//   file       the same command's peak less the floor, as a multiple of the
//              song file's size. Reading the file costs 1 × at least: the
//              file is checked whole before anything is stored.
// and what reading the result costs: `check` of the data folder the import
// made, less the floor, as a multiple of the songs box's size.
//
// Three files: a million tiny songs (an id and a title each, the worst case
// for anything kept per song), a hundred thousand of them, and a library
// of 20,000 songs of 30 chord-marked lines in two versions.
//
//   bench_import_memory [--tiny N] [--library N]
//
// The companion runs as a child process (the executable beside this one)
// and its peak resident size comes from the system (wait4's ru_maxrss), so
// what is measured is the command as users run it. Linux and the BSDs only.

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int status = -1;
    qint64 peakBytes = 0;
    double ms = 0;
};

// Runs the companion with `args`, its output thrown away, and returns its
// exit status and peak resident size.
Run runCli(const QStringList &args)
{
    const QByteArray program =
        QFile::encodeName(QCoreApplication::applicationDirPath() + u"/tunevault-cli"_s);
    QList<QByteArray> owned;
    owned.append(program);
    for (const QString &arg : args)
        owned.append(QFile::encodeName(arg));
    std::vector<char *> argv;
    for (QByteArray &arg : owned)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    Run run;
    run.ms = bench::msOf([&] {
        const pid_t child = ::fork();
        if (child == 0) {
            FILE *devNull = std::fopen("/dev/null", "w");
            if (devNull) {
                ::dup2(::fileno(devNull), STDOUT_FILENO);
                ::dup2(::fileno(devNull), STDERR_FILENO);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage = {};
        if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakBytes = static_cast<qint64>(usage.ru_maxrss) * 1024; // kilobytes on Linux
        }
    });
    return run;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

QByteArray tinySongs(int count)
{
    QByteArray out = "[\n";
    for (int i = 0; i < count; ++i) {
        out += "{\"id\":\"s" + QByteArray::number(i).rightJustified(7, '0') + "\",\"title\":\"Song "
             + QByteArray::number(i) + "\"}";
        out += i + 1 < count ? ",\n" : "\n";
    }
    return out + "]\n";
}

QByteArray librarySongs(int count)
{
    QByteArray text;
    QByteArray easy; // the first twelve lines
    for (int line = 0; line < 30; ++line) {
        if (line == 12)
            easy = text;
        if (line % 8 == 0)
            text += "## בית " + QByteArray::number(line / 8 + 1) + "\\n";
        else
            text += "[Am]שורה " + QByteArray::number(line) + " של [G]השיר [F]הזה [E7]והנה\\n";
    }
    QByteArray out = "[\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "{\"id\":\"" + n.rightJustified(8, '0') + "-0000-4000-8000-000000000000\","
             + "\"title\":\"שיר " + n + "\",\"artist\":\"אמן " + QByteArray::number(i % 300)
             + "\",\"tags\":[\"תגית " + QByteArray::number(i % 12) + "\"],"
             + "\"versions\":{\"רגיל\":\"" + text + "\",\"קל\":\"" + easy + "\"},"
             + "\"originalKey\":\"Am\",\"createdAt\":\"2025-01-01T10:00:00.000Z\","
             + "\"updatedAt\":\"2025-01-02T10:00:00.000Z\"}";
        out += i + 1 < count ? ",\n" : "\n";
    }
    return out + "]\n";
}

double mib(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void measure(const QTemporaryDir &work, const QByteArray &label, const QByteArray &json,
             qint64 base)
{
    const QString file = work.filePath(u"songs.json"_s);
    const QString data = work.filePath(u"data"_s);
    writeFile(file, json);
    const Run import = runCli({u"--data-dir"_s, data, u"import"_s, file});
    if (import.status != 0) {
        std::fprintf(stderr, "%s: import failed with status %d\n", label.constData(),
                     import.status);
        std::exit(1);
    }
    const qint64 box = QFileInfo(QDir(data).filePath(u"songs.hive"_s)).size();
    const Run check = runCli({u"--data-dir"_s, data, u"check"_s});
    const double fileRatio = static_cast<double>(import.peakBytes - base) / json.size();
    const double boxRatio = static_cast<double>(check.peakBytes - base) / static_cast<double>(box);
    std::printf("%-16s file %7.1f MiB  import peak %7.1f MiB = base + %5.2f x file  (%.1f s)\n",
                label.constData(), mib(json.size()), mib(import.peakBytes), fileRatio,
                import.ms / 1000.0);
    std::printf("%-16s box  %7.1f MiB  check peak  %7.1f MiB = base + %5.2f x box   (%.1f s)\n", "",
                mib(box), mib(check.peakBytes), boxRatio, check.ms / 1000.0);
    QFile::remove(file);
    QDir(data).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int tiny = bench::intOption(args, u"--tiny"_s, 1'000'000);
    const int library = bench::intOption(args, u"--library"_s, 20'000);

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    QDir(work.path()).mkpath(u"empty"_s);
    const Run empty = runCli({u"--data-dir"_s, work.filePath(u"empty"_s), u"check"_s});
    if (empty.peakBytes <= 0) {
        std::fprintf(stderr, "tunevault-cli did not run beside this benchmark\n");
        return 2;
    }
    std::printf("base: tunevault-cli check of an empty folder peaks at %.1f MiB\n",
                mib(empty.peakBytes));
    measure(work, QByteArray::number(tiny) + " tiny", tinySongs(tiny), empty.peakBytes);
    measure(work, QByteArray::number(tiny / 10) + " tiny", tinySongs(tiny / 10), empty.peakBytes);
    measure(work, QByteArray::number(library) + " library", librarySongs(library), empty.peakBytes);
    return 0;
}
