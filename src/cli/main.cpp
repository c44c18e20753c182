#include "BackupCommand.h"
#include "CheckCommand.h"
#include "CliApp.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "RestoreCommand.h"
#include "TransposeCommand.h"
#include "app_info/AppInfo.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    AppInfo::applyApplicationIdentity();

#ifdef Q_OS_WIN
    // Commands read and write exact bytes; the C runtime's text mode would
    // turn every line feed into CR LF on the way out and back on the way in.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif

    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)
        || !err.open(stderr, QIODevice::WriteOnly)) {
        return CliApp::kExitError;
    }

    CliApp cli;
    cli.addCommand(ExportCommand::command());
    cli.addCommand(ImportCommand::command());
    cli.addCommand(CheckCommand::command());
    cli.addCommand(BackupCommand::command());
    cli.addCommand(RestoreCommand::command());
    cli.addCommand(TransposeCommand::command());
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return cli.run(args, in, out, err);
}
