#pragma once

#include "CliApp.h"

// songbook --out FILE.pdf [--template NAME] [--playlist NAME] [--spell S] [ID ...]
//
// Prints a songbook to PDF: the songs named, else a playlist's songs in its
// order, else the template's own sections, else every song in title order;
// laid out by the template named, else the default one. Drawing text needs
// a QGuiApplication, which main() makes for this command alone
// (needsGuiApplication), so every other command stays a plain QtCore
// process.
class SongbookCommand
{
public:
    SongbookCommand() = delete;

    static QString name();
    static CliApp::Command command();
};
