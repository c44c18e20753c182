#include "BoxFileReader.h"

#include "BoxError.h"
#include "BoxFormat.h"
#include "Crc32.h"
#include "ValueReader.h"

#include <QtEndian>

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
    const QByteArrayView frame = m_file.sliced(m_pos, length);
    const quint32 stored = qFromLittleEndian<quint32>(frame.data() + length - kCrcSize);
    if (Crc32::of(frame.first(length - kCrcSize)) != stored) {
        m_done = true;
        return std::nullopt;
    }

    // From here the bytes are exactly as written.
    ValueReader reader(frame.sliced(kLengthSize, length - kMinFrameLength), m_registry);
    BoxFrame out{BoxKey(0u), std::nullopt, m_pos, length};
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
    if (reader.remaining() > 0) {
        // Bytes after the value are ignored, as every reader of the format
        // has done; refusing them could lock users out of their own files.
        out.value = reader.readValue();
    }
    m_pos += length;
    return out;
}
