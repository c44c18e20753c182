#pragma once

#include <QString>

#include <functional>

// An exclusive, non-waiting lock of the operating system on a file (flock
// on Linux and other Unix systems, LockFileEx on Windows). The lock ends
// with the process, so a lock file left behind by a crash never blocks the
// next start; only a live process holding it does.
//
// The holder writes its program name and process id into the file, so that
// a refused lock can say who holds it.
//
// A lock file is only ever deleted by the process holding its lock, before
// it lets go (removeAndUnlock). Whoever opened the file just before that
// then locks a file that no longer has a name, so tryLock checks after
// locking that the name still leads to the file it locked, and starts over
// when it does not. Deleting after letting go instead would let a second
// process lock the new file of the same name while the first holds the old
// one: two holders of one box.
class FileLock
{
public:
    enum class Failure {
        None,
        HeldElsewhere,  // another process holds it: the box is in use
        FolderReadOnly, // the lock file cannot be made: nothing can write here
        Other,
    };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Creates the file if needed and takes the lock. False, with what went
    // wrong in *failure and the system's words in *detail.
    bool tryLock(Failure *failure, QString *detail);
    // Releases the lock and closes the file; the file stays.
    void unlock();
    // Deletes the file while the lock is still held, then releases it.
    void removeAndUnlock();
    bool isLocked() const { return m_handle != kNoHandle; }
    // Whether the file this lock holds still has its name. False once
    // someone deleted or replaced the lock file: a second process can then
    // lock a new file of the same name and believe it alone writes the
    // box. The holder asks before each write.
    bool isStillNamed() const;
    QString path() const { return m_path; }

    // The sentence a user reads when opening `what` (e.g. `The box "songs"`)
    // failed to take this lock; it names the holder (the program and its
    // process id, which the holder writes into the lock file).
    static QString explain(const QString &what, const QString &path, Failure failure,
                           const QString &detail);

    // Tests only: runs between opening the file and locking it, where the
    // race with a holder that deletes the file lies.
    static void setBeforeLockHook(std::function<void(const QString &path)> hook);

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
