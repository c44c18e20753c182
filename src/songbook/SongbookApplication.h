#pragma once

#include <QCoreApplication>

#include <memory>

// The application object for a process that prints songbooks without a
// window (the command line): a QGuiApplication, which drawing text needs,
// on the offscreen platform unless QT_QPA_PLATFORM names another or a
// display is there, with the bundled fonts loaded. Other processes keep
// their plain QCoreApplication; this is made only when a book is printed.
class SongbookApplication
{
public:
    SongbookApplication() = delete;

    static std::unique_ptr<QCoreApplication> create(int &argc, char **argv);
    // Whether this process can draw pages (its application is a
    // QGuiApplication).
    static bool isReady();
    // Registers the bundled Rubik font (the default song font) once; the
    // application's frame does the same for its own windows.
    static void loadBundledFonts();
};
