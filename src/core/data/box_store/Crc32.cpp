#include "Crc32.h"

#include <zlib.h>

quint32 Crc32::of(QByteArrayView bytes)
{
    // zlib takes a uInt length; frames never come near 4 GiB, but feed it in
    // pieces anyway so a caller's huge buffer cannot wrap the count.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto *data = reinterpret_cast<const Bytef *>(bytes.data());
    qsizetype left = bytes.size();
    while (left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<qsizetype>(left, 1 << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return static_cast<quint32>(crc);
}
