/*
 * Returns fixed identity strings, with the version taken from the TUNEVAULT_VERSION build macro.
 * It also sets the Qt application identity that both executables share.
 */
#include "AppInfo.h"

#include <QCoreApplication>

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

void AppInfo::applyApplicationIdentity()
{
    // No organisation: the folder is <application data>/Tunevault, not
    // Tunevault/Tunevault.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(name());
}
