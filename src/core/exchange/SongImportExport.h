#pragma once

#include "data/records/Song.h"

#include <QList>

#include <functional>
#include <memory>

class ExchangeUi;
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

    // Picks a file of any kind SongFileImport reads (JSON, ChordPro, chords
    // over lyrics), imports it into the library (whose lists then follow by
    // themselves) and shows the result. An unreadable file, or a library
    // that cannot be read, shows the import error and changes nothing; a
    // write the store refuses stops the import and the import error says
    // how many songs were stored before it. Nothing is thrown: the answer
    // comes from a dialog. Returns as soon as the file is asked for; the
    // library must outlive the dialog.
    static void importSongsFromJson(ExchangeUi &ui, SongLibrary &library);

    static void showErrorDialog(ExchangeUi &ui, const QString &message);
};
