/*
 * Creates a file, either exclusively or by cutting an existing one, writes it in full, syncs it
 * and closes it, with Windows and POSIX versions of each step chosen at compile time. The open
 * handle is the object's only state besides the path: it is set between a successful construction
 * and finish() or fail(), and a destructor that still finds it set removes the file. The order is
 * construct, write any number of times, then finish. writeWhole does just that; writeUserFile does
 * it for a draft beside the target before BoxFiles::replaceDurably renames the draft over the
 * target.
 */
#include "DurableFile.h"

#include "BoxError.h"
#include "BoxFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

#ifdef Q_OS_WIN

namespace {

QString windowsError(DWORD code)
{
    wchar_t *text = nullptr;
    // FormatMessageW allocates the text for LocalFree to free; when it finds no message, text
    // stays null and the bare code is reported instead.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString message =
        text ? QString::fromWCharArray(text).trimmed() : u"system error %1"_s.arg(code);
    LocalFree(text);
    return message;
}

} // namespace

DurableFile::DurableFile(QString path, Mode mode)
    : m_path(std::move(path))
{
    // Share mode 0 keeps other openers out while the file is written; CREATE_NEW gives Mode::New
    // its refusal of an existing name.
    m_handle =
        CreateFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()), GENERIC_WRITE, 0, nullptr,
                    mode == Mode::New ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        m_handle = nullptr;
        throw BoxError(u"cannot create %1: %2"_s.arg(QDir::toNativeSeparators(m_path),
                                                     windowsError(GetLastError())));
    }
}

// An open handle here means finish() never closed the file, so the partial file is deleted.
DurableFile::~DurableFile()
{
    if (m_handle) {
        CloseHandle(m_handle);
        DeleteFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()));
    }
}

void DurableFile::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        // Chunks of at most 1 GiB fit a DWORD; the loop then resumes from however many bytes
        // WriteFile reports written.
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        if (!WriteFile(m_handle, data, chunk, &written, nullptr))
            fail(u"write"_s, windowsError(GetLastError()));
        data += written;
        left -= written;
    }
}

void DurableFile::finish()
{
    if (!FlushFileBuffers(m_handle))
        fail(u"write"_s, windowsError(GetLastError()));
    // Clearing the handle before closing is what makes the destructor keep the file once finish
    // has succeeded.
    HANDLE handle = m_handle;
    m_handle = nullptr;
    if (!CloseHandle(handle)) {
        DeleteFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()));
        throw BoxError(u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(m_path),
                                                    windowsError(GetLastError())));
    }
}

// Callers such as write() rely on this always throwing to leave their loops.
void DurableFile::fail(const QString &step, const QString &reason)
{
    CloseHandle(m_handle);
    m_handle = nullptr;
    DeleteFileW(reinterpret_cast<LPCWSTR>(m_path.utf16()));
    throw BoxError(u"cannot %1 %2: %3"_s.arg(step, QDir::toNativeSeparators(m_path), reason));
}

#else

DurableFile::DurableFile(QString path, Mode mode)
    : m_path(std::move(path))
{
    // O_EXCL with O_CREAT makes Mode::New fail when the name exists; O_TRUNC empties an existing
    // file for Replace. The umask narrows 0644 further.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::New ? O_EXCL : O_TRUNC);
    do {
        m_fd = ::open(QFile::encodeName(m_path).constData(), flags, 0644);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw BoxError(u"cannot create %1: %2"_s.arg(QDir::toNativeSeparators(m_path),
                                                     BoxFiles::lastSystemError()));
}

DurableFile::~DurableFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

void DurableFile::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A short write advances data and left by what was written; an interrupted one is retried
        // unchanged.
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(u"write"_s, BoxFiles::lastSystemError());
        }
        data += written;
        left -= written;
    }
}

void DurableFile::finish()
{
    // fail closes the descriptor, unlinks the file and throws, so no partly synced file stays
    // behind.
    if (::fsync(m_fd) != 0)
        fail(u"write"_s, BoxFiles::lastSystemError());
    const int fd = m_fd;
    m_fd = -1;
    // A close that fails (EIO, or ENOSPC on a network file system) means the
    // bytes may not be there; EINTR is not retried, the descriptor is gone.
    if (::close(fd) != 0 && errno != EINTR) {
        const QString reason = BoxFiles::lastSystemError();
        ::unlink(QFile::encodeName(m_path).constData());
        throw BoxError(u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(m_path), reason));
    }
}

void DurableFile::fail(const QString &step, const QString &reason)
{
    ::close(m_fd);
    m_fd = -1;
    ::unlink(QFile::encodeName(m_path).constData());
    throw BoxError(u"cannot %1 %2: %3"_s.arg(step, QDir::toNativeSeparators(m_path), reason));
}

#endif

void DurableFile::writeWhole(const QString &path, QByteArrayView bytes, Mode mode)
{
    // If write or finish throws, fail has already unlinked the file, so nothing is left at path.
    DurableFile file(path, mode);
    file.write(bytes);
    file.finish();
}

void DurableFile::writeUserFile(const QString &path, QByteArrayView bytes)
{
    QString target = path;
    const QFileInfo named(path);
    // A link that resolves is followed, so the rename replaces its target and leaves the link
    // itself in place; a dangling link fails exists() and is replaced itself.
    if (named.isSymLink() && named.exists())
        target = named.canonicalFilePath();
    const QFileInfo info(target);
    if (info.isDir())
        throw BoxError(u"%1 is a folder, not a file"_s.arg(QDir::toNativeSeparators(path)));
#ifndef Q_OS_WIN
    struct stat status = {};
    // Only a path that exists is checked here; a missing one goes on to the draft and rename.
    if (::stat(QFile::encodeName(target).constData(), &status) == 0) {
        // A pipe gets the bytes directly, with no sync: renaming a file over it would take the
        // name from the pipe its reader holds.
        if (S_ISFIFO(status.st_mode)) {
            int fd = -1;
            do {
                fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
            } while (fd < 0 && errno == EINTR);
            if (fd < 0)
                throw BoxError(u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path),
                                                            BoxFiles::lastSystemError()));
            const char *data = bytes.data();
            qsizetype left = bytes.size();
            while (left > 0) {
                const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written < 0) {
                    const QString reason = BoxFiles::lastSystemError();
                    ::close(fd);
                    throw BoxError(
                        u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path), reason));
                }
                data += written;
                left -= written;
            }
            ::close(fd);
            return;
        }
        if (!S_ISREG(status.st_mode))
            throw BoxError(u"%1 is not a regular file (a device or a socket); nothing was "
                           "written to it"_s.arg(QDir::toNativeSeparators(path)));
    }
#endif
    // Example: target /music/list.m3u in process 4242 gives /music/.list.m3u.4242.draft, in the
    // same folder so the rename stays within one file system and the pid keeps two processes'
    // drafts apart.
    const QString draft =
        QDir(info.absolutePath())
            .filePath(
                u".%1.%2.draft"_s.arg(info.fileName()).arg(QCoreApplication::applicationPid()));
    {
        // Mode::Replace cuts a draft of the same name left behind earlier.
        DurableFile file(draft, Mode::Replace);
        file.write(bytes);
        file.finish();
    }
    // An existing target's permissions carry over to the replacement; a new file keeps those the
    // draft was created with.
    if (info.exists())
        QFile::setPermissions(draft, info.permissions());
    try {
        BoxFiles::replaceDurably(draft, target);
    } catch (...) {
        // The draft is removed on any failure of the rename, and the error is passed on unchanged.
        QFile::remove(draft);
        throw;
    }
}
