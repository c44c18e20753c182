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
};
