/*
 * Defines the program's logging categories under the tunevault prefix, each enabled from info
 * messages up by default.
 */
#include "AppLogging.h"

Q_LOGGING_CATEGORY(lcRouter, "tunevault.router", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWindow, "tunevault.window", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTheme, "tunevault.theme", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLibrary, "tunevault.library", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMessages, "tunevault.messages", QtInfoMsg)
