#pragma once

#include <QString>

#include <functional>
#include <memory>

class Box;
class BoxStore;

// The one place that knows where the data lives: the folder "tunevault_data"
// in the user's application-data folder (the roaming one on Windows). It
// sets up the process's box store there once, registers the record
// encodings, and hands out open boxes. Class-wide, like the store it owns.
class DatabaseManager
{
public:
    // Resolves and creates the data folder and sets up the store, after
    // undoing a restore that was cut short (DatabaseBackup::
    // finishInterruptedRestore), so no box is read while the folder may mix
    // old and new boxes. Does nothing once it has succeeded (until
    // closeAll). Throws BoxError.
    static void initialize();
    // What the last initialize() found and undid of an interrupted restore,
    // for the user; "" when nothing. Cleared by reading it.
    static QString takeRestoreRecoveryNote();
    static bool isInitialized();

    // The open box, opening it on first use (initialising first if needed).
    // Throws BoxError when the box cannot be opened (held by another
    // process, a frame that does not decode).
    static std::shared_ptr<Box> openBox(const QString &name, const QString &recordType = {});
    // Starts opening the box on another thread (see
    // BoxStore::openBoxInBackground); openBox takes it, or its error.
    static void
    openBoxInBackground(const QString &name, const QString &recordType = {},
                        std::function<void(const std::shared_ptr<const Box> &)> then = {});

    // Closes every box (pending syncs reach the disk) and clears the
    // initialised flag and the read-only mode, so the next openBox reads the
    // files afresh.
    static void closeAll();

    // The data folder's full path, created if it is missing.
    static QString getDatabasePath();

    // The folder to use instead of the platform's (tunevault-cli --data-dir,
    // tests). Empty restores the default. Takes effect at the next
    // initialize().
    static void setDataFolderOverride(const QString &path);
    static QString dataFolder();

    // Boxes opened from now on are only read, and the data folder is not
    // created: for commands that look at a folder that may be on read-only
    // media (a backup). Writes to such boxes fail with BoxError. Lasts until
    // closeAll.
    static void setReadOnly(bool readOnly);

    // Deletes the lock files of `folder` that no live process holds. A lock
    // file whose lock is held is left alone: deleting it would let a second
    // process lock a new file of the same name and open the same box.
    static void clearStaleLockFiles(const QString &folder);

    static BoxStore &store();
};
