#pragma once

#include "BoxFrame.h"

#include <QByteArrayView>

#include <vector>

class RecordRegistry;

// Walks the frames of a box file held in memory, from offset 0.
//
// A frame that is cut short, declares an impossible length or fails its
// checksum ends the walk: that is what a crash in the middle of an append
// leaves behind, and a damaged byte makes every later length untrustworthy
// too, so nothing after it is read. validEnd() is then where the good frames
// end, the offset the file is cut back to.
//
// A frame that passes its checksum but does not decode is another matter:
// the bytes are as written, so the writer or a registered encoding is at
// fault, and truncating would throw away good data. next() throws BoxError
// for it and the box does not open.
class BoxFileReader
{
public:
    BoxFileReader(QByteArrayView file, const RecordRegistry &registry);

    // The next good frame, or none at the end of the good frames.
    std::optional<BoxFrame> next();

    qint64 validEnd() const { return m_pos; }
    // Whether the walk stopped before the end of the file.
    bool stoppedEarly() const { return m_done && m_pos < m_file.size(); }

    struct Result
    {
        std::vector<BoxFrame> frames; // the good frames, in file order
        qint64 validEnd = 0;
    };

    // The same walk over a whole file, with the checksums and the decoding
    // spread over up to `threads` threads: opening a large box is mostly
    // turning UTF-8 into strings, and frames are independent. Frame
    // boundaries are found first from the length fields alone; a frame that
    // fails its checksum still ends the walk there, and the first frame (in
    // file order) that does not decode throws, exactly as next() would.
    static Result readAll(QByteArrayView file, const RecordRegistry &registry, int threads);

private:
    // Decodes the frame at `offset` whose length and checksum are known good.
    static BoxFrame decodeFrame(QByteArrayView file, qint64 offset, quint32 length,
                                const RecordRegistry &registry);

    QByteArrayView m_file;
    const RecordRegistry &m_registry;
    qint64 m_pos = 0;
    bool m_done = false;
};
