#include "AppInfo.h"

using namespace Qt::StringLiterals;

QString AppInfo::name()
{
    return u"Tunevault"_s;
}

QString AppInfo::version()
{
    return QStringLiteral(TUNEVAULT_VERSION);
}

QString AppInfo::cliName()
{
    return u"tunevault-cli"_s;
}
