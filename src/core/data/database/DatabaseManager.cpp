/*
 * Keeps one process-wide State behind a function-local static, so every static method of
 * DatabaseManager shares the same store, initialised flag, folder override and recovery note.
 * initialize() resolves the folder, which is the override when one is set and otherwise the
 * platform's application-data folder plus "tunevault_data". It undoes an interrupted restore
 * there, then starts the store (retrying once after removing unheld lock files) and registers the
 * record encodings. openBox and openBoxInBackground call initialize() first, and closeAll() resets
 * the flag and the read-only mode, so the next call sets the store up again from the files.
 */
#include "DatabaseManager.h"

#include "CoreLogging.h"
#include "DatabaseBackup.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/FileLock.h"
#include "data/records/RecordEncodings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Everything the class-wide methods share; there is one instance per process.
struct State
{
    BoxStore store;
    bool initialized = false;
    // Empty means the platform's folder is used; otherwise dataFolder() resolves this path.
    QString folderOverride;
    // Set by initialize() when an interrupted restore was undone, and kept until
    // takeRestoreRecoveryNote() reads it.
    QString recoveryNote;
};

// A function-local static is built on the first call, and the language makes that happen once even
// when threads call it at the same time.
State &state()
{
    static State s;
    return s;
}

// Appended to the platform folder only; an override is used as given.
const QString kFolderName = u"tunevault_data"_s;

} // namespace

BoxStore &DatabaseManager::store()
{
    return state().store;
}

bool DatabaseManager::isInitialized()
{
    return state().initialized;
}

void DatabaseManager::setDataFolderOverride(const QString &path)
{
    state().folderOverride = path;
}

QString DatabaseManager::dataFolder()
{
    // A relative override resolves against the current working directory and is normalised, so
    // "data/../x" becomes "<cwd>/x".
    if (!state().folderOverride.isEmpty())
        return QDir::cleanPath(QDir(state().folderOverride).absolutePath());
    // AppDataLocation is the roaming per-user folder on Windows and
    // ~/.local/share/<application> on Linux.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        throw BoxError(u"The system names no folder for application data."_s);
    return QDir(base).filePath(kFolderName);
}

QString DatabaseManager::getDatabasePath()
{
    const QString folder = dataFolder();
    // mkpath also succeeds when the folder already exists, so only a failure to create it throws.
    if (!QDir().mkpath(folder))
        throw BoxError(
            u"Cannot create the data folder %1."_s.arg(QDir::toNativeSeparators(folder)));
    return folder;
}

void DatabaseManager::initialize()
{
    State &s = state();
    if (s.initialized)
        return;
    // A folder that may only be read is not created either.
    const QString folder = s.store.isReadOnly() ? dataFolder() : getDatabasePath();
    // In read-only mode the folder may not exist, and then there is no restore to finish.
    if (QFileInfo(folder).isDir()) {
        // This runs before store.init so that no box is read while the folder may hold a mix of
        // old and new boxes.
        const QString note = DatabaseBackup::finishInterruptedRestore(folder);
        if (!note.isEmpty()) {
            qCWarning(lcStore).noquote() << note;
            s.recoveryNote = note;
        }
    }
    // A failing init is retried once, after lock files that no process holds are removed; a second
    // BoxError reaches the caller.
    try {
        s.store.init(folder);
    } catch (const BoxError &) {
        clearStaleLockFiles(folder);
        s.store.init(folder);
    }
    RecordEncodings::registerAll(s.store);
    // This is set last, so any throw above leaves it false and the next call starts again.
    s.initialized = true;
    qCDebug(lcStore) << "data folder" << QDir::toNativeSeparators(folder);
}

QString DatabaseManager::takeRestoreRecoveryNote()
{
    // The note is returned and the field is left empty, so each note is handed out once.
    return std::exchange(state().recoveryNote, QString());
}

std::shared_ptr<Box> DatabaseManager::openBox(const QString &name, const QString &recordType)
{
    initialize();
    return state().store.openBox(name, recordType);
}

void DatabaseManager::openBoxInBackground(
    const QString &name, const QString &recordType,
    std::function<void(const std::shared_ptr<const Box> &)> then)
{
    initialize();
    state().store.openBoxInBackground(name, recordType, std::move(then));
}

void DatabaseManager::setReadOnly(bool readOnly)
{
    state().store.setReadOnly(readOnly);
}

void DatabaseManager::closeAll()
{
    state().store.closeAll();
    // Read-only mode ends with the store, so a later initialize() may create the folder again.
    state().store.setReadOnly(false);
    state().initialized = false;
}

void DatabaseManager::clearStaleLockFiles(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    // Hidden and System entries are included so that any lock entry is found; the search is not
    // recursive.
    QDirIterator it(folder,
                    QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1StringView(BoxFormat::kLockSuffix)))
            continue;
        const QFileInfo info = it.fileInfo();
        // A symlink is removed itself and never followed.
        if (info.isSymLink()) {
            QFile::remove(path); // the link, never its target
        } else if (info.isDir()) {
            QDir().rmdir(path); // only when empty
        } else {
            // Only a lock nobody holds is stale, and it is deleted while
            // the probe still holds it (see FileLock).
            FileLock probe(path);
            FileLock::Failure failure = FileLock::Failure::None;
            QString ignored;
            // tryLock succeeds only when no process holds the lock, and the reason for any failure
            // is ignored; a held lock file stays.
            if (probe.tryLock(&failure, &ignored))
                probe.removeAndUnlock();
        }
    }
}
