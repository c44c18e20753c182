#pragma once

// A small file system of a test's own: a tmpfs of a given size mounted over
// a fresh temporary folder, for what only a real file system shows (a disk
// that fills up, media that cannot be written). When the test process can
// have a mount namespace of its own, the mount lives only in it, so nothing
// outside the test sees it, even if the test dies. Mounting needs the right
// to (root or CAP_SYS_ADMIN); without it isMounted() is false, error() says
// why, and the test skips.

#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

class ScratchMount
{
public:
    explicit ScratchMount(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        isolate();
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tunevault-test", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0,
                    options.constData())
            == 0) {
            m_mounted = true;
        } else {
            m_error = QStringLiteral("cannot mount a tmpfs (%1)")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
#else
        Q_UNUSED(bytes);
        m_error = QStringLiteral("tmpfs mounts are a Linux feature");
#endif
    }

    ~ScratchMount()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
#endif
    }

    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool isMounted() const
    {
        return m_mounted;
    }
    QString error() const
    {
        return m_error;
    }
    QString path() const
    {
        return m_dir.path();
    }
    QString filePath(const QString &name) const
    {
        return m_dir.filePath(name);
    }

    // From now on nothing on it can be written, root included.
    bool remountReadOnly()
    {
#ifdef Q_OS_LINUX
        return m_mounted
            && ::mount(nullptr, m_dir.path().toLocal8Bit().constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr)
                   == 0;
#else
        return false;
#endif
    }

    // A mount namespace of the process's own, once; call it before the test
    // starts any thread (the system refuses it to a process with several).
    // Without one, mounts are made where everyone sees them and are taken
    // down when the ScratchMount goes.
    static void isolate()
    {
#ifdef Q_OS_LINUX
        static const bool done = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return false;
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }();
        Q_UNUSED(done);
#endif
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};
