#pragma once

#include <QString>
#include <QStringList>

// What the application was started with: the song files to offer for import
// (the desktop passes the files a user opened with Tunevault), or a request
// for the version or the usage. Qt's own options (-platform, -style ...) are
// taken out by QGuiApplication before these are read.
class LaunchArguments
{
public:
    enum class Action {
        Run,
        ShowVersion,
        ShowHelp,
        // An option the program does not know: `error` says which.
        Fail,
    };

    Action action = Action::Run;
    // Absolute and cleaned, in the order given, each once. Whether they
    // exist is the receiver's to check: a file may go away meanwhile.
    QStringList files;
    QString error;

    // `args` without the program's name. Relative paths are taken from
    // `workingDir`, since a running window that receives them has its own.
    static LaunchArguments parse(const QStringList &args, const QString &workingDir);

    // ShowVersion or ShowHelp when the arguments ask for either (the first
    // asked wins), else Run. Read from the raw command line before any window
    // system is reached, Qt's options and all, so `tunevault --version`
    // works without a display.
    static Action informationAsked(const QStringList &args);

    static QString usage(const QString &program);
};
