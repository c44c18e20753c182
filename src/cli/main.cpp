#include "CliApp.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)
        || !err.open(stderr, QIODevice::WriteOnly)) {
        return CliApp::kExitError;
    }

    CliApp cli;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return cli.run(args, in, out, err);
}
