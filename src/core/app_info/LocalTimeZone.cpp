/*
 * On Linux, points an unset TZ at the system zone file once at startup.
 */
#include "LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

using namespace Qt::StringLiterals;

void LocalTimeZone::readOnce()
{
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(u"/etc/localtime"_s))
        qputenv("TZ", ":/etc/localtime");
#endif
}
