#pragma once

#include "data/records/Song.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class ExchangeUi;
class QObject;
class SongLibrary;

// The two flows the library starts: export chosen songs to a file the user
// names, and import a file the user picks. The texts are the program's own.
class SongImportExport
{
public:
    // The save dialog offers JSON and ChordPro: a name ending in a ChordPro
    // extension writes ChordPro, any other the JSON file.
    // Calls back true when a file was written, false when there was nothing
    // to export, the user cancelled, or the file could not be written (that
    // is reported through the ui). The ui must outlive the dialog.
    static void exportSongsToJson(const QList<std::shared_ptr<const Song>> &songs, ExchangeUi &ui,
                                  std::function<void(bool)> done);

    // Asks for files and folders of any kind SongFileImport reads (JSON,
    // ChordPro, chords over lyrics) and imports them into the library (whose
    // lists then follow by themselves) through a SongImportRun, which ends
    // with one summary. Nothing is thrown: the answer comes from a dialog.
    // Returns as soon as the files are asked for. The run is a child of
    // `owner` (the library when none is given), which must not outlive the
    // ui; the library must outlive both.
    static void importSongFiles(ExchangeUi &ui, SongLibrary &library, QObject *owner = nullptr);

    // The same import of files the user already chose outside the program
    // (opened with Tunevault) and confirmed: no dialog asks for them.
    static void importChosenFiles(const QStringList &paths, ExchangeUi &ui, SongLibrary &library,
                                  QObject *owner);
};
