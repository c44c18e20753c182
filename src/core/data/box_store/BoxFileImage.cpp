#include "BoxFileImage.h"

#include "BoxError.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TUNEVAULT_MAP_BOX_FILES 1
#endif

using namespace Qt::StringLiterals;

BoxFileImage::~BoxFileImage()
{
#ifdef TUNEVAULT_MAP_BOX_FILES
    if (m_mapped)
        ::munmap(m_mapped, static_cast<size_t>(m_mappedSize));
#endif
}

std::shared_ptr<const BoxFileImage> BoxFileImage::of(QByteArray bytes)
{
    std::shared_ptr<BoxFileImage> image(new BoxFileImage);
    image->m_buffer = std::move(bytes);
    image->m_view = image->m_buffer;
    return image;
}

std::shared_ptr<const BoxFileImage> BoxFileImage::read(const QString &path)
{
#ifdef TUNEVAULT_MAP_BOX_FILES
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        // Every byte is read at once anyway: one call to fault them all in
        // costs far less than a fault per page.
        flags |= MAP_POPULATE;
#endif
        const auto size = static_cast<size_t>(info.st_size);
        void *mapped = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
        if (mapped != MAP_FAILED) {
            ::close(fd);
            std::shared_ptr<BoxFileImage> image(new BoxFileImage);
            image->m_mapped = mapped;
            image->m_mappedSize = static_cast<qsizetype>(size);
            image->m_view = QByteArrayView(static_cast<const char *>(mapped), image->m_mappedSize);
            return image;
        }
    }
    if (fd >= 0)
        ::close(fd);
#endif
    // Empty files, special files, systems without a mapping that survives a
    // rename, and files that cannot be opened (QFile words the reason).
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BoxError(u"Cannot open %1: %2"_s.arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BoxError(u"Cannot read %1: %2"_s.arg(path, file.errorString()));
    return of(std::move(bytes));
}

void BoxFileImage::releasePages() const
{
#ifdef TUNEVAULT_MAP_BOX_FILES
    // Only file pages, never written: dropping them loses nothing, and a
    // later read faults them in again from the file, which holds the same
    // bytes (the store never rewrites a frame in place).
    if (m_mapped)
        ::madvise(m_mapped, static_cast<size_t>(m_mappedSize), MADV_DONTNEED);
#endif
}
