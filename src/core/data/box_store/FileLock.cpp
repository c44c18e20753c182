/*
 * Takes an exclusive, non-waiting lock on a lock file and builds the sentence shown to a process
 * that is refused it. tryLock makes up to kAttempts rounds: it opens or creates the file, locks
 * it, then checks through BoxFiles::isSameFile that the path still names the locked file, starting
 * over when the holder deleted it in between. On Unix the winner then writes its name and process
 * id into the file, which describeHolder parses for explain. The handle is the object's only
 * changing state: unlock and removeAndUnlock do nothing without it, and removeAndUnlock deletes
 * the file before releasing the lock.
 */
#include "FileLock.h"

#include "BoxFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

std::function<void(const QString &)> &beforeLockHook()
{
    // A function-local static exists before its first use whatever the static initialisation
    // order; one hook serves every FileLock in the process.
    static std::function<void(const QString &)> hook;
    return hook;
}

// A holder deleting the file can make an attempt start over; more than a
// few in a row means something else keeps removing it.
constexpr int kAttempts = 16;

} // namespace

FileLock::FileLock(QString path)
    : m_path(std::move(path))
{
}

FileLock::~FileLock()
{
    unlock();
}

void FileLock::setBeforeLockHook(std::function<void(const QString &path)> hook)
{
    beforeLockHook() = std::move(hook);
}

namespace FileLockHolder {

// "tunevault 4242": what the holder writes into its lock file.
QByteArray describeSelf()
{
    QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    // simplified() turns any newline inside the name into a space, so the only newline is the
    // trailing one, which describeHolder's trimmed() drops.
    if (name.isEmpty())
        name = u"a program"_s;
    return name.simplified().toUtf8() + ' ' + QByteArray::number(QCoreApplication::applicationPid())
         + '\n';
}

// "tunevault, process 4242", or "" when the file names nobody (an older
// version's lock, or a holder that has not written it yet).
QString describeHolder(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 256 bytes are read; once trimmed, a newline still in the text means more than one
    // line, and the text is refused.
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    // The last space splits off the pid, so a name containing spaces stays whole: "my player 77"
    // gives "my player, process 77".
    const qsizetype space = text.lastIndexOf(u' ');
    if (space <= 0 || text.contains(u'\n'))
        return {};
    bool isNumber = false;
    const qint64 pid = text.mid(space + 1).toLongLong(&isNumber);
    // Text after the space that is not a positive number yields no holder, so explain leaves the
    // parenthesis out.
    if (!isNumber || pid <= 0)
        return {};
    return u"%1, process %2"_s.arg(text.left(space)).arg(pid);
}

} // namespace FileLockHolder

QString FileLock::explain(const QString &what, const QString &path, Failure failure,
                          const QString &detail)
{
    switch (failure) {
    case Failure::HeldElsewhere: {
        // Example: a file holding "tunevault 4242\n" makes the sentence read "is locked by another
        // process (tunevault, process 4242): ...".
        const QString holder = FileLockHolder::describeHolder(path);
        return u"%1 is locked by another process%2: is Tunevault already running with this data "
               "folder?"_s.arg(what, holder.isEmpty() ? QString() : u" ("_s + holder + u")"_s);
    }
    case Failure::FolderReadOnly:
        return u"%1 cannot be opened for writing: the folder %2 cannot be written (%3)."_s.arg(
            what, QDir::toNativeSeparators(QFileInfo(path).absolutePath()), detail);
    case Failure::None:
    case Failure::Other:
        break;
    }
    // None and Other share the general sentence, which names the path and the system's detail.
    return u"%1 cannot be locked: %2: %3."_s.arg(what, QDir::toNativeSeparators(path), detail);
}

#ifdef Q_OS_WIN

bool FileLock::tryLock(Failure *failure, QString *detail)
{
    if (isLocked())
        return true;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // FILE_SHARE_DELETE lets a holder delete the file while others have it open, the race the
        // check after locking handles; OPEN_ALWAYS creates the file when it is missing.
        HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A file another process is deleting refuses to open for a
            // moment; try again before calling the folder read-only.
            if (error == ERROR_ACCESS_DENIED && attempt + 1 < kAttempts) {
                // Sleep(0) gives up the rest of the time slice before the next attempt.
                Sleep(0);
                continue;
            }
            *failure = error == ERROR_WRITE_PROTECT || error == ERROR_ACCESS_DENIED
                         ? Failure::FolderReadOnly
                         : Failure::Other;
            *detail = u"system error %1"_s.arg(error);
            return false;
        }
        if (beforeLockHook())
            beforeLockHook()(m_path);
        OVERLAPPED overlapped = {};
        // One byte at offset 0 is locked; LOCKFILE_FAIL_IMMEDIATELY turns a held lock into
        // ERROR_LOCK_VIOLATION at once instead of a wait.
        if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                        &overlapped)) {
            const DWORD error = GetLastError();
            CloseHandle(h);
            *failure = error == ERROR_LOCK_VIOLATION ? Failure::HeldElsewhere : Failure::Other;
            *detail = u"system error %1"_s.arg(error);
            return false;
        }
        // A handle whose file lost its name is unlocked and closed, and the next round opens the
        // name afresh.
        if (!BoxFiles::isSameFile(h, m_path)) {
            UnlockFileEx(h, 0, 1, 0, &overlapped);
            CloseHandle(h);
            continue;
        }
        m_handle = h;
        return true;
    }
    *failure = Failure::Other;
    *detail = u"the file keeps being replaced"_s;
    return false;
}

void FileLock::unlock()
{
    if (!isLocked())
        return;
    OVERLAPPED overlapped = {};
    UnlockFileEx(m_handle, 0, 1, 0, &overlapped);
    CloseHandle(m_handle);
    m_handle = kNoHandle;
}

bool FileLock::isStillNamed() const
{
    return isLocked() && BoxFiles::isSameFile(m_handle, m_path);
}

void FileLock::removeAndUnlock()
{
    if (!isLocked())
        return;
    // Deleting only while the name still leads to this file keeps it from removing a lock file
    // another process made under the same name.
    if (BoxFiles::isSameFile(m_handle, m_path))
        DeleteFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()));
    unlock();
}

#else

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool FileLock::tryLock(Failure *failure, QString *detail)
{
    if (isLocked())
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Without O_EXCL an existing lock file is opened as it is, and a missing one is created.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            *failure = error == EROFS || error == EACCES || error == EPERM ? Failure::FolderReadOnly
                                                                           : Failure::Other;
            *detail = systemError(error);
            return false;
        }
        if (beforeLockHook())
            beforeLockHook()(m_path);
        // LOCK_NB makes a held lock fail with EWOULDBLOCK at once rather than block.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            *failure = error == EWOULDBLOCK ? Failure::HeldElsewhere : Failure::Other;
            *detail = systemError(error);
            return false;
        }
        // The holder may have deleted the file between our open and our
        // lock: then this lock guards nothing, and the name is free again.
        if (!BoxFiles::isSameFile(fd, m_path)) {
            ::close(fd);
            continue;
        }
        m_handle = fd;
        // Who holds it, for whoever is refused; the lock does not depend on
        // it, so a failure here is no failure of the lock.
        const QByteArray holder = FileLockHolder::describeSelf();
        // Truncating first keeps a shorter text from leaving the tail of a longer earlier one.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                ::pwrite(fd, holder.constData(), static_cast<size_t>(holder.size()), 0);
        }
        return true;
    }
    *failure = Failure::Other;
    *detail = u"the file keeps being replaced"_s;
    // Reached only after every one of the kAttempts rounds locked a file that had lost its name.
    return false;
}

void FileLock::unlock()
{
    if (!isLocked())
        return;
    ::flock(m_handle, LOCK_UN);
    ::close(m_handle);
    m_handle = kNoHandle;
}

bool FileLock::isStillNamed() const
{
    return isLocked() && BoxFiles::isSameFile(m_handle, m_path);
}

void FileLock::removeAndUnlock()
{
    if (!isLocked())
        return;
    // Deleting only while the name still leads to this file keeps it from removing a lock file
    // another process made under the same name.
    if (BoxFiles::isSameFile(m_handle, m_path))
        ::unlink(QFile::encodeName(m_path).constData());
    unlock();
}

#endif
