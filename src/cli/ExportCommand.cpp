/*
 * Implements export. It parses --out, --format and song ids, opens the data folder read-only,
 * collects the songs and encodes them as JSON or ChordPro. A recovery observer records each box
 * read past damage. Once the store is closed, those boxes are reported on standard error and the
 * status becomes 1. Output goes to standard output or, with --out, to a file written whole by
 * DurableFile.
 */
#include "ExportCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxRecovery.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/DurableFile.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/ChordProWriter.h"
#include "exchange/SongExchange.h"

#include <QFile>
#include <QHash>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Songs were written, but a damaged box kept some from being read.
constexpr int kExitSkipped = 1;

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

int ExportCommand::run(CliApp::Context &context)
{
    QString out;
    QString format = u"json"_s;
    QStringList ids;
    // Options and ids may be mixed in any order, and a repeated --out or --format keeps its last
    // value. "--out=" is 6 characters long, so "--out=a.json" gives "a.json".
    for (qsizetype i = 0; i < context.args.size(); ++i) {
        const QString &arg = context.args[i];
        if (arg == u"--out"_s) {
            if (i + 1 >= context.args.size())
                fail(u"export: --out needs a file"_s);
            out = context.args[++i];
        } else if (arg.startsWith(u"--out="_s)) {
            out = arg.mid(6);
        } else if (arg == u"--format"_s) {
            if (i + 1 >= context.args.size())
                fail(u"export: --format needs json or chordpro"_s);
            format = context.args[++i];
        } else if (arg.startsWith(u"--format="_s)) {
            format = arg.mid(9);
        } else if (arg.startsWith(u'-')) {
            fail(u"export: unknown option %1"_s.arg(arg));
        } else {
            ids.append(arg);
        }
    }

    // The format is checked before the data folder is touched, so a bad format fails before any
    // box is opened.
    if (format != u"json"_s && format != u"chordpro"_s)
        fail(u"export: unknown format %1 (json or chordpro)"_s.arg(format));

    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    // An export only reads, so it works on a backup on read-only media too.
    DatabaseManager::setReadOnly(true);
    // Damage is read past, never repaired here: what was skipped is said
    // below, per box, and fails the export.
    std::vector<BoxRecovery> skipped;
    // Diagnostics are silenced, so damage is reported only through the skipped list below.
    DatabaseManager::store().setDiagnostics([](const QString &) {});
    DatabaseManager::store().setRecoveryObserver(
        [&skipped](const BoxRecovery &recovery) { skipped.push_back(recovery); });
    const SongRepository songs;
    QList<std::shared_ptr<const Song>> chosen;
    // Without ids every song is written. With ids, an unknown id throws before anything is output,
    // and a repeated id is exported twice.
    if (ids.isEmpty()) {
        chosen = songs.getAll();
    } else {
        for (const QString &id : ids) {
            const auto song = songs.getById(id);
            if (!song)
                fail(u"export: no song with id %1"_s.arg(id));
            chosen.append(song);
        }
    }
    const QByteArray bytes = format == u"chordpro"_s
                               ? ChordProWriter::exportBytes(chosen)
                               : SongExchange::exportBytes(chosen, TagRepository().getAll());
    // Box sizes are read while the store is still open, since closeAll() follows. A box that is
    // not open gets no entry and reads as 0 in the report.
    QHash<QString, int> readCounts;
    for (const BoxRecovery &recovery : skipped) {
        if (DatabaseManager::store().isBoxOpen(recovery.box))
            readCounts.insert(recovery.box, DatabaseManager::store().box(recovery.box)->size());
    }
    // The observer captures the local list by reference, so it is cleared before the list goes out
    // of scope.
    DatabaseManager::store().setRecoveryObserver({});
    DatabaseManager::closeAll();
    const int exitCode = skipped.empty() ? CliApp::kExitOk : kExitSkipped;
    const auto tellSkipped = [&] {
        for (const BoxRecovery &recovery : skipped) {
            const int frames = recovery.framesLost;
            CliStreams::write(
                context.err,
                u"%1: %2 %1 read, %3%4 damaged frame%5 (%6 bytes) skipped; run `tunevault-cli "
                "check --repair`\n"_s.arg(recovery.box)
                    .arg(readCounts.value(recovery.box))
                    .arg(recovery.framesLostExact ? QString() : u"at least "_s)
                    .arg(frames)
                    .arg(frames == 1 ? QString() : u"s"_s)
                    .arg(recovery.bytesCut));
        }
    };

    // The skipped lines are written only after all the export bytes were accepted by standard
    // output.
    if (out.isEmpty()) {
        CliStreams::write(context.out, QByteArrayView(bytes));
        tellSkipped();
        return exitCode;
    }
    // All or nothing: a half-written export must not replace a good one,
    // and a device or folder at the path is refused.
    try {
        // A BoxError from the write becomes a one-line failure with status 2, and the skipped
        // report is then not printed.
        DurableFile::writeUserFile(out, bytes);
    } catch (const BoxError &e) {
        fail(u"export: "_s + e.message());
    }
    tellSkipped();
    return exitCode;
}

CliApp::Command ExportCommand::command()
{
    return {
        u"export"_s,
        u"export [--format json|chordpro] [--out FILE] [ID ...]"_s,
        u"write songs out as a song file"_s,
        u"Writes the songs with the given ids, in that order, or every song of the\n"
        u"library in key order. --format json (the default) writes exactly the bytes\n"
        u"Tunevault's own export writes: a JSON array with tags by name. --format\n"
        u"chordpro writes ChordPro for other chord programs: one {new_song} block a\n"
        u"song, with its title, artist, key, sections and every version (tags and\n"
        u"scroll speed are not written). To FILE with --out, else to standard output.\n"
        u"FILE is replaced only once the new one is whole; a named pipe is written\n"
        u"into, and a folder or a device is refused.\n"
        u"\n"
        u"A damaged box is read past, not repaired: standard error names the box and\n"
        u"what was skipped, and the exit status is 1.\n"
        u"Exit status: 0 when every song was read, 1 when something was skipped, 2 on\n"
        u"error."_s,
        run,
    };
}
