#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// tunevault-cli [--data-dir DIR] COMMAND [ARGS...]
//
// The companion for people who script their library. Each command is one
// entry of the command table with its own help; the global options come
// before the command. Exit status: 0 on success, 2 on any error with exactly
// one line on standard error (commands may define 1 for "ran, found a
// problem"). Output goes through QIODevice so commands can write exact bytes,
// and through CliStreams so that output that did not arrive is an error.
class CliApp
{
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitError = 2;

    struct Context
    {
        QString dataDir;  // empty: Tunevault's own data folder
        QStringList args; // the command's own arguments
        QIODevice &in;
        QIODevice &out;
        QIODevice &err;
    };

    struct Command
    {
        QString name;
        QString synopsis; // e.g. "export [--out FILE] [ID ...]"
        QString summary;  // one line for the command list
        QString help;     // the body of "COMMAND --help"
        std::function<int(Context &)> run;
    };

    CliApp();

    void addCommand(Command command);
    const QList<Command> &commands() const { return m_commands; }

    // `args` excludes the program name.
    int run(const QStringList &args, QIODevice &in, QIODevice &out, QIODevice &err) const;

    QString usage() const;

    // The command `args` (without the program name) runs, "" when none:
    // main() needs it before the application object exists.
    static QString commandIn(const QStringList &args);

private:
    // `commandName` is set once the command is known, for the report of a
    // failure that is not a std::exception.
    int dispatch(const QStringList &args, QIODevice &in, QIODevice &out, QIODevice &err,
                 QString &commandName) const;
    static int fail(QIODevice &err, const QString &message);
    const Command *find(const QString &name) const;

    QList<Command> m_commands;
};
