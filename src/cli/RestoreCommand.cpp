#include "RestoreCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxStore.h"
#include "data/database/BoxTable.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "text/ShellQuote.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

using namespace Qt::StringLiterals;

int RestoreCommand::run(CliApp::Context &context)
{
    QStringList args = context.args;
    const bool yes = args.removeAll(u"--yes"_s) > 0;
    if (args.size() != 1 || args.first().startsWith(u'-'))
        throw std::runtime_error("restore: give exactly one folder (see --help)");
    const QDir source(args.first());
    if (!source.exists())
        throw std::runtime_error(u"restore: no folder at %1"_s
                                     .arg(ShellQuote::name(QDir::toNativeSeparators(source.path())))
                                     .toStdString());
    // The boxes of a backup by their names: any entry of such a name is
    // picked, so one that cannot be read (a folder, a link to nothing)
    // refuses the restore rather than being left out of it. Other files are
    // not part of a backup.
    QStringList picked;
    for (const QString &boxName : BoxTable::names()) {
        const QFileInfo entry(source.filePath(BoxTable::fileNameOf(boxName)));
        if (entry.exists() || entry.isSymLink())
            picked.append(entry.filePath());
    }
    if (picked.isEmpty())
        throw std::runtime_error(u"restore: no box files in %1"_s
                                     .arg(ShellQuote::name(QDir::toNativeSeparators(source.path())))
                                     .toStdString());

    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    // The store's set-up brings the record encodings the check reads with;
    // it opens no box.
    DatabaseManager::initialize();
    const DatabaseBackup::Outcome outcome = DatabaseBackup::restore(
        DatabaseManager::dataFolder(), picked, DatabaseManager::store().registry(), yes);
    for (const DatabaseBackup::FileOutcome &file : outcome.files) {
        // What was replaced, so that the wrong backup is noticed: the box's
        // values now and before.
        const QString counts =
            u" (%1 %2; before: %3)"_s.arg(file.records)
                .arg(file.fileName.chopped(QLatin1StringView(BoxFormat::kDataSuffix).size()))
                .arg(file.recordsBefore < 0 ? u"none"_s : QString::number(file.recordsBefore));
        CliStreams::write(context.out,
                          file.fileName
                              + (file.problem.isEmpty() ? u": restored"_s + counts
                                                        : u": refused: "_s + file.problem)
                              + u'\n');
    }
    return outcome.anyRefused() ? 1 : CliApp::kExitOk;
}

CliApp::Command RestoreCommand::command()
{
    return {
        u"restore"_s,
        u"restore [--yes] FOLDER"_s,
        u"put the box files of FOLDER back into the data folder"_s,
        u"Puts the box files of FOLDER (Tunevault's own box names, as a backup holds\n"
        u"them) back into the data folder, replacing those boxes; boxes not in FOLDER\n"
        u"stay as they are. Every file is read whole and checked first (every frame's\n"
        u"checksum, every record). When any file is refused (damaged, or a name that\n"
        u"leads to no file), nothing is restored; otherwise every file is put in place,\n"
        u"or none, even when the restore is cut short: the next opening of the data\n"
        u"folder puts the earlier boxes back and says so. Each line says how many\n"
        u"values the box holds now and held before. A box that would be emptied or\n"
        u"cut to less than half (of ten or more) refuses the restore unless --yes is\n"
        u"given: most often the wrong backup was picked.\n"
        u"Prints one line per file.\n"
        u"\n"
        u"Refuses a data folder that a running Tunevault holds.\n"
        u"Exit status: 0 when every file was restored, 1 when a file was refused, 2 on\n"
        u"error."_s,
        run,
    };
}
