#pragma once

#include <QByteArrayView>

// The standard CRC-32 (reflected 0xEDB88320, init and final XOR 0xFFFFFFFF;
// "123456789" gives 0xCBF43926), as zlib computes it.
class Crc32
{
public:
    static quint32 of(QByteArrayView bytes);
};
