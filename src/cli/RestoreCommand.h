#pragma once

#include "CliApp.h"

// restore FOLDER
//
// Puts the box files of FOLDER (its "*.hive" files) back into the data
// folder under the rules of the settings screen's restore: known box names
// only, each file checked whole first, all of them in place or none. One
// line per file; exit 1 when a file was refused (and then nothing was
// restored). Refused while any Tunevault holds the data folder.
class RestoreCommand
{
public:
    RestoreCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
