/*
 * Implements the backup subcommand. run() accepts exactly one target folder and applies the
 * --data-dir override. It then hands the data folder and the target to DatabaseBackup::backup and
 * reports one line per box file. command() packages run with its name, synopsis and help for
 * CliApp's command table. A recovery note from the backup goes to standard error before any
 * per-file line.
 */
#include "BackupCommand.h"

#include "CliStreams.h"
#include "data/box_store/BoxError.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "text/ShellQuote.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

int BackupCommand::run(CliApp::Context &context)
{
    // A single argument that begins with '-' is taken as a misplaced option, not a folder name, so
    // "backup -x" ends in exit status 2 through CliApp.
    if (context.args.size() != 1 || context.args.first().startsWith(u'-'))
        throw std::runtime_error("backup: give exactly one folder (see --help)");
    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    const QString folder = DatabaseManager::dataFolder();

    const DatabaseBackup::Outcome outcome = DatabaseBackup::backup(folder, context.args.first());
    if (!outcome.recoveryNote.isEmpty())
        CliStreams::write(context.err, outcome.recoveryNote + u'\n');
    // An empty file list means the data folder held no box files; this throws rather than
    // reporting an empty success.
    if (outcome.files.isEmpty())
        throw std::runtime_error(
            u"backup: no box files in %1"_s.arg(ShellQuote::name(QDir::toNativeSeparators(folder)))
                .toStdString());
    for (const DatabaseBackup::FileOutcome &file : outcome.files) {
        CliStreams::write(
            context.out,
            file.fileName
                + (file.problem.isEmpty() ? u": copied"_s : u": refused: "_s + file.problem)
                + u'\n');
    }
    // A refused box does not stop the others from being listed; any refusal turns the whole run's
    // status into 1.
    return outcome.anyRefused() ? 1 : CliApp::kExitOk;
}

CliApp::Command BackupCommand::command()
{
    return {
        u"backup"_s,
        u"backup FOLDER"_s,
        u"copy every box file of the data folder into FOLDER"_s,
        u"Copies every box file of the data folder into FOLDER, made with its parents\n"
        u"when missing, byte for byte. The copies are written into a new folder beside\n"
        u"FOLDER, each read back and checked, and then that folder takes FOLDER's place\n"
        u"in one step: FOLDER holds the new backup whole, or the previous one. Each box\n"
        u"is copied under its lock, so a copy is never caught in the middle of a write;\n"
        u"a box that a running Tunevault holds is refused, and then the previous backup\n"
        u"stays. A damaged box stops the backup (run `check --repair` first). FOLDER\n"
        u"must be empty or an earlier backup. Prints one line per box file.\n"
        u"\n"
        u"Exit status: 0 when every box was copied, 1 when a box was refused, 2 on error."_s,
        run,
    };
}
