#pragma once

#include <QString>

// An exclusive, non-waiting lock of the operating system on a file (flock
// on Linux and other Unix systems, LockFileEx on Windows). The lock ends
// with the process, so a lock file left behind by a crash never blocks the
// next start; only a live process holding it does.
class FileLock
{
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Creates (or empties) the file and takes the lock. False, with the
    // reason in *error, when another process holds it or the file cannot be
    // made.
    bool tryLock(QString *error);
    // Releases the lock and closes the file (the file stays).
    void unlock();
    bool isLocked() const { return m_handle != kNoHandle; }

private:
#ifdef Q_OS_WIN
    using Handle = void *;
    static inline const Handle kNoHandle = nullptr;
#else
    using Handle = int;
    static constexpr Handle kNoHandle = -1;
#endif
    QString m_path;
    Handle m_handle = kNoHandle;
};
