/*
 * Implements the command-line front end. run() wraps dispatch(), so every outcome, normal or
 * thrown, first passes on a pending restore note and then yields the command's code or a
 * single-line failure with status 2. dispatch() reads global options up to the first non-option
 * and looks the command up in the table filled by addCommand(). It answers --help for that
 * command, or else calls its run with a Context. commandIn() finds the same command name without
 * running anything.
 */
#include "CliApp.h"

#include "CliStreams.h"
#include "app_info/AppInfo.h"
#include "data/database/DatabaseManager.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {
void write(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}
} // namespace

CliApp::CliApp() = default;

void CliApp::addCommand(Command command)
{
    m_commands.append(std::move(command));
}

// A linear search in registration order, so with duplicate names the first one added wins.
const CliApp::Command *CliApp::find(const QString &name) const
{
    for (const Command &command : m_commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

int CliApp::fail(QIODevice &err, const QString &message)
{
    // One line, always: scripts read the first line of stderr as the reason.
    QString line = message;
    // Newlines become spaces, so a message "a\nb" is printed after the program name as "a b".
    line.replace(u'\n', u' ');
    write(err, AppInfo::cliName() + u": "_s + line + u'\n');
    return kExitError;
}

QString CliApp::usage() const
{
    QString text = u"Usage: %1 [--data-dir DIR] COMMAND [ARGS...]\n"
                   u"\n"
                   u"Work with a Tunevault data folder from the command line.\n"
                   u"\n"
                   u"Options:\n"
                   u"  --data-dir DIR  use the data folder DIR instead of Tunevault's own\n"
                   u"  -h, --help      show this help and exit\n"
                   u"  --version       print the version and exit\n"
                   u"\n"_s.arg(AppInfo::cliName());
    if (m_commands.isEmpty()) {
        text += u"No commands are available in this version.\n"_s;
        return text;
    }
    text += u"Commands:\n"_s;
    // The column width is the longest name, and each name is padded to width + 2. With "check" and
    // "export" the summaries start 8 columns after the indent.
    qsizetype width = 0;
    for (const Command &command : m_commands)
        width = std::max(width, command.name.size());
    for (const Command &command : m_commands)
        text += u"  "_s + command.name.leftJustified(width + 2) + command.summary + u'\n';
    text += u"\nRun '%1 COMMAND --help' for a command's own options.\n"_s.arg(AppInfo::cliName());
    return text;
}

QString CliApp::commandIn(const QStringList &args)
{
    // "--data-dir" consumes the next argument, so ["--data-dir", "check", "export"] yields
    // "export". The "--data-dir=X" form and every other option start with '-' and are skipped.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--data-dir"_s) {
            ++i;
            continue;
        }
        if (arg.startsWith(u'-'))
            continue;
        return arg;
    }
    return {};
}

int CliApp::run(const QStringList &args, QIODevice &in, QIODevice &out, QIODevice &err) const
{
    QString commandName;
    // Said whatever the command's outcome: the folder was changed before it
    // ran.
    const auto tellRecovery = [&err] {
        const QString note = DatabaseManager::takeRestoreRecoveryNote();
        if (!note.isEmpty())
            CliStreams::write(err, note + u'\n');
    };
    try {
        const int code = dispatch(args, in, out, err, commandName);
        // finish() sits inside the try, so a failed flush or close throws and is reported as a
        // one-line error with status 2, replacing the command's own code.
        tellRecovery();
        // Output that did not arrive fails the run, whatever the command
        // found: scripts must not take a cut-off export for a whole one.
        CliStreams::finish(out);
        return code;
    } catch (const std::exception &e) {
        tellRecovery();
        return fail(err, QString::fromUtf8(e.what()));
    } catch (...) {
        // Anything else would end the process without the one-line reason
        // and with an exit code scripts do not expect.
        return fail(err, u"command '%1' failed (unknown error)"_s.arg(commandName));
    }
}

int CliApp::dispatch(const QStringList &args, QIODevice &in, QIODevice &out, QIODevice &err,
                     QString &commandName) const
{
    QString dataDir;
    qsizetype i = 0;
    for (; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"-h"_s || arg == u"--help"_s) {
            CliStreams::write(out, usage());
            return kExitOk;
        }
        if (arg == u"--version"_s) {
            CliStreams::write(out, AppInfo::cliName() + u' ' + AppInfo::version() + u'\n');
            return kExitOk;
        }
        if (arg == u"--data-dir"_s || arg.startsWith(u"--data-dir="_s)) {
            // When --data-dir is the last argument there is no value left to take.
            if (arg == u"--data-dir"_s && i + 1 >= args.size())
                return fail(err, u"--data-dir needs a folder"_s);
            // The "=" form takes everything after the 11 characters of "--data-dir=", so
            // "--data-dir=/tmp/lib" gives "/tmp/lib". A later --data-dir replaces an earlier one.
            dataDir = arg == u"--data-dir"_s ? args.at(++i) : arg.mid(qsizetype(11));
            // An empty name would mean "no override": the user's own library,
            // the one folder a script pointing elsewhere must not touch.
            if (dataDir.isEmpty())
                return fail(err, u"--data-dir needs a folder, not an empty name"_s);
            continue;
        }
        if (arg.startsWith(u'-'))
            return fail(err, u"unknown option %1 (see --help)"_s.arg(arg));
        // The first argument not starting with '-' ends option parsing and names the command;
        // options after it belong to the command.
        break;
    }
    if (i >= args.size())
        return fail(err, u"no command given (see --help)"_s);

    const Command *command = find(args.at(i));
    if (!command)
        return fail(err, u"unknown command '%1' (see --help)"_s.arg(args.at(i)));
    commandName = command->name;

    const QStringList commandArgs = args.mid(i + 1);
    // --help or -h anywhere among the command's arguments takes precedence over running it, so
    // "export --out f --help" only prints the help.
    if (commandArgs.contains(u"--help"_s) || commandArgs.contains(u"-h"_s)) {
        CliStreams::write(out, u"Usage: %1 [--data-dir DIR] %2\n\n%3\n"_s.arg(
                                   AppInfo::cliName(), command->synopsis, command->help));
        return kExitOk;
    }
    Context context{dataDir, commandArgs, in, out, err};
    return command->run(context);
}
