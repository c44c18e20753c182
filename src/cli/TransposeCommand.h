#pragma once

#include "CliApp.h"

// transpose [--] SEMITONES
//
// A filter for chord sheets: standard input to standard output with every
// bracketed chord moved, and every other byte written back as it came. It
// touches no data folder.
class TransposeCommand
{
public:
    TransposeCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
