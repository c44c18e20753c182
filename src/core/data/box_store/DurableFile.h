#pragma once

#include <QByteArrayView>
#include <QString>

// A file written to the disk for good, or not at all. Every step that can
// fail is checked: each write, the sync and the close (a full disk often
// shows only at the sync or the close of a small file, long after the write
// itself "succeeded"). Any failure throws BoxError naming the file and the
// system's reason, and the half-written file is removed; so is a file
// that is dropped before finish().
//
// Every writer of the data folder and of backups goes through this; renames
// go through BoxFiles::replaceDurably.
class DurableFile
{
public:
    enum class Mode {
        Replace, // creates the file or cuts an existing one to nothing
        New,     // fails when a file of that name exists
    };

    // Opens (creates) the file. Throws BoxError.
    explicit DurableFile(QString path, Mode mode = Mode::Replace);
    ~DurableFile();
    DurableFile(const DurableFile &) = delete;
    DurableFile &operator=(const DurableFile &) = delete;

    // Appends all of `bytes`. Throws BoxError.
    void write(QByteArrayView bytes);
    // Pushes the file to the disk and closes it. Throws BoxError. The
    // folder's entry is the caller's to sync (BoxFiles::syncFolder), once
    // for all the files it writes.
    void finish();

    // The whole file in one go.
    static void writeWhole(const QString &path, QByteArrayView bytes, Mode mode = Mode::Replace);

    // A file the user named (an export, --out): written beside the target
    // and renamed over it, so a failure leaves the earlier file whole; a
    // link is followed and its target replaced. A named pipe is written
    // into as it is, as other tools do, never replaced by a file. A folder
    // or a device at the path is refused: replacing /dev/full (as root) or a
    // terminal with a regular file is never what was meant. Throws
    // BoxError naming the file and the reason.
    static void writeUserFile(const QString &path, QByteArrayView bytes);

private:
    [[noreturn]] void fail(const QString &step, const QString &reason);

    QString m_path;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};
