#pragma once

#include "CliApp.h"

// export [--format json|chordpro] [--out FILE] [ID ...]
//
// Writes songs as the application's export does, byte for byte (JSON), or
// as ChordPro: the given songs in the given order, or every song in key
// order.
class ExportCommand
{
public:
    ExportCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
