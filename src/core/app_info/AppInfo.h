#pragma once

#include <QString>

// The program's name and version as shown to users and tools. Both
// executables and the screenshot tool read them from here so they never drift.
class AppInfo
{
public:
    static QString name();
    static QString version();
    static QString cliName();

    // The application and organisation names Qt derives per-user folders
    // from. The application and tunevault-cli both set them, so both find
    // the same data folder.
    static void applyApplicationIdentity();
};
