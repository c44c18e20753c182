/*
 * Wraps the standard streams so that any failure to read or write becomes a std::runtime_error
 * with a readable reason, which CliApp prints as its one-line error. write() checks each write's
 * byte count. finish() pushes buffered output out and closes file devices to surface late errors.
 * readAll() checks the device error after reading. holdClosedStandardDescriptors() fills closed
 * descriptors 0 to 2 with the null device.
 */
#include "CliStreams.h"

#include <QFileDevice>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void failOutput(const QString &reason)
{
    throw std::runtime_error(u"cannot write to standard output: %1"_s.arg(reason).toStdString());
}

} // namespace

void CliStreams::write(QIODevice &out, QByteArrayView bytes)
{
    if (!out.isOpen() || !out.isWritable())
        failOutput(u"it is closed"_s);
    if (bytes.isEmpty())
        return;
    // A short write is a failure: giving 10 bytes and having 7 taken throws.
    if (out.write(bytes.data(), bytes.size()) != bytes.size())
        failOutput(out.errorString());
}

void CliStreams::write(QIODevice &out, const QString &text)
{
    write(out, QByteArrayView(text.toUtf8()));
}

void CliStreams::finish(QIODevice &out)
{
    auto *file = qobject_cast<QFileDevice *>(&out);
    // Non-file devices, such as an in-memory buffer, are left open and unchecked.
    if (!file || !file->isOpen())
        return;
    if (!file->flush())
        failOutput(file->errorString());
    // The close of a handle we own reports what the flush could not: a
    // write the system only refuses when the file is closed.
    file->close();
    if (file->error() != QFileDevice::NoError)
        failOutput(file->errorString());
}

QByteArray CliStreams::readAll(QIODevice &in)
{
    if (!in.isOpen() || !in.isReadable())
        throw std::runtime_error("standard input is closed");
    QByteArray bytes = in.readAll();
    const auto *file = qobject_cast<const QFileDevice *>(&in);
    if (file && file->error() != QFileDevice::NoError) {
        throw std::runtime_error(
            u"cannot read standard input: %1"_s.arg(file->errorString()).toStdString());
    }
    return bytes;
}

std::array<bool, 3> CliStreams::holdClosedStandardDescriptors()
{
    std::array<bool, 3> closed{false, false, false};
#ifdef Q_OS_UNIX
    for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            continue;
        closed[static_cast<size_t>(fd)] = true;
        // open() takes the lowest free number, which is this one.
        const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // A descriptor that landed on another number is closed again; the returned array still
        // marks the original number as closed.
        if (held != fd && held != -1)
            ::close(held);
    }
#endif
    return closed;
}
