#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// The bytes of a box file as opening reads them, shared by whatever still
// refers to them: a song's texts are checked at opening but turned into
// strings only when a screen asks for them, and until then they are read
// from here.
//
// Where the system allows it the file is mapped, read-only and private,
// with its pages faulted in at once: that costs about what the system
// takes to hand over the bytes, where reading them into a fresh buffer
// costs as much again in first touches of new memory. After the opening
// the pages are given back (the kernel keeps them in its cache and faults
// them in again on a later read), so holding the image costs no resident
// memory for the texts nobody has read.
//
// The mapping stays valid for what the store does to its files: appends
// land after the mapped bytes, a torn tail is cut only after the last good
// frame (no value refers to it), and compaction and repair replace the file
// by a rename, which leaves the mapped file intact until it is unmapped.
// Another program truncating the file in place while it is open, which the
// box's lock exists to prevent but cannot forbid, turns a read of the lost
// pages into a bus error that would end the program: copy() reads a mapped
// image under a guard that turns that into a failure instead. On Windows, where
// a mapped file cannot be replaced by a rename, and where mapping fails, the
// file is read into memory instead.
class BoxFileImage
{
public:
    ~BoxFileImage();
    BoxFileImage(const BoxFileImage &) = delete;
    BoxFileImage &operator=(const BoxFileImage &) = delete;

    // The whole file. Throws BoxError when it cannot be opened or read.
    static std::shared_ptr<const BoxFileImage> read(const QString &path);
    // Bytes already in memory (tests, and files read some other way).
    static std::shared_ptr<const BoxFileImage> of(QByteArray bytes);

    QByteArrayView bytes() const { return m_view; }
    bool isMapped() const { return m_mapped != nullptr; }

    // Copies `range`, which lies in bytes(), into `out`. False, with `out`
    // empty, when the system cannot give the bytes any more: the file was
    // cut short under the mapping.
    bool copy(QByteArrayView range, QByteArray &out) const;

    // Lets the system take back the resident pages of a mapped image; they
    // come back from its cache when read again. Nothing for a read image.
    void releasePages() const;

private:
    BoxFileImage() = default;

    QByteArray m_buffer;
    void *m_mapped = nullptr;
    qsizetype m_mappedSize = 0;
    QByteArrayView m_view;
};
