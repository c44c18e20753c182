#include "FileLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

FileLock::FileLock(QString path)
    : m_path(std::move(path))
{
}

FileLock::~FileLock()
{
    unlock();
}

#ifdef Q_OS_WIN

bool FileLock::tryLock(QString *error)
{
    if (isLocked())
        return true;
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = u"cannot create %1"_s.arg(m_path);
        return false;
    }
    OVERLAPPED overlapped = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        CloseHandle(h);
        *error = u"locked by another process"_s;
        return false;
    }
    m_handle = h;
    return true;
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

#else

bool FileLock::tryLock(QString *error)
{
    if (isLocked())
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error =
            u"cannot create %1: %2"_s.arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int saved = errno;
        ::close(fd);
        *error =
            saved == EWOULDBLOCK
                ? u"locked by another process"_s
                : u"cannot lock %1: %2"_s.arg(m_path, QString::fromLocal8Bit(std::strerror(saved)));
        return false;
    }
    m_handle = fd;
    return true;
}

void FileLock::unlock()
{
    if (!isLocked())
        return;
    ::flock(m_handle, LOCK_UN);
    ::close(m_handle);
    m_handle = kNoHandle;
}

#endif
