#pragma once

#include "BoxFrame.h"

#include <QByteArrayView>

#include <functional>
#include <memory>
#include <vector>

class BoxFileImage;
class RecordRegistry;

// A stretch of a box file that holds no frame that verifies: a frame with a
// damaged byte, or the torn end of an append a crash interrupted.
struct DamagedRange
{
    qint64 begin = 0;
    qint64 end = 0; // the next frame that verifies, or the end of the file
    // How many frames the stretch held, going by its length fields: exact
    // when they still lead to `end`; otherwise the ones they could follow
    // plus one, a lower bound. At least 1.
    int frames = 1;
    bool framesExact = false;

    qint64 size() const { return end - begin; }
};

// Walks the frames of a box file held in memory, from offset 0.
//
// A frame verifies when its length fits what is left of the file, its
// checksum matches and its key and value decode. Where a frame does not,
// the reader resynchronises the way LevelDB's log reader skips a corrupt
// block: it scans forward byte by byte for the next offset at which a frame
// verifies, records the bytes in between as a DamagedRange and goes on from
// there. A torn tail is then simply a damaged range that reaches the end of
// the file. All three tests are needed at a scanned offset, because there
// the length itself is a guess: random bytes pass the length test often
// and the checksum one time in four billion, but a key and value that also
// decode cut that down by orders of magnitude more.
//
// A frame reached by walking from a good frame (or from the start) that
// passes its checksum but does not decode is another matter: the bytes are
// as written, so the writer or a registered encoding is at fault, and
// skipping it would throw away good data. next() throws BoxError for it and
// the box does not open.
class BoxFileReader
{
public:
    BoxFileReader(QByteArrayView file, const RecordRegistry &registry);

    // The next good frame, or none at the end of the file.
    std::optional<BoxFrame> next();

    // Where the walk stands: after next() threw, the frame that did not
    // decode starts here.
    qint64 position() const { return m_pos; }
    // The damaged stretches passed so far, in file order.
    const std::vector<DamagedRange> &damaged() const { return m_damaged; }

    // A frame that passed its checksum but does not decode.
    struct Undecodable
    {
        qint64 at = 0; // where the frame starts
        QString message;
    };

    struct Result
    {
        std::vector<BoxFrame> frames; // the good frames, in file order
        std::vector<DamagedRange> damaged;
        // Set when the walk stopped at a frame that does not decode; the
        // frames and damaged stretches are then those before it.
        std::optional<Undecodable> undecodable;
    };

    // The same walk over a whole file, with the checksums and the decoding
    // spread over up to `threads` threads: opening a large box is mostly
    // turning UTF-8 into strings, and frames are independent. Frame
    // boundaries are found first from the length fields alone; from a frame
    // that fails its checksum on, the walk resynchronises as next() does,
    // and the first frame (in file order) that does not decode throws,
    // exactly as next() would.
    static Result readAll(QByteArrayView file, const RecordRegistry &registry, int threads);
    // What a read keeps of each value. Checking a box decodes every value,
    // which is the check, but keeps none: each frame then holds an empty
    // QVariant where its value was, so a box of a million songs is never
    // built whole to be counted.
    enum class Values { Keep, Drop };

    // The same over a file's image, which is how a box is opened and
    // checked: the values may then keep referring to it (a song's texts,
    // see StoredText). A frame that does not decode is not thrown but
    // reported in the result, with what was read before it.
    static Result readAll(const std::shared_ptr<const BoxFileImage> &image,
                          const RecordRegistry &registry, int threads,
                          Values values = Values::Keep);

    // The one frame `image` holds from its first byte to its last, checked
    // as opening checks a frame: none when its length, its checksum or its
    // key and value do not hold (a frame read back from a file that changed
    // under the box). Its texts may refer to the image, as opening's do.
    static std::optional<BoxFrame> readOne(const std::shared_ptr<const BoxFileImage> &image,
                                           const RecordRegistry &registry);

    // What a table of the frames holds, as a walk through the file in order
    // would leave it: a put adds or replaces, a deletion removes. Calls
    // `live` with each key's last frame when that is not a deletion, keys
    // in table order (integers, then strings by UTF-16 code units), and
    // returns how many frames a later frame of their key made stale.
    //
    // The frames are sorted by key rather than put into a tree one by one:
    // the two halves sort on two threads, and a merge keeps each key's
    // frames in file order. For a large box that costs half as much.
    static int settle(std::vector<BoxFrame> &frames, const std::function<void(BoxFrame &)> &live);

    // How many threads opening a box reads with: two at most, since the
    // interface thread waits for the opening either way and the machines
    // this runs on have at least two cores.
    static int openingThreads();

private:
    // Decodes the frame at `offset` of `length` bytes. With `exact`, none
    // when the value ends before the checksum does.
    static std::optional<BoxFrame>
    decodeFrame(QByteArrayView file, qint64 offset, quint32 length, const RecordRegistry &registry,
                bool exact = false, const std::shared_ptr<const BoxFileImage> &image = {});
    static Result readFrames(QByteArrayView file, const std::shared_ptr<const BoxFileImage> &image,
                             const RecordRegistry &registry, int threads,
                             Values values = Values::Keep);
    // The frame length at `offset` when it fits the file and the checksum
    // over it matches.
    static std::optional<quint32> checkedLength(QByteArrayView file, qint64 offset);
    // The first offset after `from` at which a frame verifies, or the end of
    // the file; the stretch from `from` up to it as a damaged range.
    static DamagedRange resynchronise(QByteArrayView file, qint64 from,
                                      const RecordRegistry &registry);

    QByteArrayView m_file;
    const RecordRegistry &m_registry;
    qint64 m_pos = 0;
    std::vector<DamagedRange> m_damaged;
};
