/*
 * Runs a background thread that syncs duplicated descriptors to disk. attach duplicates a caller's
 * descriptor and hands back a token, markDirty and detach flag its entry, and run() gathers
 * flagged entries under m_mutex, syncs them outside it and then records the round. m_busy lets
 * release wait for a copy in use outside the lock, and drain compares its ticket with the count of
 * rounds served. m_thread is the last member, so every other member exists before run() starts.
 */
#include "DiskSyncer.h"

#include <QtGlobal>

#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

int duplicate(int fd)
{
#ifdef Q_OS_WIN
    return _dup(fd);
#else
    return ::dup(fd);
#endif
}

// macOS takes fsync here; elsewhere fdatasync is used, which may skip metadata not needed to read
// the data back. No result reaches the caller.
void syncToDisk(int fd)
{
#ifdef Q_OS_WIN
    _commit(fd);
#elif defined(Q_OS_MACOS)
    ::fsync(fd);
#else
    ::fdatasync(fd);
#endif
}

void closeFd(int fd)
{
#ifdef Q_OS_WIN
    _close(fd);
#else
    ::close(fd);
#endif
}

} // namespace

DiskSyncer::DiskSyncer(std::chrono::milliseconds interval)
    : m_interval(interval)
    , m_thread([this] { run(); })
{
}

DiskSyncer::~DiskSyncer()
{
    {
        std::lock_guard lock(m_mutex);
        // Setting m_stop under the lock keeps run()'s wait predicate from missing it between its
        // check and its sleep.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

int DiskSyncer::attach(int fd)
{
    // The syncer owns this copy and closes it itself, so the caller may close its own descriptor
    // at any time.
    const int copy = duplicate(fd);
    if (copy < 0)
        return -1;
    std::lock_guard lock(m_mutex);
    // Tokens count up from 0, so each attach gets a new one and a token already released finds no
    // entry.
    const int token = m_nextToken++;
    m_files[token] = File{copy, false, false};
    return token;
}

void DiskSyncer::markDirty(int token)
{
    std::lock_guard lock(m_mutex);
    auto it = m_files.find(token);
    if (it != m_files.end())
        it->second.dirty = true;
}

void DiskSyncer::detach(int token)
{
    {
        std::lock_guard lock(m_mutex);
        auto it = m_files.find(token);
        if (it == m_files.end())
            return;
        // The entry stays in the map until run() wakes for it at once, syncs and closes the copy,
        // and erases it.
        it->second.detached = true;
    }
    m_wake.notify_all();
}

void DiskSyncer::release(int token)
{
    std::unique_lock lock(m_mutex);
    // Wait out a sync of this file that is under way; the round that ran it
    // signals m_idle when it is done.
    m_idle.wait(lock, [this, token] { return m_busy.count(token) == 0; });
    auto it = m_files.find(token);
    if (it == m_files.end())
        return;
    const int fd = it->second.fd;
    // The entry is erased before the lock drops, so run() cannot pick it up while the copy is
    // being closed.
    m_files.erase(it);
    lock.unlock();
    closeFd(fd);
    closed(token);
}

void DiskSyncer::setClosedObserver(std::function<void(int token)> observer)
{
    std::lock_guard lock(m_mutex);
    m_closedObserver = std::move(observer);
}

void DiskSyncer::closed(int token)
{
    std::function<void(int)> observer;
    {
        std::lock_guard lock(m_mutex);
        // The observer is copied under the lock and called outside it, so it may call back into
        // the syncer without deadlocking.
        observer = m_closedObserver;
    }
    if (observer)
        observer(token);
}

void DiskSyncer::drain()
{
    std::unique_lock lock(m_mutex);
    // Example: with 2 drains requested and 1 served, this call takes ticket 3 and waits for a
    // round that read m_drainsRequested as 3 or more.
    const quint64 ticket = ++m_drainsRequested;
    m_wake.notify_all();
    m_idle.wait(lock, [this, ticket] { return m_drainsServed >= ticket; });
}

quint64 DiskSyncer::syncCount() const
{
    std::lock_guard lock(m_mutex);
    return m_syncs;
}

void DiskSyncer::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        // Detached files and drains are served at once; plain dirty files
        // wait for the interval so a burst of appends costs one sync.
        m_wake.wait_for(lock, m_interval, [this] {
            if (m_stop || m_drainsServed < m_drainsRequested)
                return true;
            for (const auto &[token, file] : m_files) {
                if (file.detached)
                    return true;
            }
            return false;
        });

        // Every drain requested up to here is served by this round.
        const quint64 serving = m_drainsRequested;
        std::vector<std::pair<int, File>> work;
        for (auto it = m_files.begin(); it != m_files.end();) {
            if (it->second.dirty || it->second.detached) {
                work.emplace_back(it->first, it->second);
                m_busy.insert(it->first);
                // Clearing dirty before the sync means a markDirty that arrives during the sync
                // flags the file again for the next round.
                it->second.dirty = false;
            }
            // A detached entry leaves the map here; its copy lives on in work until it is closed
            // below.
            it = it->second.detached ? m_files.erase(it) : std::next(it);
        }
        const bool stopping = m_stop;
        lock.unlock();
        for (const auto &[token, file] : work) {
            syncToDisk(file.fd);
            if (file.detached) {
                closeFd(file.fd);
                closed(token);
            }
        }
        lock.lock();
        for (const auto &[token, file] : work)
            m_busy.erase(token);
        m_syncs += work.size();
        // Using the count read before the round means a drain requested while the round synced
        // waits for the next one.
        m_drainsServed = serving;
        m_idle.notify_all();
        if (stopping) {
            // On stop, files still attached are synced and closed with the lock held.
            for (auto &[token, file] : m_files) {
                syncToDisk(file.fd);
                closeFd(file.fd);
            }
            m_files.clear();
            return;
        }
    }
}
