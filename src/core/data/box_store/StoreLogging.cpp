/*
 * Defines lcStore, which by default logs info messages and above.
 */
#include "StoreLogging.h"

Q_LOGGING_CATEGORY(lcStore, "tunevault.store", QtInfoMsg)
