#pragma once

#include <QString>

class QFile;

// The few file operations the store needs to be durable, where Qt offers
// no equivalent (a rename that replaces in one step, a directory sync) or
// hides the error (fsync).
namespace BoxFiles {

// Replaces `to` with `from` in one step, so a crash leaves one or the other,
// never neither. False with the reason in *error.
bool replaceFile(const QString &from, const QString &to, QString *error);

// Makes a rename or a new file durable: the directory entry itself must
// reach the disk.
void syncDirectory(const QString &dir);

// Throwing forms, for writers that must stop at the first failure: a
// BoxError naming the files and the system's reason.
// Renames `from` over `to` and makes the rename durable (syncs the folder
// of `to`).
void replaceDurably(const QString &from, const QString &to);
// Syncs a folder's entries to the disk, checked.
void syncFolder(const QString &dir);

// Flushes Qt's buffer and pushes the file to the disk. False with the reason
// in *error; a full disk often shows only here, at the flush.
bool syncFile(QFile &file, QString *error);

// Whether the open `file` is the file now at `path` (same device and
// inode, or file index on Windows).
bool isSameFile(const QFile &file, const QString &path);
// The same for a system handle: a descriptor, or a HANDLE on Windows. False
// when nothing is at `path` (or, on Windows, it waits to be deleted).
#ifdef Q_OS_WIN
bool isSameFile(void *handle, const QString &path);
#else
bool isSameFile(int descriptor, const QString &path);
#endif

// The system's description of the last error of the calling thread.
QString lastSystemError();

} // namespace BoxFiles
