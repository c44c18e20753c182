#include "BackupCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxError.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

int BackupCommand::run(CliApp::Context &context)
{
    if (context.args.size() != 1 || context.args.first().startsWith(u'-'))
        throw std::runtime_error("backup: give exactly one folder (see --help)");
    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    const QString folder = DatabaseManager::dataFolder();

    const DatabaseBackup::Outcome outcome = DatabaseBackup::backup(folder, context.args.first());
    if (outcome.files.isEmpty())
        throw std::runtime_error(
            u"backup: no box files in %1"_s.arg(QDir::toNativeSeparators(folder)).toStdString());
    for (const DatabaseBackup::FileOutcome &file : outcome.files) {
        CliStreams::write(
            context.out,
            file.fileName
                + (file.problem.isEmpty() ? u": copied"_s : u": refused: "_s + file.problem)
                + u'\n');
    }
    return outcome.anyRefused() ? 1 : CliApp::kExitOk;
}

CliApp::Command BackupCommand::command()
{
    return {
        u"backup"_s,
        u"backup FOLDER"_s,
        u"copy every box file of the data folder into FOLDER"_s,
        u"Copies every box file of the data folder into FOLDER, made with its parents\n"
        u"when missing, byte for byte, replacing files of the same name. Each box is\n"
        u"copied under its lock, so a copy is never caught in the middle of a write: a\n"
        u"box that a running Tunevault holds is refused and the others are copied.\n"
        u"Prints one line per box file.\n"
        u"\n"
        u"Exit status: 0 when every box was copied, 1 when a box was refused, 2 on error."_s,
        run,
    };
}
