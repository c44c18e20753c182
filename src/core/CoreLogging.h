#pragma once

#include "data/box_store/StoreLogging.h"

#include <QLoggingCategory>

// One category per area of the core, so a user's report can switch on just
// the part in question: QT_LOGGING_RULES="tunevault.startup.debug=true".
// lcStore ("tunevault.store") is the box store's, declared beside it.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
