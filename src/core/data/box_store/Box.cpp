#include "Box.h"

#include "BoxError.h"
#include "BoxFileReader.h"
#include "BoxFormat.h"
#include "BoxFrame.h"
#include "CoreLogging.h"
#include "DiskSyncer.h"
#include "RecordRegistry.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace BoxFormat;

namespace {

// Replaces `to` with `from` in one step, so a crash leaves one or the other,
// never neither.
bool replaceFile(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *error = u"cannot rename %1"_s.arg(from);
    return false;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#endif
}

// Makes a rename durable: the directory entry itself must reach the disk.
void syncDirectory(const QString &dir)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(dir);
#endif
}

void syncFile(QFile &file)
{
    file.flush();
#ifndef Q_OS_WIN
    ::fsync(file.handle());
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
    if (!QDir().mkpath(m_homeDir))
        throw BoxError(
            u"Cannot create the data folder %1."_s.arg(QDir::toNativeSeparators(m_homeDir)));

    // The lock comes first: until it is ours, another process may be in the
    // middle of a compaction, and the leftovers below are its working files.
    QString lockError;
    if (!m_lock.tryLock(&lockError)) {
        throw BoxError(u"The box \"%1\" cannot be opened: %2. Is Tunevault already running "
                       "with this data folder?"_s.arg(m_name, lockError));
    }

    try {
        const QString data = path(kDataSuffix);
        const QString compacted = path(kCompactSuffix);
        if (QFile::exists(data)) {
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

        openDataFile();
        const QByteArray bytes = m_read.readAll();
        if (m_read.error() != QFileDevice::NoError)
            throw BoxError(u"Cannot read %1: %2"_s.arg(data, m_read.errorString()));

        // Two threads at most: the interface thread waits for the opening
        // either way, and the machines this runs on have at least two cores.
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2);
        BoxFileReader::Result read = BoxFileReader::readAll(bytes, m_registry, threads);
        Q_ASSERT(read.validEnd >= 0 && read.validEnd <= bytes.size());
        for (BoxFrame &frame : read.frames) {
            // Good frames lie wholly before where the good frames end.
            Q_ASSERT(frame.length >= kMinFrameLength);
            Q_ASSERT(frame.offset >= 0 && frame.offset + frame.length <= read.validEnd);
            auto it = m_entries.find(frame.key);
            if (frame.isDeletion()) {
                if (it != m_entries.end()) {
                    ++m_obsolete;
                    m_entries.erase(it);
                }
                continue;
            }
            if (it != m_entries.end()) {
                ++m_obsolete;
                it->second = Entry{std::move(*frame.value), frame.offset, frame.length};
            } else {
                m_entries.emplace(std::move(frame.key),
                                  Entry{std::move(*frame.value), frame.offset, frame.length});
            }
        }
        m_writeOffset = read.validEnd;
        if (m_writeOffset < bytes.size()) {
            m_diagnostics(u"Recovering corrupted box."_s);
            qCWarning(lcStore) << "box" << m_name << "cut back from" << bytes.size() << "to"
                               << m_writeOffset << "bytes";
            if (!m_append.resize(m_writeOffset))
                throw BoxError(u"Cannot repair %1: %2"_s.arg(data, m_append.errorString()));
        }
        Q_ASSERT(m_append.size() == m_writeOffset);
        if (m_syncer)
            m_syncToken = m_syncer->attach(m_append.handle());
        m_open = true;
    } catch (...) {
        m_open = false;
        m_entries.clear();
        m_read.close();
        m_append.close();
        m_lock.unlock();
        QFile::remove(path(kLockSuffix));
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
    return it->second.value;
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
    for (const auto &[key, entry] : m_entries)
        out.append(entry.value);
    return out;
}

void Box::put(const BoxKey &key, const QVariant &value)
{
    write({Change(key, value)});
}

void Box::putAll(const QList<QPair<BoxKey, QVariant>> &entries)
{
    QList<Change> changes;
    changes.reserve(entries.size());
    for (const auto &[key, value] : entries)
        changes.append(Change(key, value));
    write(changes);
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

void Box::write(const QList<Change> &changes)
{
    ensureOpen();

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
    for (const Planned &p : planned) {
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
        const Entry entry{*p.value, m_writeOffset + p.at, p.length};
        if (it != m_entries.end())
            it->second = entry;
        else
            m_entries.emplace(p.key, entry);
    }

    const qint64 written = m_append.write(buffer);
    if (written != buffer.size()) {
        const QString reason = m_append.errorString();
        // A partial append would leave half a frame that the next opening
        // cuts off anyway; cutting it now keeps the file ending at a frame.
        m_append.resize(m_writeOffset);
        m_append.unsetError();
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            if (it->before)
                m_entries[it->key] = *it->before;
            else
                m_entries.erase(it->key);
        }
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

    if (shouldCompact())
        compact();
}

void Box::compact()
{
    ensureOpen();
    if (m_obsolete == 0)
        return;

    std::vector<std::pair<qint64, std::map<BoxKey, Entry>::iterator>> live;
    live.reserve(m_entries.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        live.emplace_back(it->second.offset, it);
    std::sort(live.begin(), live.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });

    const QString compactedPath = path(kCompactSuffix);
    QFile out(compactedPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw BoxError(u"Could not compact box: %1"_s.arg(out.errorString()));

    // Frames are copied as they stand, never re-encoded: the bytes that
    // passed their checksum are the bytes that land in the new file.
    QByteArray chunk;
    std::vector<qint64> newOffsets;
    newOffsets.reserve(live.size());
    qint64 newOffset = 0;
    for (const auto &[offset, it] : live) {
        const quint32 length = it->second.length;
        if (!m_read.seek(offset)) {
            out.close();
            throw BoxError(u"Could not compact box: Unexpected EOF."_s);
        }
        qint64 left = length;
        while (left > 0) {
            chunk = m_read.read(std::min<qint64>(left, kCopyBufferSize));
            if (chunk.isEmpty()) {
                out.close();
                throw BoxError(u"Could not compact box: Unexpected EOF."_s);
            }
            if (out.write(chunk) != chunk.size()) {
                const QString reason = out.errorString();
                out.close();
                throw BoxError(u"Could not compact box: %1"_s.arg(reason));
            }
            left -= chunk.size();
        }
        newOffsets.push_back(newOffset);
        newOffset += length;
    }
    // Only live frames were copied, each once.
    Q_ASSERT(newOffsets.size() == m_entries.size());
    Q_ASSERT(newOffset <= m_writeOffset);
    // The copy must be on the disk before it replaces the original.
    syncFile(out);
    out.close();

    if (m_syncer && m_syncToken >= 0) {
        m_syncer->detach(m_syncToken);
        m_syncToken = -1;
    }
    m_read.close();
    m_append.close();
    QString error;
    const bool replaced = replaceFile(compactedPath, dataPath(), &error);
    syncDirectory(m_homeDir);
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
    if (m_syncer && m_syncToken >= 0)
        m_syncer->detach(m_syncToken);
    m_syncToken = -1;
    m_read.close();
    m_append.close();
    m_lock.unlock();
    QFile::remove(path(kLockSuffix));
}
