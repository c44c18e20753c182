#include "Box.h"

#include "BoxError.h"
#include "BoxFileImage.h"
#include "BoxFileReader.h"
#include "BoxFiles.h"
#include "BoxFormat.h"
#include "BoxFrame.h"
#include "BoxRepair.h"
#include "DiskSyncer.h"
#include "RecordRegistry.h"
#include "StoreLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace BoxFormat;
using BoxFiles::replaceFile;
using BoxFiles::syncDirectory;

namespace {

// Appends all of `bytes` with as few system calls as it takes. False with
// the system's reason; a write that stopped part way (a disk that filled
// up) is a failure too, and its reason is the error of the write that
// could not go on, not Qt's "Unknown error" for a short count.
bool appendAll(QFile &file, const QByteArray &bytes, QString *reason)
{
#ifdef Q_OS_WIN
    if (file.write(bytes) == bytes.size())
        return true;
    *reason = file.errorString();
    return false;
#else
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.handle(), bytes.constData() + done,
                                  static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *reason = n < 0 ? BoxFiles::lastSystemError() : u"nothing could be written"_s;
            return false;
        }
        done += n;
    }
    return true;
#endif
}

} // namespace

Box::Box(const OpenOptions &options)
    : m_name(options.name)
    , m_homeDir(options.homeDir)
    , m_recordType(options.recordType)
    , m_registry(*options.registry)
    , m_syncer(options.syncer)
    , m_diagnostics(options.diagnostics)
    , m_recovered(options.recovered)
    , m_beforeCompactionRename(options.beforeCompactionRename)
    , m_readOnly(options.readOnly)
    , m_userThread(options.userThread)
    , m_lock(path(kLockSuffix))
{
}

Box::~Box()
{
    close();
}

QString Box::path(const char *suffix) const
{
    return QDir(m_homeDir).filePath(m_name + QLatin1StringView(suffix));
}

QString Box::dataPath() const
{
    return path(kDataSuffix);
}

std::shared_ptr<Box> Box::open(const OpenOptions &options)
{
    std::shared_ptr<Box> box(new Box(options));
    box->load();
    return box;
}

void Box::load()
{
    if (!m_readOnly && !QDir().mkpath(m_homeDir))
        throw BoxError(
            u"Cannot create the data folder %1."_s.arg(QDir::toNativeSeparators(m_homeDir)));

    // The lock comes first: until it is ours, another process may be in the
    // middle of a compaction, and the leftovers below are its working files.
    FileLock::Failure failure = FileLock::Failure::None;
    QString lockError;
    // Reading needs no lock where nobody can write: on read-only media, or
    // in a folder that does not exist (every box is empty there).
    if (!m_lock.tryLock(&failure, &lockError)
        && !(m_readOnly
             && (failure == FileLock::Failure::FolderReadOnly || !QFileInfo(m_homeDir).isDir()))) {
        throw BoxError(
            FileLock::explain(u"The box \"%1\""_s.arg(m_name), m_lock.path(), failure, lockError));
    }

    try {
        const QString data = path(kDataSuffix);
        const QString compacted = path(kCompactSuffix);
        QString source = data;
        if (m_readOnly) {
            // Nothing is resolved on disk: a folder holding only the
            // compaction file is read from it, as opening would restore it.
            if (!QFile::exists(data) && QFile::exists(compacted))
                source = compacted;
        } else if (QFile::exists(data)) {
            // A compaction that never finished: the data file is still whole.
            if (QFile::exists(compacted))
                QFile::remove(compacted);
        } else if (QFile::exists(compacted)) {
            // The crash came after the old file was gone: the copy is whole.
            m_diagnostics(u"Restoring compacted file."_s);
            QString error;
            if (!replaceFile(compacted, data, &error))
                throw BoxError(u"Cannot restore %1: %2"_s.arg(compacted, error));
        } else {
            QFile create(data);
            if (!create.open(QIODevice::WriteOnly))
                throw BoxError(u"Cannot create %1: %2"_s.arg(data, create.errorString()));
        }

        std::shared_ptr<const BoxFileImage> image;
        if (!m_readOnly || QFile::exists(source))
            image = BoxFileImage::read(source);
        else
            image = BoxFileImage::of({});
        const QByteArrayView bytes = image->bytes();

        BoxFileReader::Result read =
            BoxFileReader::readAll(image, m_registry, BoxFileReader::openingThreads());
        // Written that way: cutting it off would destroy good data.
        if (read.undecodable)
            throw BoxError(read.undecodable->message);
        if (!read.damaged.empty()) {
            if (!m_readOnly)
                m_diagnostics(u"Recovering corrupted box."_s);
            const BoxRecovery recovery =
                m_readOnly ? BoxRepair::describe(m_name, read.damaged, bytes.size())
                           : BoxRepair::repair(m_homeDir, m_name, bytes, read.damaged);
            // Read as it is, nothing was recovered: the line says what was
            // skipped instead.
            if (m_readOnly)
                m_diagnostics(u"Box \"%1\": %2 damaged bytes skipped in reading; nothing was "
                              "changed."_s.arg(m_name)
                                  .arg(recovery.bytesCut));
            if (m_recovered)
                m_recovered(recovery);
        }

        // Offsets as they are in the repaired file: less every damaged
        // stretch before the frame (both lists are in file order).
        size_t nextDamage = 0;
        qint64 shift = 0;
        for (BoxFrame &frame : read.frames) {
            Q_ASSERT(frame.length >= kMinFrameLength);
            Q_ASSERT(frame.offset >= 0 && frame.offset + frame.length <= bytes.size());
            while (nextDamage < read.damaged.size() && read.damaged[nextDamage].end <= frame.offset)
                shift += read.damaged[nextDamage++].size();
            frame.offset -= shift;
        }
        // Keys come in table order, so each entry goes in at the table's end.
        Q_ASSERT(m_entries.empty());
        m_obsolete = BoxFileReader::settle(read.frames, [this](BoxFrame &live) {
            if (live.foreign) {
                m_foreign.emplace_hint(m_foreign.end(), std::move(live.key),
                                       Entry{QVariant(), live.offset, live.length});
                return;
            }
            m_entries.emplace_hint(m_entries.end(), std::move(live.key),
                                   Entry{std::move(*live.value), live.offset, live.length});
        });
        qint64 damagedBytes = 0;
        for (const DamagedRange &range : read.damaged)
            damagedBytes += range.size();
        m_writeOffset = bytes.size() - damagedBytes;
        // Values that kept their texts in the image hold it from here on;
        // its pages go back to the system until one of them is read.
        if (image.use_count() > 1)
            image->releasePages();

        if (!m_readOnly) {
            openDataFile();
            // The good frames fill the repaired file exactly.
            Q_ASSERT(m_append.size() == m_writeOffset);
            if (m_syncer)
                m_syncToken = m_syncer->attach(m_append.handle());
        }
        // QFile is a QObject, which belongs to the thread that made it.
        if (m_userThread && m_userThread != QThread::currentThread()) {
            m_read.moveToThread(m_userThread);
            m_append.moveToThread(m_userThread);
        }
        m_open = true;
    } catch (...) {
        m_open = false;
        m_entries.clear();
        m_foreign.clear();
        closeDataFile();
        // Deleted while still ours: see FileLock.
        m_lock.removeAndUnlock();
        throw;
    }
}

void Box::openDataFile()
{
    m_read.setFileName(path(kDataSuffix));
    m_append.setFileName(path(kDataSuffix));
    if (!m_read.open(QIODevice::ReadOnly))
        throw BoxError(u"Cannot open %1: %2"_s.arg(m_read.fileName(), m_read.errorString()));
    // Unbuffered: a write call is one write to the system, so its failure is
    // seen here and not at some later flush.
    if (!m_append.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw BoxError(u"Cannot open %1: %2"_s.arg(m_append.fileName(), m_append.errorString()));
}

BoxSnapshot Box::snapshot() const
{
    ensureOpen();
#ifndef Q_OS_WIN
    const int descriptor = ::dup(m_read.handle());
#else
    const int descriptor = ::_dup(m_read.handle());
#endif
    if (descriptor < 0)
        throw BoxError(
            u"Cannot share %1: %2"_s.arg(m_read.fileName(), BoxFiles::lastSystemError()));
    return BoxSnapshot(m_name, descriptor, m_writeOffset);
}

void Box::closeDataFile()
{
    m_read.close();
    m_append.close();
}

void Box::ensureOpen() const
{
    if (!m_open)
        throw BoxError(u"Box has already been closed."_s);
}

std::optional<QVariant> Box::get(const BoxKey &key) const
{
    ensureOpen();
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    return valueOf(it->second, it->first);
}

const QVariant &Box::valueOf(Entry &entry, const BoxKey &key) const
{
    if (entry.decoded)
        return entry.value;
    // The frame this box appended: the file ends at writeOffset() and every
    // entry's frame lies before it.
    Q_ASSERT(entry.offset >= 0 && entry.offset + entry.length <= m_writeOffset);
    QByteArray frame(static_cast<qsizetype>(entry.length), Qt::Uninitialized);
#ifndef Q_OS_WIN
    // pread leaves the descriptor's offset alone, which a backup's snapshot
    // shares (a duplicate of it) while it reads on its own thread.
    qsizetype got = 0;
    while (got < frame.size()) {
        const ssize_t n = ::pread(m_read.handle(), frame.data() + got,
                                  static_cast<size_t>(frame.size() - got), entry.offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    frame.truncate(got);
#else
    frame = m_read.seek(entry.offset) ? m_read.read(entry.length) : QByteArray();
#endif
    std::optional<BoxFrame> read;
    if (frame.size() == static_cast<qsizetype>(entry.length))
        read = BoxFileReader::readOne(BoxFileImage::of(std::move(frame)), m_registry);
    if (!read || !(read->key == key) || !read->value)
        throw BoxError(u"The box \"%1\" cannot read back the value of %2 it wrote at byte %3 of "
                       "%4: the file changed under it."_s.arg(m_name, key.toString())
                           .arg(entry.offset)
                           .arg(QDir::toNativeSeparators(dataPath())));
    entry.value = std::move(*read->value);
    entry.decoded = true;
    return entry.value;
}

bool Box::contains(const BoxKey &key) const
{
    ensureOpen();
    return m_entries.count(key) > 0;
}

QList<BoxKey> Box::keys() const
{
    ensureOpen();
    QList<BoxKey> out;
    out.reserve(size());
    for (const auto &[key, entry] : m_entries)
        out.append(key);
    return out;
}

QVariantList Box::values() const
{
    ensureOpen();
    QVariantList out;
    out.reserve(size());
    for (auto &[key, entry] : m_entries)
        out.append(valueOf(entry, key));
    return out;
}

void Box::put(const BoxKey &key, const QVariant &value, Keep keep)
{
    write({Change(key, value)}, keep);
}

void Box::putAll(const QList<QPair<BoxKey, QVariant>> &entries, Keep keep)
{
    QList<Change> changes;
    changes.reserve(entries.size());
    for (const auto &[key, value] : entries)
        changes.append(Change(key, value));
    write(changes, keep);
}

void Box::remove(const BoxKey &key)
{
    write({Change(key, std::nullopt)});
}

void Box::removeAll(const QList<BoxKey> &keys)
{
    QList<Change> changes;
    changes.reserve(keys.size());
    for (const BoxKey &key : keys)
        changes.append(Change(key, std::nullopt));
    write(changes);
}

bool Box::shouldCompact() const
{
    if (m_obsolete <= kCompactionMinObsolete)
        return false;
    if (m_entries.empty())
        return true;
    return static_cast<double>(m_obsolete) / static_cast<double>(m_entries.size())
         > kCompactionRatio;
}

void Box::write(const QList<Change> &changes, Keep keep)
{
    ensureOpen();
    if (m_readOnly)
        throw BoxError(u"The box \"%1\" is open for reading only."_s.arg(m_name));
    if (!m_writeBlocked.isEmpty())
        throwWriteBlocked();
    ensureStillOurs();

    // Encode everything first: a value the store cannot write fails the call
    // before anything has changed.
    struct Planned
    {
        BoxKey key;
        std::optional<QVariant> value;
        qint64 at;
        quint32 length;
    };
    std::vector<Planned> planned;
    planned.reserve(static_cast<size_t>(changes.size()));
    QByteArray buffer;
    buffer.reserve(kInitialWriteBuffer);
    // Whether each key touched so far in this call will hold a value.
    std::map<BoxKey, bool> present;
    const auto isPresent = [&](const BoxKey &key) {
        auto it = present.find(key);
        return it != present.end() ? it->second : m_entries.count(key) > 0;
    };
    for (const auto &[key, value] : changes) {
        if (!value && !isPresent(key))
            continue; // deleting what is not there writes nothing
        present[key] = value.has_value();
        const qint64 at = buffer.size();
        const quint32 length = BoxFrame::append(buffer, key, value, m_registry);
        // The call's frames follow each other with nothing between them.
        Q_ASSERT(length >= kMinFrameLength && at + length == buffer.size());
        planned.push_back({key, value, at, length});
    }
    if (planned.empty())
        return;

    // Apply to memory, keeping what is needed to undo it.
    struct Undo
    {
        BoxKey key;
        std::optional<Entry> before;
    };
    std::vector<Undo> undo;
    undo.reserve(planned.size());
    const int obsoleteBefore = m_obsolete;
    std::vector<std::pair<BoxKey, Entry>> foreignReplaced;
    for (const Planned &p : planned) {
        if (auto foreign = m_foreign.find(p.key); foreign != m_foreign.end()) {
            foreignReplaced.emplace_back(*foreign);
            m_foreign.erase(foreign);
            ++m_obsolete;
        }
        auto it = m_entries.find(p.key);
        std::optional<Entry> before;
        if (it != m_entries.end())
            before = it->second;
        undo.push_back({p.key, before});
        if (before)
            ++m_obsolete;
        if (!p.value) {
            if (it != m_entries.end())
                m_entries.erase(it);
            continue;
        }
        const Entry entry = keep == Keep::Value
                              ? Entry{*p.value, m_writeOffset + p.at, p.length, true}
                              : Entry{QVariant(), m_writeOffset + p.at, p.length, false};
        if (it != m_entries.end())
            it->second = entry;
        else
            m_entries.emplace(p.key, entry);
    }

    QString reason;
    if (!appendAll(m_append, buffer, &reason)) {
        // A partial append would leave half a frame, and the next append
        // would land behind it; cutting it now keeps the file ending at a
        // frame.
        if (!m_append.resize(m_writeOffset)) {
            m_writeBlocked =
                u"The box \"%1\" cannot be written until it is opened again: a "
                "failed write could not be undone (%2)."_s.arg(m_name, m_append.errorString());
            qCWarning(lcStore).noquote() << m_writeBlocked;
        }
        m_append.unsetError();
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            if (it->before)
                m_entries[it->key] = *it->before;
            else
                m_entries.erase(it->key);
        }
        for (auto &[key, entry] : foreignReplaced)
            m_foreign.insert_or_assign(key, entry);
        m_obsolete = obsoleteBefore;
        throw BoxError(u"Cannot write to the box \"%1\": %2"_s.arg(m_name, reason));
    }
    m_writeOffset += buffer.size();
    // The file ends exactly at writeOffset(): every later frame's offset is
    // computed from it.
    Q_ASSERT(m_append.size() == m_writeOffset);
    Q_ASSERT(m_obsolete >= obsoleteBefore);
    if (m_syncer)
        m_syncer->markDirty(m_syncToken);

    compactAfterWrite();
}

void Box::ensureStillOurs()
{
    // The file first: with the folder gone, the lock file is gone too, and
    // the folder is what the user needs to hear of.
    QString problem;
    if (!BoxFiles::isSameFile(m_append, dataPath())) {
        problem =
            QFileInfo::exists(dataPath())
                ? u"its file %1 was replaced by another"_s.arg(QDir::toNativeSeparators(dataPath()))
                : u"its file %1 is gone: the data folder was removed or renamed"_s.arg(
                    QDir::toNativeSeparators(dataPath()));
    } else if (m_lock.isLocked() && !m_lock.isStillNamed()) {
        problem = u"its lock file %1 was deleted or replaced, so another program may be "
                  "writing the same box"_s.arg(QDir::toNativeSeparators(m_lock.path()));
    }
    if (problem.isEmpty())
        return;
    m_writeBlocked = u"Tunevault stopped writing the box \"%1\": %2. Nothing more is "
                     "written to it until Tunevault is started again."_s.arg(m_name, problem);
    m_filesLost = true;
    qCWarning(lcStore).noquote() << m_writeBlocked;
    throwWriteBlocked();
}

void Box::throwWriteBlocked() const
{
    if (m_filesLost)
        throw StoreLostError(m_writeBlocked);
    throw BoxError(m_writeBlocked);
}

void Box::compactAfterWrite()
{
    if (!shouldCompact() || m_obsolete < m_compactionRetryAt)
        return;
    // The write itself is done and in the file: whatever happens to the
    // compaction, the caller's data is stored, and saying otherwise would
    // make callers undo or repeat what succeeded.
    try {
        compact();
        m_compactionRetryAt = 0;
    } catch (const BoxError &e) {
        // Not again at every write (each would copy the whole box to fail
        // the same way), but once as many changes again have piled up.
        m_compactionRetryAt = m_obsolete + kCompactionMinObsolete;
        qCWarning(lcStore).noquote()
            << "box" << m_name << "not compacted:" << e.message() << "- tried again at"
            << m_compactionRetryAt << "obsolete frames";
    }
}

void Box::compact()
{
    ensureOpen();
    if (m_readOnly)
        throw BoxError(u"The box \"%1\" is open for reading only."_s.arg(m_name));
    if (!m_writeBlocked.isEmpty())
        throwWriteBlocked();
    // A compaction writes the table, not the file: if anyone else has
    // appended to the file, their frames would be lost.
    ensureStillOurs();
    if (m_obsolete == 0)
        return;

    std::vector<std::pair<qint64, std::map<BoxKey, Entry>::iterator>> live;
    live.reserve(m_entries.size() + m_foreign.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        live.emplace_back(it->second.offset, it);
    for (auto it = m_foreign.begin(); it != m_foreign.end(); ++it)
        live.emplace_back(it->second.offset, it);
    std::sort(live.begin(), live.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });

    const QString compactedPath = path(kCompactSuffix);
    QFile out(compactedPath);
    // Any failure before the rename leaves the data file and the table as
    // they were; the partial copy goes too, so nothing is left to mistake
    // for a compaction that finished.
    const auto fail = [&](const QString &reason) {
        out.close();
        QFile::remove(compactedPath);
        throw BoxError(u"Could not compact box: %1"_s.arg(reason));
    };
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(out.errorString());

    // Frames are copied as they stand, never re-encoded: the bytes that
    // passed their checksum are the bytes that land in the new file.
    QByteArray chunk;
    std::vector<qint64> newOffsets;
    newOffsets.reserve(live.size());
    qint64 newOffset = 0;
    for (const auto &[offset, it] : live) {
        const quint32 length = it->second.length;
        if (!m_read.seek(offset))
            fail(u"Unexpected EOF."_s);
        qint64 left = length;
        while (left > 0) {
            chunk = m_read.read(std::min<qint64>(left, kCopyBufferSize));
            if (chunk.isEmpty())
                fail(u"Unexpected EOF."_s);
            if (out.write(chunk) != chunk.size())
                fail(out.errorString());
            left -= chunk.size();
        }
        newOffsets.push_back(newOffset);
        newOffset += length;
    }
    // Only live frames were copied, each once.
    Q_ASSERT(newOffsets.size() == m_entries.size() + m_foreign.size());
    Q_ASSERT(newOffset <= m_writeOffset);
    // The copy must be on the disk before it replaces the original; a full
    // disk often shows only now, when Qt's buffer is flushed.
    QString syncError;
    if (!BoxFiles::syncFile(out, &syncError))
        fail(syncError);
    out.close();

    // Every handle to the data file must be closed before the rename: on
    // Windows, one still open (the syncer's copy among them) makes it fail.
    // The syncer's copy is closed without a sync, since the synced copy is
    // what replaces the file.
    if (m_syncer && m_syncToken >= 0) {
        m_syncer->release(m_syncToken);
        m_syncToken = -1;
    }
    closeDataFile();
    if (m_beforeCompactionRename)
        m_beforeCompactionRename();
    QString error;
    const bool replaced = replaceFile(compactedPath, dataPath(), &error);
    if (replaced)
        syncDirectory(m_homeDir);
    else
        QFile::remove(compactedPath);
    openDataFile();
    if (m_syncer)
        m_syncToken = m_syncer->attach(m_append.handle());
    if (!replaced)
        throw BoxError(u"Could not compact box: %1"_s.arg(error));

    for (size_t i = 0; i < live.size(); ++i)
        live[i].second->second.offset = newOffsets[i];
    m_writeOffset = newOffset;
    m_obsolete = 0;
    Q_ASSERT(m_append.size() == m_writeOffset);
    qCDebug(lcStore) << "compacted" << m_name << "to" << newOffset << "bytes";
}

void Box::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_entries.clear();
    m_foreign.clear();
    if (m_syncer && m_syncToken >= 0)
        m_syncer->detach(m_syncToken);
    m_syncToken = -1;
    closeDataFile();
    // Deleted while the lock is still ours, never after: see FileLock.
    m_lock.removeAndUnlock();
}
