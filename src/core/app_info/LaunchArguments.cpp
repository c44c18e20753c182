/*
 * Turns the application's command line into a LaunchArguments. Help, version or an unknown option
 * ends parsing at once. Every other argument becomes an absolute, cleaned file path, listed once.
 * informationAsked scans the same kind of list without failing on unknown options, and usage fills
 * the program name into the help text.
 */
#include "LaunchArguments.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
namespace launch_arguments {
bool isVersion(const QString &arg)
{
    return arg == u"--version"_s || arg == u"-v"_s;
}

bool isHelp(const QString &arg)
{
    return arg == u"--help"_s || arg == u"-h"_s;
}
} // namespace launch_arguments
} // namespace

LaunchArguments LaunchArguments::parse(const QStringList &args, const QString &workingDir)
{
    using namespace launch_arguments;
    LaunchArguments result;
    const QDir base(workingDir);
    bool optionsEnded = false;
    for (const QString &arg : args) {
        // Only the first "--" is taken as a separator. After it, even "--help" or "-x" is a file
        // name.
        if (!optionsEnded && arg == u"--"_s) {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is not treated as an option, so it falls through and becomes a file path.
        if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            if (isHelp(arg)) {
                result.action = Action::ShowHelp;
                return result;
            }
            if (isVersion(arg)) {
                result.action = Action::ShowVersion;
                return result;
            }
            result.action = Action::Fail;
            result.error = u"unknown option %1 (see --help)"_s.arg(arg);
            return result;
        }
        if (arg.isEmpty())
            continue;
        // A desktop that hands over URLs (Exec=... %U) sends local files as
        // file: URLs; anything else that looks like a URL is no local file.
        QString path = arg;
        if (arg.startsWith(u"file:"_s)) {
            const QUrl url(arg);
            if (!url.isValid() || (!url.host().isEmpty() && url.host() != u"localhost"_s))
                continue;
            path = url.path(QUrl::FullyDecoded);
        }
        // Duplicates are tested on the cleaned absolute path, so "a/../b.cho" and "b.cho" count
        // once.
        path = QDir::cleanPath(base.absoluteFilePath(path));
        if (!result.files.contains(path))
            result.files.append(path);
    }
    return result;
}

LaunchArguments::Action LaunchArguments::informationAsked(const QStringList &args)
{
    using namespace launch_arguments;
    // Unlike parse, unknown options are passed over, so "--foo --version" still gives ShowVersion.
    for (const QString &arg : args) {
        if (arg == u"--"_s)
            break;
        if (isHelp(arg))
            return Action::ShowHelp;
        if (isVersion(arg))
            return Action::ShowVersion;
    }
    return Action::Run;
}

QString LaunchArguments::usage(const QString &program)
{
    return u"Usage: %1 [FILE...]\n"
           u"\n"
           u"Start Tunevault. Song files given (JSON, ChordPro, chords over lyrics)\n"
           u"are offered for import; when Tunevault already runs, they go to its\n"
           u"window.\n"
           u"\n"
           u"Options:\n"
           u"  -h, --help     show this help and exit\n"
           u"  -v, --version  print the version and exit\n"_s.arg(program);
}
