/*
 * Encodes one frame into a caller's buffer: a zero length placeholder, the key, the value when
 * there is one, then the real length patched in and a CRC-32 over everything before it.
 */
#include "BoxFrame.h"

#include "BoxError.h"
#include "BoxFormat.h"
#include "Crc32.h"
#include "ValueWriter.h"

#include <QtEndian>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

quint32 BoxFrame::append(QByteArray &out, const BoxKey &key, const std::optional<QVariant> &value,
                         const RecordRegistry &registry)
{
    // Offsets are taken from `start`, so several frames can share one buffer and a failure rolls
    // back only this frame.
    const qsizetype start = out.size();
    try {
        ValueWriter writer(out, registry);
        writer.writeU32(0); // the length, patched below once known
        if (key.isInteger()) {
            writer.writeU8(kKeyInteger);
            writer.writeU32(key.integer());
        } else {
            const QByteArray utf8 = key.string().toUtf8();
            if (utf8.size() > kMaxStringKeyBytes)
                throw BoxError(u"Key \"%1\" is longer than 255 bytes."_s.arg(key.string()));
            writer.writeU8(kKeyString);
            writer.writeU8(static_cast<quint8>(utf8.size()));
            out.append(utf8);
        }
        if (value)
            writer.writeValue(*value);
    } catch (...) {
        out.truncate(start);
        throw;
    }
    // For example, an integer key with no value writes 4 + 1 + 4 = 9 bytes, and the CRC makes the
    // length 13.
    const auto length = static_cast<quint32>(out.size() - start + kCrcSize);
    qToLittleEndian(length, out.data() + start);
    const quint32 crc = Crc32::of(QByteArrayView(out).sliced(start));
    char crcBytes[4];
    qToLittleEndian(crc, crcBytes);
    out.append(crcBytes, 4);
    // The length field counts the whole frame, itself and the checksum too.
    Q_ASSERT(out.size() - start == length);
    return length;
}
