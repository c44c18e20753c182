#include "BoxFileReader.h"

#include "BoxError.h"
#include "BoxFormat.h"
#include "Crc32.h"
#include "ValueReader.h"

#include <QtEndian>

#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

BoxFileReader::BoxFileReader(QByteArrayView file, const RecordRegistry &registry)
    : m_file(file)
    , m_registry(registry)
{
}

std::optional<BoxFrame> BoxFileReader::next()
{
    if (m_done)
        return std::nullopt;
    const qint64 left = m_file.size() - m_pos;
    if (left < kLengthSize) {
        m_done = true;
        return std::nullopt;
    }
    const quint32 length = qFromLittleEndian<quint32>(m_file.data() + m_pos);
    // The length itself may be the damaged part: check it against what can
    // be before using it for anything.
    if (length < kMinFrameLength || length > left) {
        m_done = true;
        return std::nullopt;
    }
    Q_ASSERT(m_pos + length <= m_file.size());
    const QByteArrayView frame = m_file.sliced(m_pos, length);
    const quint32 stored = qFromLittleEndian<quint32>(frame.data() + length - kCrcSize);
    if (Crc32::of(frame.first(length - kCrcSize)) != stored) {
        m_done = true;
        return std::nullopt;
    }

    // From here the bytes are exactly as written.
    BoxFrame out = decodeFrame(m_file, m_pos, length, m_registry);
    m_pos += length;
    // The walk stays on frame boundaries: validEnd() is always one.
    Q_ASSERT(m_pos <= m_file.size());
    return out;
}

BoxFrame BoxFileReader::decodeFrame(QByteArrayView file, qint64 offset, quint32 length,
                                    const RecordRegistry &registry)
{
    // Callers pass only lengths already checked against the file.
    Q_ASSERT(length >= kMinFrameLength);
    Q_ASSERT(offset >= 0 && offset + length <= file.size());
    const QByteArrayView frame = file.sliced(offset, length);
    ValueReader reader(frame.sliced(kLengthSize, length - kMinFrameLength), registry);
    BoxFrame out{BoxKey(0u), std::nullopt, offset, length};
    switch (reader.readU8()) {
    case kKeyInteger:
        out.key = BoxKey(reader.readU32());
        break;
    case kKeyString: {
        const quint8 n = reader.readU8();
        out.key = BoxKey(reader.readUtf8(n));
        break;
    }
    default:
        throw BoxError(u"Unsupported key type. Frame might be corrupted."_s);
    }
    // Bytes after the value are ignored, as every reader of the format has
    // done; refusing them could lock users out of their own files.
    if (reader.remaining() > 0)
        out.value = reader.readValue();
    return out;
}

BoxFileReader::Result BoxFileReader::readAll(QByteArrayView file, const RecordRegistry &registry,
                                             int threads)
{
    // Boundaries from the length fields: cheap, and the same stops as next()
    // for lengths that cannot be right.
    std::vector<std::pair<qint64, quint32>> bounds;
    qint64 pos = 0;
    while (file.size() - pos >= kLengthSize) {
        const quint32 length = qFromLittleEndian<quint32>(file.data() + pos);
        if (length < kMinFrameLength || length > file.size() - pos)
            break;
        bounds.emplace_back(pos, length);
        pos += length;
    }
    const qint64 structureEnd = pos;
    Q_ASSERT(structureEnd <= file.size());
    const size_t count = bounds.size();

    // Small files are not worth a thread.
    constexpr qint64 kParallelFrom = 1 << 20;
    const int workers = file.size() < kParallelFrom ? 1 : std::max(1, threads);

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
                chunk.frames.push_back(decodeFrame(file, offset, length, registry));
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

    // Merge in file order; the first stop decides, as in a sequential walk.
    Result result;
    result.frames.reserve(count);
    for (Chunk &chunk : chunks) {
        for (BoxFrame &frame : chunk.frames)
            result.frames.push_back(std::move(frame));
        if (chunk.stop == Stop::Undecodable)
            throw BoxError(chunk.error);
        if (chunk.stop == Stop::BadChecksum) {
            result.validEnd = bounds[chunk.stopIndex].first;
            return result;
        }
    }
    result.validEnd = structureEnd;
    return result;
}
