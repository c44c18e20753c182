#pragma once

#include "CliApp.h"

// backup FOLDER
//
// Copies every box file of the data folder into FOLDER (made when missing),
// byte for byte, each under its box's lock, exactly as the settings screen's
// backup does. One line per box file; exit 1 when a box was held by a
// running Tunevault and so not copied.
class BackupCommand
{
public:
    BackupCommand() = delete;

    static CliApp::Command command();

private:
    static int run(CliApp::Context &context);
};
