#pragma once

#include "CliApp.h"

// import FILE
//
// Adds the songs of a song file the library does not have, exactly as the
// application's import does, then prints "imported N, skipped M".
class ImportCommand
{
public:
    ImportCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
