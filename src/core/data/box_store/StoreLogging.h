#pragma once

#include <QLoggingCategory>

// The store's category lives with the store, which links nothing else of the
// core; CoreLogging.h brings it to the rest of the core.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
