#pragma once

#include "BoxKey.h"
#include "BoxRecovery.h"
#include "BoxSnapshot.h"
#include "FileLock.h"

#include <QFile>
#include <QList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class DiskSyncer;
class QThread;
class RecordRegistry;

// One open box: a key-to-value table held whole in memory and kept in one
// append-only file of checksumed frames ("{name}.hive" in the store's
// folder).
//
// Invariants while open:
//  - every live key maps to the value of the last frame written for it, and
//    to that frame's offset and length in the data file;
//  - obsoleteCount() counts the frames in the file that no longer carry a
//    live value (replaced or deleted keys, and deletion frames' targets);
//  - the file ends exactly at writeOffset(): a failed append is cut back.
//
// Writes apply to memory first, so reads see them at once, then append all
// frames of the call in one write. Reads never touch the disk. A write has
// succeeded once its frames are in the file: a compaction that fails after
// it is logged and tried again only after many more changes. A record
// value is a BoxRecordPtr to a const record: get() hands out the stored
// object itself, and the only way to change it is to put another value.
//
// A value written with Keep::FrameOnly is not held at all: the table keeps
// where its frame lies, and the first read decodes it from the file (then
// holds it like any other). An import of a million songs would otherwise
// hold a million decoded songs nobody reads until the library is listed.
class Box
{
public:
    using Diagnostics = std::function<void(const QString &line)>;

    struct OpenOptions
    {
        QString name; // already lower-cased
        QString homeDir;
        QString recordType;
        const RecordRegistry *registry = nullptr;
        DiskSyncer *syncer = nullptr;
        Diagnostics diagnostics;
        // Told once for each repair of damaged frames made while opening.
        std::function<void(const BoxRecovery &)> recovered;
        // Read the file as it is and refuse every write: for looking at a
        // data folder that may not be written (a backup on read-only media).
        // The lock is taken when it can be; a folder where it cannot even be
        // created cannot be written by anyone either.
        bool readOnly = false;
        // Tests only: runs just before compaction renames its file over the
        // data file.
        std::function<void()> beforeCompactionRename;
        // The thread that will use the box, when it is opened on another
        // one: its files are handed to that thread once it is open.
        QThread *userThread = nullptr;
    };

    // Resolves the box's files, takes the lock, reads every frame and repairs
    // damage (see BoxRepair: damaged frames are cut out and kept in a file of
    // their own, the intact frames around them stay). Throws BoxError when
    // the lock is held elsewhere, a file cannot be read, the damaged bytes
    // cannot be kept, or a frame with a good checksum cannot be decoded (the
    // file is then left as it was).
    static std::shared_ptr<Box> open(const OpenOptions &options);
    ~Box();

    QString name() const { return m_name; }
    QString recordType() const { return m_recordType; }
    bool isOpen() const { return m_open; }

    std::optional<QVariant> get(const BoxKey &key) const;
    bool contains(const BoxKey &key) const;
    // In key order: integers ascending, then strings by UTF-16 code units.
    QList<BoxKey> keys() const;
    QVariantList values() const;
    int size() const { return static_cast<int>(m_entries.size()); }

    // Whether a write keeps the value it was given for later reads, or only
    // the place of its frame, from which a read decodes it again.
    enum class Keep { Value, FrameOnly };

    void put(const BoxKey &key, const QVariant &value, Keep keep = Keep::Value);
    // All pairs in one append, in the order given.
    void putAll(const QList<QPair<BoxKey, QVariant>> &entries, Keep keep = Keep::Value);
    // Deleting a key the box does not hold writes nothing.
    void remove(const BoxKey &key);
    void removeAll(const QList<BoxKey> &keys);

    // Rewrites the file with only the live frames, copied byte for byte.
    // Throws BoxError when it fails; the box is then as it was and no
    // compaction file is left behind.
    void compact();
    // Forgets the table, syncs and closes the file, deletes the lock file
    // and releases the lock. Never compacts. Closing twice is harmless.
    void close();

    bool isReadOnly() const { return m_readOnly; }

    int obsoleteCount() const { return m_obsolete; }
    qint64 writeOffset() const { return m_writeOffset; }
    QString dataPath() const;
    // What the box holds now, to be read on another thread while the box
    // goes on writing (see BoxSnapshot). Throws BoxError when the box is
    // closed or its file cannot be shared.
    BoxSnapshot snapshot() const;

private:
    struct Entry
    {
        QVariant value; // when `decoded`
        qint64 offset = 0;
        quint32 length = 0;
        // False for a value written without keeping it: read from its frame
        // when first asked for.
        bool decoded = true;
    };
    using Change = QPair<BoxKey, std::optional<QVariant>>;

    explicit Box(const OpenOptions &options);
    void load();
    void openDataFile();
    void closeDataFile();
    void write(const QList<Change> &changes, Keep keep = Keep::Value);
    // The entry's value, decoded from its frame in the file the first time
    // when it was written without it. Throws BoxError when the frame no
    // longer reads back as written.
    const QVariant &valueOf(Entry &entry, const BoxKey &key) const;
    void compactAfterWrite();
    // Before anything is written: the lock file must still be the one this
    // box locked (else another process may have been let in and be writing
    // the same file), and the data file must still be the one at the box's
    // path (else the folder was removed or renamed, and writes would land in
    // a file nobody will read again). Otherwise every later write is refused
    // and this throws BoxError with the reason.
    void ensureStillOurs();
    // Throws the reason every write is refused: StoreLostError when the
    // box's files are no longer its own.
    [[noreturn]] void throwWriteBlocked() const;
    void ensureOpen() const;
    bool shouldCompact() const;
    QString path(const char *suffix) const;

    QString m_name;
    QString m_homeDir;
    QString m_recordType;
    const RecordRegistry &m_registry;
    DiskSyncer *m_syncer;
    Diagnostics m_diagnostics;
    std::function<void(const BoxRecovery &)> m_recovered;
    std::function<void()> m_beforeCompactionRename;
    bool m_readOnly = false;
    QThread *m_userThread = nullptr;

    // Mutable: a read may decode an entry written without its value.
    mutable std::map<BoxKey, Entry> m_entries;
    // Keys whose last frame holds a record of a type this version does not
    // know: never read, but copied by compaction like a live entry, so a
    // newer version's records survive this one. A write of the key replaces
    // it.
    std::map<BoxKey, Entry> m_foreign;
    int m_obsolete = 0;
    qint64 m_writeOffset = 0;
    // Read by compaction, and by the first read of a value not kept.
    mutable QFile m_read;
    QFile m_append;
    FileLock m_lock;
    int m_syncToken = -1;
    bool m_open = false;
    // After a failed automatic compaction, the obsolete count at which it is
    // tried again; 0 when none failed.
    int m_compactionRetryAt = 0;
    // Set when a failed append could not be cut back off the file: a later
    // append would bury the torn frame, so every write is refused.
    QString m_writeBlocked;
    // Writing stopped because the files are no longer this box's own.
    bool m_filesLost = false;
};
