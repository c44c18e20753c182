/*
 * Implements check. It lists every entry named like a box file in the data folder and reports
 * entries that are not regular files as damage. Each real box goes through BoxInspector, with
 * repair when --repair was given. Compaction copies whose box file is missing are listed last.
 * Output is one line per box, a recovery line when damage leaves bytes to save, and one line per
 * orphan. The store is initialized before inspection because inspect takes its registry.
 */
#include "CheckCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxInspector.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"
#include "text/ShellQuote.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

using namespace Qt::StringLiterals;

int CheckCommand::run(CliApp::Context &context)
{
    // Only --repair is accepted; any other argument, including a folder name, throws and ends in
    // exit status 2.
    bool repair = false;
    for (const QString &arg : context.args) {
        if (arg == u"--repair"_s)
            repair = true;
        else
            throw std::runtime_error(u"check: unexpected argument %1"_s.arg(arg).toStdString());
    }

    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    const QString folder = DatabaseManager::dataFolder();
    // A missing folder is an error rather than an empty report, which would otherwise return 0 as
    // if every box were sound.
    if (!QDir(folder).exists())
        throw std::runtime_error(
            u"check: no data folder at %1"_s.arg(ShellQuote::name(QDir::toNativeSeparators(folder)))
                .toStdString());
    // The record encodings come with the store's set-up.
    DatabaseManager::initialize();

    const QLatin1StringView dataSuffix(BoxFormat::kDataSuffix);
    const QLatin1StringView compactSuffix(BoxFormat::kCompactSuffix);
    const QDir dir(folder);
    // Every entry with a box file's name, not only the regular files: a
    // folder or a dangling link where a box file should be is a fault too.
    QStringList names;
    // Each name has the data suffix chopped off, so the entry for box "songs" yields "songs";
    // QDir::Name keeps the report in name order.
    for (const QString &file : dir.entryList(
             {u"*"_s + dataSuffix},
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        names.append(file.chopped(dataSuffix.size()));
    QStringList orphans;
    // Only regular files count as compaction copies; one whose base name has no box entry of any
    // kind is an orphan.
    for (const QString &file : dir.entryList({u"*"_s + compactSuffix}, QDir::Files, QDir::Name)) {
        if (!names.contains(file.chopped(compactSuffix.size())))
            orphans.append(file);
    }

    bool damaged = false;
    CliStreams::write(context.out, ShellQuote::name(QDir::toNativeSeparators(folder)) + u'\n');
    for (const QString &name : names) {
        const QFileInfo info(dir.filePath(name + dataSuffix));
        // The most specific description is chosen: a link whose target is missing, then a folder,
        // then anything else, such as a device. The box is counted damaged and not inspected.
        if (!info.isFile()) {
            const QString what =
                info.isSymLink() && !info.exists()
                    ? u"a symbolic link to %1, which does not exist"_s.arg(
                        ShellQuote::name(QDir::toNativeSeparators(info.symLinkTarget())))
                : info.isDir() ? u"a folder"_s
                               : u"not a regular file"_s;
            CliStreams::write(context.out,
                              u"%1: not a box file: %2 is %3\n"_s.arg(
                                  ShellQuote::name(name), ShellQuote::name(info.fileName()), what));
            damaged = true;
            continue;
        }
        const BoxInspector::Report r =
            BoxInspector::inspect(folder, name, DatabaseManager::store().registry(), repair);
        QString line =
            u"%1: %2 live keys, %3 obsolete frames, %4 bytes"_s.arg(ShellQuote::name(name))
                .arg(r.liveKeys)
                .arg(r.obsoleteFrames)
                .arg(r.size);
        for (const DamagedRange &range : r.damaged) {
            // A range that ends at the file size is the tail: with r.size 1000, a range from 900
            // to 1000 prints "damaged tail at byte 900". A range ending earlier is damage between
            // intact frames.
            line += (range.end == r.size ? u", damaged tail at byte %1 (%2 bytes)"_s
                                         : u", damaged frames at byte %1 (%2 bytes)"_s)
                        .arg(range.begin)
                        .arg(range.size());
        }
        if (r.repaired)
            line += u", cut off"_s;
        if (!r.decodeError.isEmpty())
            line +=
                u", frame at byte %1 does not decode: %2"_s.arg(r.decodeErrorAt).arg(r.decodeError);
        if (r.unlocked)
            line += u", read without a lock (the folder cannot be written)"_s;
        CliStreams::write(context.out, line + u'\n');
        // This block appears only when the inspector set a save path. Before a repair it tells
        // what --repair would do; after one, it tells where the bytes went.
        if (!r.recovery.savedPath.isEmpty()) {
            // What a repair keeps and loses, and where the lost bytes go: the
            // one thing a user needs before deciding to run it.
            const QString saved = ShellQuote::name(QDir::toNativeSeparators(r.recovery.savedPath));
            const int lost = r.recovery.framesLost;
            const QString next =
                r.repaired
                    ? u"the damaged bytes are saved in %1"_s.arg(saved)
                    : u"check --repair keeps them and saves the damaged bytes in %1"_s.arg(saved);
            CliStreams::write(context.out,
                              u"%1: %2 records kept, %3 lost (%4 bytes); %5\n"_s.arg(
                                  ShellQuote::name(name), QString::number(r.liveKeys),
                                  (r.recovery.framesLostExact ? QString() : u"at least "_s)
                                      + (lost == 1 ? u"1 frame"_s : u"%1 frames"_s.arg(lost)),
                                  QString::number(r.recovery.bytesCut), next));
        }
        // A box counts as damaged even after it was repaired, so the run that changed files still
        // exits with 1.
        damaged = damaged || r.isDamaged();
    }
    // Orphans are reported but never set damaged, so orphans alone leave the exit status at 0.
    for (const QString &orphan : orphans) {
        CliStreams::write(context.out,
                          u"%1: compaction copy without its box file (opening restores it)\n"_s.arg(
                              ShellQuote::name(orphan)));
    }
    return damaged ? 1 : CliApp::kExitOk;
}

CliApp::Command CheckCommand::command()
{
    return {
        u"check"_s,
        u"check [--repair]"_s,
        u"verify every box file of the data folder"_s,
        u"Reads every box file of the data folder, checks every frame and decodes every\n"
        u"value. Prints, per box, its live keys, obsolete frames and size, and any damaged\n"
        u"damage: where each damaged stretch starts and how many bytes it holds, how many\n"
        u"records are kept and where the damaged bytes would be saved. Changes nothing\n"
        u"unless --repair is given, which does what opening the box does: the damaged\n"
        u"bytes are saved to a file of their own beside the box (BOX.damaged-TIME), then\n"
        u"cut out, keeping the intact frames around them. A frame that passes its\n"
        u"checksum but does not decode is reported and never cut. A folder or a dangling\n"
        u"link in place of a box file is reported as damage.\n"
        u"\n"
        u"Refuses a data folder that a running Tunevault holds. A folder that cannot be\n"
        u"written (read-only media) is read without a lock, but not repaired.\n"
        u"Exit status: 0 when every box is sound, 1 when damage was found, 2 on error."_s,
        run,
    };
}
