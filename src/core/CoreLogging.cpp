#include "CoreLogging.h"

Q_LOGGING_CATEGORY(lcStartup, "tunevault.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "tunevault.store", QtInfoMsg)
