/*
 * Wraps the system calls the box store needs to put files in place durably: renaming over an
 * existing file, pushing a file's bytes to disk, syncing a folder so a rename survives a crash,
 * and telling whether an open file is still the one a path names. replaceDurably pairs the rename
 * with syncFolder on the destination's folder and throws BoxError, while replaceFile and syncFile
 * report failure through `error`. On Windows both folder syncs do nothing.
 */
#include "BoxFiles.h"

#include "BoxError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace BoxFiles {

QString lastSystemError()
{
    // Reads errno as it stands, so it must be called straight after the failing call, before
    // another call can overwrite it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *error = u"cannot rename %1 (system error %2)"_s.arg(from).arg(GetLastError());
    return false;
#else
    // On POSIX the rename replaces an existing `to` atomically: the path names either the old file
    // or the new one, never neither.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = lastSystemError();
    return false;
#endif
}

void syncDirectory(const QString &dir)
{
#ifndef Q_OS_WIN
    // A folder that cannot be opened or synced is passed over silently here, where syncFolder
    // throws.
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(dir);
#endif
}

void replaceDurably(const QString &from, const QString &to)
{
    QString error;
    if (!replaceFile(from, to, &error))
        throw BoxError(u"cannot rename %1 to %2: %3"_s.arg(QDir::toNativeSeparators(from),
                                                           QDir::toNativeSeparators(to), error));
    // Without this sync the new directory entry may not reach the disk, and a crash could bring
    // back the old file.
    syncFolder(QFileInfo(to).absolutePath());
}

void syncFolder(const QString &dir)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Read before close(), which could change errno.
        const QString reason = lastSystemError();
        if (fd >= 0)
            ::close(fd);
        throw BoxError(
            u"cannot sync the folder %1: %2"_s.arg(QDir::toNativeSeparators(dir), reason));
    }
    ::close(fd);
#else
    Q_UNUSED(dir);
#endif
}

bool isSameFile(const QFile &file, const QString &path)
{
#ifdef Q_OS_WIN
    return isSameFile(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())), path);
#else
    return isSameFile(file.handle(), path);
#endif
}

#ifdef Q_OS_WIN
bool isSameFile(void *handle, const QString &path)
{
    // Opened with no access rights, and sharing everything, so it does not clash with handles
    // others hold.
    HANDLE named = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false; // gone, or waiting to be deleted
    BY_HANDLE_FILE_INFORMATION a = {};
    BY_HANDLE_FILE_INFORMATION b = {};
    const bool same = GetFileInformationByHandle(handle, &a)
                   && GetFileInformationByHandle(named, &b)
                   && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber
                   && a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}
#else
bool isSameFile(int descriptor, const QString &path)
{
    struct stat held = {};
    struct stat named = {};
    // A file replaced by a rename gets a new inode, so this is false once the path names another
    // file.
    return ::fstat(descriptor, &held) == 0
        && ::stat(QFile::encodeName(path).constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}
#endif

bool syncFile(QFile &file, QString *error)
{
    // The flush moves Qt's buffered bytes to the system first; otherwise the sync would miss them.
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
#ifdef Q_OS_WIN
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())))) {
        *error = u"cannot flush %1 (system error %2)"_s.arg(file.fileName()).arg(GetLastError());
        return false;
    }
#else
    if (::fsync(file.handle()) != 0) {
        *error = lastSystemError();
        return false;
    }
#endif
    return true;
}

} // namespace BoxFiles
