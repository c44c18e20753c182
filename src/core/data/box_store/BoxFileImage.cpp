#include "BoxFileImage.h"

#include "BoxError.h"

#include <QFile>

#include <cstring>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <mutex>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TUNEVAULT_MAP_BOX_FILES 1
#endif

using namespace Qt::StringLiterals;

#ifdef TUNEVAULT_MAP_BOX_FILES
namespace {

// Where a guarded copy on this thread jumps back to on a bus error; null
// outside one. Read by the signal handler, so only set and cleared here.
thread_local sigjmp_buf *t_busErrorGuard = nullptr;
struct sigaction g_previousBusError;

void onBusError(int signal, siginfo_t *info, void *context)
{
    if (sigjmp_buf *guard = t_busErrorGuard)
        siglongjmp(*guard, 1);
    // Not in a guarded copy: whatever would have happened without us.
    if (g_previousBusError.sa_flags & SA_SIGINFO) {
        g_previousBusError.sa_sigaction(signal, info, context);
    } else if (g_previousBusError.sa_handler != SIG_DFL
               && g_previousBusError.sa_handler != SIG_IGN) {
        g_previousBusError.sa_handler(signal);
    } else {
        // The default action: returning runs the faulting read again,
        // which now ends the program as it would have.
        ::sigaction(SIGBUS, &g_previousBusError, nullptr);
    }
}

void guardBusErrors()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBusError);
    });
}

} // namespace
#endif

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
            guardBusErrors();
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

bool BoxFileImage::copy(QByteArrayView range, QByteArray &out) const
{
    Q_ASSERT(range.isEmpty()
             || (range.data() >= m_view.data()
                 && range.data() + range.size() <= m_view.data() + m_view.size()));
    // Allocated before the guard: nothing but the copy may be cut short.
    out.resize(range.size());
#ifdef TUNEVAULT_MAP_BOX_FILES
    if (m_mapped) {
        sigjmp_buf guard;
        if (sigsetjmp(guard, 1) != 0) {
            t_busErrorGuard = nullptr;
            out.clear();
            return false;
        }
        t_busErrorGuard = &guard;
        std::memcpy(out.data(), range.data(), static_cast<size_t>(range.size()));
        t_busErrorGuard = nullptr;
        return true;
    }
#endif
    if (!range.isEmpty())
        std::memcpy(out.data(), range.data(), static_cast<size_t>(range.size()));
    return true;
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
