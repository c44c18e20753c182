#include "RestoreCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

int RestoreCommand::run(CliApp::Context &context)
{
    if (context.args.size() != 1 || context.args.first().startsWith(u'-'))
        throw std::runtime_error("restore: give exactly one folder (see --help)");
    const QDir source(context.args.first());
    if (!source.exists())
        throw std::runtime_error(
            u"restore: no folder at %1"_s.arg(QDir::toNativeSeparators(source.path()))
                .toStdString());
    QStringList picked;
    const QString pattern = u"*"_s + QLatin1StringView(BoxFormat::kDataSuffix);
    for (const QString &name : source.entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name))
        picked.append(source.filePath(name));
    if (picked.isEmpty())
        throw std::runtime_error(
            u"restore: no box files in %1"_s.arg(QDir::toNativeSeparators(source.path()))
                .toStdString());

    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    // The store's set-up brings the record encodings the check reads with;
    // it opens no box.
    DatabaseManager::initialize();
    const DatabaseBackup::Outcome outcome = DatabaseBackup::restore(
        DatabaseManager::dataFolder(), picked, DatabaseManager::store().registry());
    for (const DatabaseBackup::FileOutcome &file : outcome.files) {
        CliStreams::write(
            context.out,
            file.fileName
                + (file.problem.isEmpty() ? u": restored"_s : u": refused: "_s + file.problem)
                + u'\n');
    }
    return outcome.anyRefused() ? 1 : CliApp::kExitOk;
}

CliApp::Command RestoreCommand::command()
{
    return {
        u"restore"_s,
        u"restore FOLDER"_s,
        u"put the box files of FOLDER back into the data folder"_s,
        u"Puts the box files of FOLDER (its *.hive files, as a backup holds them) back\n"
        u"into the data folder, replacing those boxes; boxes not in FOLDER stay as they\n"
        u"are. Only Tunevault's own box names are accepted, and every file is read whole\n"
        u"and checked first (every frame's checksum, every record). When any file is\n"
        u"refused, nothing is restored; otherwise every file is put in place, or none.\n"
        u"Prints one line per file.\n"
        u"\n"
        u"Refuses a data folder that a running Tunevault holds.\n"
        u"Exit status: 0 when every file was restored, 1 when a file was refused, 2 on\n"
        u"error."_s,
        run,
    };
}
