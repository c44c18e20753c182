/*
 * Reads the first `length` bytes of a box file through a descriptor the snapshot owns. The
 * descriptor is closed on destruction. Moves hand it over and leave -1 behind, so exactly one
 * object ever closes it.
 */
#include "BoxSnapshot.h"

#include "BoxFiles.h"

#include <utility>

#ifndef Q_OS_WIN
#include <cerrno>
#include <unistd.h>
#else
#include <io.h>
#endif

using namespace Qt::StringLiterals;

BoxSnapshot::BoxSnapshot(QString boxName, int descriptor, qint64 length)
    : m_boxName(std::move(boxName))
    , m_descriptor(descriptor)
    , m_length(length)
{
}

BoxSnapshot::~BoxSnapshot()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

BoxSnapshot::BoxSnapshot(BoxSnapshot &&other) noexcept
    : m_boxName(std::move(other.m_boxName))
    , m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_length(other.m_length)
{
}

// The current descriptor is closed before taking the other's, so it is not leaked.
BoxSnapshot &BoxSnapshot::operator=(BoxSnapshot &&other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_boxName = std::move(other.m_boxName);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_length = other.m_length;
    }
    return *this;
}

QByteArray BoxSnapshot::read(QString *problem) const
{
    if (m_descriptor < 0) {
        *problem = u"the box \"%1\" was not open"_s.arg(m_boxName);
        return {};
    }
    // The buffer is sized once; the loop fills it in pieces because a read may return fewer bytes
    // than asked.
    QByteArray bytes(m_length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < m_length) {
#ifndef Q_OS_WIN
        // pread leaves the shared file offset alone: the box appends through
        // its own descriptor meanwhile.
        const ssize_t got =
            ::pread(m_descriptor, bytes.data() + done, static_cast<size_t>(m_length - done), done);
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
#else
        ::_lseeki64(m_descriptor, done, SEEK_SET);
        // _read takes an unsigned count, so each call asks for at most 2^30 bytes. The explicit
        // seek sets the position pread would take as an argument.
        const int got = ::_read(m_descriptor, bytes.data() + done,
                                static_cast<unsigned>(qMin<qint64>(m_length - done, 1 << 30)));
#endif
        if (got < 0) {
            *problem =
                u"the box \"%1\" cannot be read: %2"_s.arg(m_boxName, BoxFiles::lastSystemError());
            return {};
        }
        // End of file before `length` means the file is now shorter than when the snapshot was
        // taken.
        if (got == 0) {
            *problem =
                u"the box \"%1\" ends at byte %2, before the %3 bytes it held"_s.arg(m_boxName)
                    .arg(done)
                    .arg(m_length);
            return {};
        }
        done += got;
    }
    return bytes;
}
