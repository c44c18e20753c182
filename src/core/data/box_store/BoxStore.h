#pragma once

#include "Box.h"
#include "DiskSyncer.h"
#include "RecordRegistry.h"

#include <QHash>
#include <QString>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

// The store: the boxes of one data folder and the record encodings they may
// hold. Box names are case-insensitive (lower-cased before any use).
//
// All calls come from one thread; only the opening started by
// openBoxInBackground runs on another, and nothing else of the store sees
// the box until the thread that asked for it takes it. Writes append
// synchronously to the operating system (microseconds for a song-sized
// frame; see bench/), and a DiskSyncer pushes them to the disk in the
// background.
class BoxStore
{
public:
    BoxStore();
    ~BoxStore();

    // Sets the folder boxes live in; touches no file.
    void init(const QString &homeDir);
    QString homeDir() const { return m_homeDir; }

    // Record encodings: ids 0..223, one encoding per id.
    void registerEncoding(std::shared_ptr<RecordEncoding> encoding);
    bool isEncodingRegistered(int typeId) const { return m_registry.contains(typeId); }
    const RecordRegistry &registry() const { return m_registry; }

    // Opens the box, or returns it when it is already open. `recordType`
    // names what the box holds ("Song", or "" for plain values); reopening
    // under another type is an error.
    std::shared_ptr<Box> openBox(const QString &name, const QString &recordType = {});
    // Starts opening the box on a thread of its own and returns at once;
    // the next openBox() of it takes the result, waiting for it if need be,
    // and throws whatever the opening threw (nothing is said before then).
    // For a box large enough that the caller has other work to do while it
    // is read: the application builds its window meanwhile. Nothing when
    // the box is open or being opened already.
    //
    // `then`, when given, runs on that thread once the box is open, while
    // the box is still the thread's alone: reading its values there takes
    // that work off the caller's thread too. What it leaves for the caller
    // is safe to read once openBox() has taken the box. What it throws is
    // dropped.
    using OpenedInBackground = std::function<void(const std::shared_ptr<const Box> &)>;
    void openBoxInBackground(const QString &name, const QString &recordType = {},
                             OpenedInBackground then = {});
    bool isBoxOpen(const QString &name) const;
    // The open box; throws BoxError when it is not open.
    std::shared_ptr<Box> box(const QString &name) const;

    // Closes every open box, then waits for the last syncs to reach the
    // disk: after this returns, everything written is durable.
    void closeAll();

    // Where the store's repair lines go ("Recovering corrupted box."); the
    // console by default.
    void setDiagnostics(Box::Diagnostics diagnostics) { m_diagnostics = std::move(diagnostics); }

    // Boxes opened from now on are read as they are and refuse writes (see
    // Box::OpenOptions::readOnly).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Damage repaired while opening boxes reaches the user through this:
    // every repair made before the observer was set is handed to it at once,
    // every later one as it happens, each exactly once.
    using RecoveryObserver = std::function<void(const BoxRecovery &)>;
    void setRecoveryObserver(RecoveryObserver observer);

    // Tests only: see Box::OpenOptions::beforeCompactionRename.
    void setBeforeCompactionRename(std::function<void()> hook)
    {
        m_beforeCompactionRename = std::move(hook);
    }

    DiskSyncer &syncer() { return m_syncer; }

private:
    struct PendingOpen
    {
        std::future<std::shared_ptr<Box>> box;
        // Repairs made while it opened, told when it is taken.
        std::shared_ptr<std::vector<BoxRecovery>> recoveries;
    };

    Box::OpenOptions openOptions(const QString &key, const QString &recordType);
    void recovered(const BoxRecovery &recovery);
    // Waits for a box being opened in the background and takes it into the
    // open boxes; throws what its opening threw.
    void takePending(const QString &key);
    // The same with its failure dropped, for calls that only ask what is
    // open; and for every box being opened, before closing.
    void settlePending(const QString &key) const;
    void settlePending() const;

    QString m_homeDir;
    RecordRegistry m_registry;
    QHash<QString, std::shared_ptr<Box>> m_boxes;
    // Keyed like m_boxes; mutable so that const questions can settle it.
    mutable std::map<QString, PendingOpen> m_pending;
    Box::Diagnostics m_diagnostics;
    bool m_readOnly = false;
    RecoveryObserver m_recoveryObserver;
    std::vector<BoxRecovery> m_pendingRecoveries;
    std::function<void()> m_beforeCompactionRename;
    DiskSyncer m_syncer;
};
