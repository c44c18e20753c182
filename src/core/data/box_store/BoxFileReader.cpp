#include "BoxFileReader.h"

#include "BoxError.h"
#include "BoxFileImage.h"
#include "BoxFormat.h"
#include "Crc32.h"
#include "ValueReader.h"

#include <QtEndian>

#include <algorithm>
#include <numeric>
#include <thread>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

BoxFileReader::BoxFileReader(QByteArrayView file, const RecordRegistry &registry)
    : m_file(file)
    , m_registry(registry)
{
}

std::optional<quint32> BoxFileReader::checkedLength(QByteArrayView file, qint64 offset)
{
    const qint64 left = file.size() - offset;
    if (left < kLengthSize)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(file.data() + offset);
    // The length itself may be the damaged part: check it against what can
    // be before using it for anything.
    if (length < kMinFrameLength || length > left)
        return std::nullopt;
    const QByteArrayView frame = file.sliced(offset, length);
    const quint32 stored = qFromLittleEndian<quint32>(frame.data() + length - kCrcSize);
    if (Crc32::of(frame.first(length - kCrcSize)) != stored)
        return std::nullopt;
    return length;
}

DamagedRange BoxFileReader::resynchronise(QByteArrayView file, qint64 from,
                                          const RecordRegistry &registry)
{
    Q_ASSERT(from >= 0 && from < file.size());
    DamagedRange range{from, file.size(), 1};
    for (qint64 at = from + 1; at + kMinFrameLength <= file.size(); ++at) {
        const quint32 length = qFromLittleEndian<quint32>(file.data() + at);
        if (length < kMinFrameLength || length > file.size() - at)
            continue;
        // A key that cannot be there rules the offset out before any
        // checksum is computed: most of a damaged frame is text, and this
        // keeps the scan linear in practice.
        const quint8 keyKind = static_cast<quint8>(file[at + kLengthSize]);
        const qint64 keySize = keyKind == kKeyInteger ? 5
                             : keyKind == kKeyString
                                 ? 2 + static_cast<quint8>(file[at + kLengthSize + 1])
                                 : -1;
        if (keySize < 0 || keySize > length - kMinFrameLength)
            continue;
        // Decoding before the checksum: it stops at the first byte that
        // cannot be, where a checksum would read the whole claimed length
        // (megabytes, for a run of 0x01 bytes in a large file). The writer
        // never leaves bytes after the value, so a guess must end exactly
        // where its value does.
        try {
            if (!decodeFrame(file, at, length, registry, true))
                continue;
        } catch (const std::exception &) {
            continue; // a record reader's own error counts the same
        }
        if (!checkedLength(file, at))
            continue;
        range.end = at;
        break;
    }
    // Count the frames by their length fields, as far as they lead.
    int followed = 0;
    qint64 pos = range.begin;
    while (range.end - pos >= kLengthSize) {
        const quint32 length = qFromLittleEndian<quint32>(file.data() + pos);
        if (length < kMinFrameLength || length > range.end - pos)
            break;
        pos += length;
        ++followed;
    }
    range.framesExact = pos == range.end && followed > 0;
    range.frames = range.framesExact ? followed : followed + 1;
    Q_ASSERT(range.begin < range.end && range.frames >= 1);
    return range;
}

std::optional<BoxFrame> BoxFileReader::next()
{
    while (m_pos < m_file.size()) {
        if (const std::optional<quint32> length = checkedLength(m_file, m_pos)) {
            // From here the bytes are exactly as written.
            BoxFrame out = *decodeFrame(m_file, m_pos, *length, m_registry);
            m_pos += *length;
            // The walk stays on frame boundaries.
            Q_ASSERT(m_pos <= m_file.size());
            return out;
        }
        const DamagedRange range = resynchronise(m_file, m_pos, m_registry);
        m_damaged.push_back(range);
        m_pos = range.end;
    }
    return std::nullopt;
}

std::optional<BoxFrame> BoxFileReader::decodeFrame(QByteArrayView file, qint64 offset,
                                                   quint32 length, const RecordRegistry &registry,
                                                   bool exact,
                                                   const std::shared_ptr<const BoxFileImage> &image)
{
    // Callers pass only lengths already checked against the file.
    Q_ASSERT(length >= kMinFrameLength);
    Q_ASSERT(offset >= 0 && offset + length <= file.size());
    const QByteArrayView frame = file.sliced(offset, length);
    ValueReader reader(frame.sliced(kLengthSize, length - kMinFrameLength), registry, image);
    BoxFrame out{BoxKey(0u), std::nullopt, offset, length};
    switch (reader.readU8()) {
    case kKeyInteger:
        out.key = BoxKey(reader.readU32());
        break;
    case kKeyString: {
        const quint8 n = reader.readU8();
        const qsizetype at = reader.position();
        QString key = reader.readUtf8(n);
        reader.shareStringsEqualTo(frame.sliced(kLengthSize + at, n), key);
        out.key = BoxKey(std::move(key));
        break;
    }
    default:
        throw BoxError(u"Unsupported key type. Frame might be corrupted."_s);
    }
    // Bytes after the value are ignored, as every reader of the format has
    // done; refusing them could lock users out of their own files.
    if (reader.remaining() > 0) {
        try {
            out.value = reader.readValue();
        } catch (const UnknownRecordTypeError &) {
            // At a guessed offset it is no proof of a frame; in the walk the
            // bytes are as written, by a version that knew the type.
            if (exact)
                throw;
            out.foreign = true;
            return out;
        }
    }
    if (exact && reader.remaining() > 0)
        return std::nullopt;
    return out;
}

std::optional<BoxFrame> BoxFileReader::readOne(const std::shared_ptr<const BoxFileImage> &image,
                                               const RecordRegistry &registry)
{
    const QByteArrayView file = image->bytes();
    const std::optional<quint32> length = checkedLength(file, 0);
    if (!length || *length != file.size())
        return std::nullopt;
    try {
        std::optional<BoxFrame> frame = decodeFrame(file, 0, *length, registry, true, image);
        if (frame && frame->foreign)
            return std::nullopt;
        return frame;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

int BoxFileReader::settle(std::vector<BoxFrame> &frames,
                          const std::function<void(BoxFrame &)> &live)
{
    std::vector<quint32> order(frames.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto byKey = [&frames](quint32 a, quint32 b) { return frames[a].key < frames[b].key; };
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2);
    // Stable sorts and a stable merge keep equal keys in index order, which
    // is file order: the first half holds the earlier frames.
    if (frames.size() >= 4096) {
        std::thread firstHalf([&] { std::stable_sort(order.begin(), middle, byKey); });
        std::stable_sort(middle, order.end(), byKey);
        firstHalf.join();
    } else {
        std::stable_sort(order.begin(), middle, byKey);
        std::stable_sort(middle, order.end(), byKey);
    }
    std::inplace_merge(order.begin(), middle, order.end(), byKey);

    int obsolete = 0;
    for (size_t first = 0; first < order.size();) {
        const BoxKey &key = frames[order[first]].key;
        size_t end = first + 1;
        while (end < order.size() && frames[order[end]].key == key)
            ++end;
        // A frame whose key was live before it makes one frame stale: the one
        // it replaces or deletes.
        BoxFrame *last = nullptr;
        bool present = false;
        for (size_t i = first; i < end; ++i) {
            BoxFrame &frame = frames[order[i]];
            if (present)
                ++obsolete;
            present = !frame.isDeletion();
            last = present ? &frame : nullptr;
        }
        if (last)
            live(*last);
        first = end;
    }
    return obsolete;
}

int BoxFileReader::openingThreads()
{
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2);
}

BoxFileReader::Result BoxFileReader::readAll(QByteArrayView file, const RecordRegistry &registry,
                                             int threads)
{
    Result result = readFrames(file, nullptr, registry, threads);
    if (result.undecodable)
        throw BoxError(result.undecodable->message);
    return result;
}

BoxFileReader::Result BoxFileReader::readAll(const std::shared_ptr<const BoxFileImage> &image,
                                             const RecordRegistry &registry, int threads,
                                             Values values)
{
    return readFrames(image->bytes(), image, registry, threads, values);
}

BoxFileReader::Result BoxFileReader::readFrames(QByteArrayView file,
                                                const std::shared_ptr<const BoxFileImage> &image,
                                                const RecordRegistry &registry, int threads,
                                                Values values)
{
    Result result;
    qint64 segment = 0;
    // One pass per stretch of frames that follow each other; a damaged
    // frame ends the pass and the next one starts where the walk
    // resynchronised. An undamaged file is one pass.
    while (segment < file.size()) {
        // Boundaries from the length fields: cheap, and the same stops as
        // next() for lengths that cannot be right.
        std::vector<std::pair<qint64, quint32>> bounds;
        qint64 pos = segment;
        while (file.size() - pos >= kLengthSize) {
            const quint32 length = qFromLittleEndian<quint32>(file.data() + pos);
            if (length < kMinFrameLength || length > file.size() - pos)
                break;
            bounds.emplace_back(pos, length);
            pos += length;
        }
        qint64 damageAt = pos;
        Q_ASSERT(damageAt <= file.size());
        const size_t count = bounds.size();

        // Small files are not worth a thread.
        constexpr qint64 kParallelFrom = 1 << 20;
        const int workers = file.size() - segment < kParallelFrom ? 1 : std::max(1, threads);

        enum class Stop { None, BadChecksum, Undecodable };
        struct Chunk
        {
            size_t first = 0;
            size_t end = 0;
            std::vector<BoxFrame> frames;
            Stop stop = Stop::None;
            size_t stopIndex = 0;
            QString error;
        };
        std::vector<Chunk> chunks(static_cast<size_t>(workers));
        for (size_t w = 0; w < chunks.size(); ++w) {
            chunks[w].first = count * w / chunks.size();
            chunks[w].end = count * (w + 1) / chunks.size();
            // Consecutive chunks cover every frame once, in order.
            Q_ASSERT(w == 0 ? chunks[w].first == 0 : chunks[w].first == chunks[w - 1].end);
        }
        Q_ASSERT(chunks.back().end == count);
        const auto work = [&](Chunk &chunk) {
            // Each value that keeps texts in the image holds it. A holder of
            // this thread's own shares the image's ownership without every
            // thread counting on one shared counter, which costs the two
            // cores more than the decoding it is shared for.
            const std::shared_ptr<const BoxFileImage> held =
                image ? std::shared_ptr<const BoxFileImage>(
                    std::make_shared<std::shared_ptr<const BoxFileImage>>(image), image.get())
                      : nullptr;
            chunk.frames.reserve(chunk.end - chunk.first);
            for (size_t i = chunk.first; i < chunk.end; ++i) {
                const auto [offset, length] = bounds[i];
                Q_ASSERT(length >= kMinFrameLength && offset + length <= file.size());
                const QByteArrayView frame = file.sliced(offset, length);
                const quint32 stored = qFromLittleEndian<quint32>(frame.data() + length - kCrcSize);
                if (Crc32::of(frame.first(length - kCrcSize)) != stored) {
                    chunk.stop = Stop::BadChecksum;
                    chunk.stopIndex = i;
                    return;
                }
                try {
                    BoxFrame read = *decodeFrame(file, offset, length, registry, false, held);
                    if (values == Values::Drop && read.value)
                        read.value.emplace();
                    chunk.frames.push_back(std::move(read));
                } catch (const BoxError &e) {
                    chunk.stop = Stop::Undecodable;
                    chunk.stopIndex = i;
                    chunk.error = e.message();
                    return;
                }
            }
        };
        std::vector<std::thread> pool;
        for (size_t w = 1; w < chunks.size(); ++w)
            pool.emplace_back(work, std::ref(chunks[w]));
        work(chunks[0]);
        for (std::thread &t : pool)
            t.join();

        result.frames.reserve(result.frames.size() + count);
        // Merge in file order; the first stop decides, as in a sequential
        // walk. Frames a later chunk read behind a bad checksum are dropped:
        // their boundaries came from lengths after the damage, and the
        // resynchronised walk finds them again.
        for (Chunk &chunk : chunks) {
            for (BoxFrame &frame : chunk.frames)
                result.frames.push_back(std::move(frame));
            if (chunk.stop == Stop::Undecodable) {
                result.undecodable = Undecodable{bounds[chunk.stopIndex].first, chunk.error};
                return result;
            }
            if (chunk.stop == Stop::BadChecksum) {
                damageAt = bounds[chunk.stopIndex].first;
                break;
            }
        }
        if (damageAt >= file.size())
            break;
        const DamagedRange range = resynchronise(file, damageAt, registry);
        result.damaged.push_back(range);
        segment = range.end;
    }
    return result;
}
