/*
 * Defines the startup category, which shows info messages and above by default.
 */
#include "CoreLogging.h"

Q_LOGGING_CATEGORY(lcStartup, "tunevault.startup", QtInfoMsg)
