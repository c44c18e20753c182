#pragma once

#include "CliApp.h"

// check [--repair]
//
// Reads every box file of the data folder, checks every frame and decodes
// every value, and reports per box its live keys, obsolete frames, size and
// any damage. Changes nothing unless --repair is given, which cuts damaged
// tails the way opening the box would. Exit 1 when damage was found (also
// when it was repaired), so scripts notice.
class CheckCommand
{
public:
    CheckCommand() = delete;

    static CliApp::Command command();
};
