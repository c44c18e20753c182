#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

// Pushes appended bytes from the operating system's cache to the disk, on a
// background thread, so the interface thread never waits for a disk.
//
// What this buys: an append that has returned is in the kernel's cache, so
// it survives the process being killed at any moment. A power cut can still
// lose what was appended in the last interval (half a second by default)
// plus the time one sync takes; on closing a box, its file is synced once
// more before the box is forgotten.
//
// The syncer works on its own duplicate of each file descriptor, so a box
// may close or replace its file (compaction) while a sync is running.
class DiskSyncer
{
public:
    explicit DiskSyncer(std::chrono::milliseconds interval = std::chrono::milliseconds(500));
    ~DiskSyncer();
    DiskSyncer(const DiskSyncer &) = delete;
    DiskSyncer &operator=(const DiskSyncer &) = delete;

    // Starts watching the file behind `fd`; returns a token for it, or -1
    // when the descriptor cannot be duplicated (then nothing is synced).
    int attach(int fd);
    // The file has new bytes; they are synced within the interval.
    void markDirty(int token);
    // Syncs the file one last time (in the background) and forgets it.
    void detach(int token);
    // Closes the syncer's copy of the file without syncing it and returns
    // only once it is closed. For a file about to be replaced (compaction):
    // Windows refuses to rename over a file while any handle to it is open,
    // and the background thread may be in the middle of a sync of it.
    void release(int token);
    // Waits until every file marked dirty or detached so far is synced. Used
    // when all boxes close before the program ends.
    void drain();

    // How many syncs have run; for tests.
    quint64 syncCount() const;
    // Tests only: told (on whichever thread closed it) each time a copy of
    // a file was closed.
    void setClosedObserver(std::function<void(int token)> observer);

private:
    struct File
    {
        int fd = -1;
        bool dirty = false;
        bool detached = false;
    };

    void run();
    void closed(int token);

    std::chrono::milliseconds m_interval;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::map<int, File> m_files;
    // Tokens whose copies the background thread is using outside the lock.
    std::set<int> m_busy;
    std::function<void(int)> m_closedObserver;
    int m_nextToken = 0;
    // A drain asks for a round of syncs by raising the requested count and
    // waits until a round that started after its request has finished.
    quint64 m_drainsRequested = 0;
    quint64 m_drainsServed = 0;
    bool m_stop = false;
    quint64 m_syncs = 0;
    std::thread m_thread;
};
