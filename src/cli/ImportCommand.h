#pragma once

#include "CliApp.h"

// import FILE...
//
// Adds the songs of song files (JSON, ChordPro, chords over lyrics) the
// library does not have, exactly as the application's import does, then
// prints "imported N, skipped M" for them all.
class ImportCommand
{
public:
    ImportCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
