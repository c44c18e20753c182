#pragma once

#include "CliApp.h"
#include "data/database/DatabaseManager.h"

#include <QBuffer>
#include <QList>
#include <QStringList>

// One run of the command-line companion inside the test's process, as a
// user's command line would make it: with `--data-dir folder` before the
// arguments, an empty standard input, and the two output streams kept.
struct CliRun
{
    int code = 0;
    QByteArray out;
    QString err;

    QString outText() const { return QString::fromUtf8(out); }
    QStringList outLines() const { return outText().split(u'\n', Qt::SkipEmptyParts); }
};

// `commands`: the ones this test's companion knows. The store is closed
// afterwards, so what the test reads next comes from the files, as the next
// run would see them.
inline CliRun runCli(const QList<CliApp::Command> &commands, const QString &folder,
                     const QStringList &args)
{
    CliApp app;
    for (const CliApp::Command &command : commands)
        app.addCommand(command);
    QBuffer in, out, err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code =
        app.run(QStringList{QStringLiteral("--data-dir"), folder} + args, in, out, err);
    DatabaseManager::closeAll();
    return {code, out.data(), QString::fromUtf8(err.data())};
}
