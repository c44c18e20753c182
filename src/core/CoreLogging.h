#pragma once

#include <QLoggingCategory>

// One category per area of the core, so a user's report can switch on just
// the part in question: QT_LOGGING_RULES="tunevault.startup.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
