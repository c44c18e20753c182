#pragma once

#include "data/records/Song.h"

#include <QList>

#include <functional>
#include <memory>

class ExchangeUi;
class SongRepository;

// The two flows the library starts: export chosen songs to a file the user
// names, and import a file the user picks. The texts are the program's own.
class SongImportExport
{
public:
    // Calls back true when a file was written, false when there was nothing
    // to export, the user cancelled, or the file could not be written (that
    // is logged; nothing is shown).
    static void exportSongsToJson(const QList<std::shared_ptr<const Song>> &songs, ExchangeUi &ui,
                                  std::function<void(bool)> done);

    // Picks a file, imports it, runs onImported once the songs are in, and
    // shows the result. An unreadable file shows the import error and
    // changes nothing; onImported is not called then, nor on cancel.
    static void importSongsFromJson(ExchangeUi &ui, const SongRepository &songs,
                                    std::function<void()> onImported);

    static void showErrorDialog(ExchangeUi &ui, const QString &message);
};
