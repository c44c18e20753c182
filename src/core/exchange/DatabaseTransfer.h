#pragma once

#include <QString>

#include <functional>

class TransferUi;

// The settings screen's two database rows: a backup of every box file into
// a folder the user names, and a restore of box files the user picks, with
// the program's own questions and messages. The copying and its rules are
// DatabaseBackup's; this adds the dialogs, the store's closing around the
// copy, and the reload after a restore.
class DatabaseTransfer
{
public:
    DatabaseTransfer() = delete;

    // The data folder's box files into a folder the user names (suggested
    // "tunevault_backup"). The store's boxes are closed for the copy, so every
    // box is copied whole, and open again afterwards. Ends with a message.
    static void exportDatabase(TransferUi &ui);

    // Asks first; anything but an explicit yes ends it before a file dialog
    // opens. The picked box files replace their boxes, all or none (a damaged
    // or foreign file is refused by name and nothing changes); then `reload`
    // runs so every screen shows the restored data.
    static void importDatabase(TransferUi &ui, std::function<void()> reload);

    // The same restore, of every box file of one backup folder (an
    // automatic backup): the same first question, then no file dialog.
    static void restoreBackupFolder(TransferUi &ui, const QString &folder,
                                    std::function<void()> reload);
};
