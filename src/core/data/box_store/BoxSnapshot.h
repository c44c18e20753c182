#pragma once

#include <QByteArray>
#include <QString>

// The bytes of an open box as they stand at one moment, to be read later on
// any thread: the box's own file and its length when the snapshot was taken.
//
// A box file only grows by appends, and a compaction writes a new file and
// renames it over the old; a failed append is cut back to where it began.
// So the first `length` bytes of the file the box had open never change, and
// reading them later gives exactly what the box held, whatever it has
// written or compacted since. The store writes every put to the system
// before it returns, so a snapshot taken after a put holds it.
//
// Reading goes through a duplicate of the box's own descriptor: it takes no
// lock (the program already holds the box's) and does not depend on the
// file still being at its path.
class BoxSnapshot
{
public:
    BoxSnapshot() = default;
    BoxSnapshot(QString boxName, int descriptor, qint64 length);
    ~BoxSnapshot();
    BoxSnapshot(BoxSnapshot &&other) noexcept;
    BoxSnapshot &operator=(BoxSnapshot &&other) noexcept;
    BoxSnapshot(const BoxSnapshot &) = delete;
    BoxSnapshot &operator=(const BoxSnapshot &) = delete;

    QString boxName() const { return m_boxName; }
    qint64 length() const { return m_length; }

    // The snapshot's bytes; empty with the reason in *problem when they
    // cannot be read.
    QByteArray read(QString *problem) const;

private:
    QString m_boxName;
    int m_descriptor = -1;
    qint64 m_length = 0;
};
