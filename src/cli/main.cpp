#include "BackupCommand.h"
#include "CheckCommand.h"
#include "CliApp.h"
#include "CliStreams.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "RestoreCommand.h"
#include "SongbookApplication.h"
#include "SongbookCommand.h"
#include "TransposeCommand.h"
#include "app_info/AppInfo.h"
#include "app_info/LocalTimeZone.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <memory>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
    LocalTimeZone::readOnce();
    // Before anything opens a file: a closed standard stream stays closed to
    // the commands, and its number is never given to a box file.
    const std::array<bool, 3> closed = CliStreams::holdClosedStandardDescriptors();
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) would end the process in the middle of a
    // frame; ignored, the write fails with EFBIG and the command reports it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    // Printing a songbook draws text, which needs a QGuiApplication; every
    // other command stays a plain QtCore process that needs no display.
    QStringList rawArgs;
    for (int i = 1; i < argc; ++i)
        rawArgs.append(QString::fromLocal8Bit(argv[i]));
    const std::unique_ptr<QCoreApplication> app =
        CliApp::commandIn(rawArgs) == SongbookCommand::name()
            ? SongbookApplication::create(argc, argv)
            : std::make_unique<QCoreApplication>(argc, argv);
    AppInfo::applyApplicationIdentity();

#ifdef Q_OS_WIN
    // Commands read and write exact bytes; the C runtime's text mode would
    // turn every line feed into CR LF on the way out and back on the way in.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif

    // A stream the caller closed is left unopened: reading or writing it is
    // then the command's error, not an empty input or a lost output.
    QFile in;
    QFile out;
    QFile err;
    if ((!closed[0] && !in.open(stdin, QIODevice::ReadOnly))
        || (!closed[1] && !out.open(stdout, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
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
    cli.addCommand(SongbookCommand::command());
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return cli.run(args, in, out, err);
}
