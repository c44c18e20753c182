#include "CheckCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxInspector.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

int run(CliApp::Context &context)
{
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
    if (!QDir(folder).exists())
        throw std::runtime_error(
            u"no data folder at %1"_s.arg(QDir::toNativeSeparators(folder)).toStdString());
    // The record encodings come with the store's set-up.
    DatabaseManager::initialize();

    const QLatin1StringView dataSuffix(BoxFormat::kDataSuffix);
    const QLatin1StringView compactSuffix(BoxFormat::kCompactSuffix);
    const QDir dir(folder);
    QStringList names;
    for (const QString &file : dir.entryList({u"*"_s + dataSuffix}, QDir::Files, QDir::Name))
        names.append(file.chopped(dataSuffix.size()));
    QStringList orphans;
    for (const QString &file : dir.entryList({u"*"_s + compactSuffix}, QDir::Files, QDir::Name)) {
        if (!names.contains(file.chopped(compactSuffix.size())))
            orphans.append(file);
    }

    bool damaged = false;
    CliStreams::write(context.out, u"%1\n"_s.arg(QDir::toNativeSeparators(folder)));
    for (const QString &name : names) {
        const BoxInspector::Report r =
            BoxInspector::inspect(folder, name, DatabaseManager::store().registry(), repair);
        QString line = u"%1: %2 live keys, %3 obsolete frames, %4 bytes"_s.arg(name)
                           .arg(r.liveKeys)
                           .arg(r.obsoleteFrames)
                           .arg(r.size);
        if (r.hasDamagedTail()) {
            line +=
                u", damaged tail at byte %1 (%2 bytes)"_s.arg(r.validEnd).arg(r.size - r.validEnd);
            if (r.repaired)
                line += u", cut off"_s;
        }
        if (!r.decodeError.isEmpty())
            line +=
                u", frame at byte %1 does not decode: %2"_s.arg(r.decodeErrorAt).arg(r.decodeError);
        CliStreams::write(context.out, line + u'\n');
        damaged = damaged || r.isDamaged();
    }
    for (const QString &orphan : orphans) {
        CliStreams::write(
            context.out,
            u"%1: compaction copy without its box file (opening restores it)\n"_s.arg(orphan));
    }
    return damaged ? 1 : CliApp::kExitOk;
}

} // namespace

CliApp::Command CheckCommand::command()
{
    return {
        u"check"_s,
        u"check [--repair]"_s,
        u"verify every box file of the data folder"_s,
        u"Reads every box file of the data folder, checks every frame and decodes every\n"
        u"value. Prints, per box, its live keys, obsolete frames and size, and any damaged\n"
        u"tail (where it starts and how many bytes). Changes nothing unless --repair is\n"
        u"given, which cuts damaged tails as opening the box does. A frame that passes its\n"
        u"checksum but does not decode is reported and never cut.\n"
        u"\n"
        u"Refuses a data folder that a running Tunevault holds.\n"
        u"Exit status: 0 when every box is sound, 1 when damage was found, 2 on error."_s,
        run,
    };
}
