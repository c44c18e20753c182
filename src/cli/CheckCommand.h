#pragma once

#include "CliApp.h"

// check [--repair]
//
// Reads every box file of the data folder, checks every frame and decodes
// every value, and reports per box its live keys, obsolete frames, size and
// any damage, with what a repair would keep and where it would save the
// damaged bytes. Changes nothing unless --repair is given, which repairs as
// opening the box would (BoxRepair). Exit 1 when damage was found (also
// when it was repaired), so scripts notice.
class CheckCommand
{
public:
    CheckCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
