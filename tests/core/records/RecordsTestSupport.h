#pragma once

// Shared by the record tests: a store over a temporary folder with the
// program's nine encodings, value encoding without a store, and a byte
// builder for writing record bodies by hand, the way a file from another
// version (or a damaged one) could hold them.

#include "../box_store/BoxTestSupport.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/box_store/RecordRegistry.h"
#include "data/box_store/ValueReader.h"
#include "data/box_store/ValueWriter.h"
#include "data/records/RecordEncodings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A store over a fresh temporary folder, with the encodings registered as
// the program registers them at start-up.
struct RecordStoreFixture : StoreFixture
{
    RecordStoreFixture()
        : StoreFixture([](BoxStore &s) { RecordEncodings::registerAll(s); })
    {
    }
};

// Values encoded and decoded as a box value, without a box.
class ValueCodec
{
public:
    ValueCodec() { RecordEncodings::registerAll(m_registry); }

    QByteArray encode(const QVariant &value) const
    {
        QByteArray out;
        ValueWriter(out, m_registry).writeValue(value);
        return out;
    }

    // Decodes one value and requires it to use every byte.
    QVariant decode(const QByteArray &bytes) const
    {
        ValueReader reader(bytes, m_registry);
        QVariant value = reader.readValue();
        if (reader.remaining() != 0)
            throw BoxError(QStringLiteral("trailing bytes"));
        return value;
    }

    template <class Record>
    std::shared_ptr<const Record> decodeRecord(const QByteArray &bytes) const
    {
        return std::dynamic_pointer_cast<const Record>(decode(bytes).value<BoxRecordPtr>());
    }

private:
    RecordRegistry m_registry;
};

// Builds encoded values byte by byte, little-endian, independently of
// ValueWriter.
class Bytes
{
public:
    Bytes &u8(int v)
    {
        m_bytes.append(static_cast<char>(v));
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_bytes.append(b, 8);
        return *this;
    }
    Bytes &utf8(const QString &s)
    {
        const QByteArray data = s.toUtf8();
        u32(static_cast<quint32>(data.size()));
        m_bytes.append(data);
        return *this;
    }
    // Typed values.
    Bytes &null() { return u8(0); }
    Bytes &integer(qint64 v) { return u8(1).f64(static_cast<double>(v)); }
    Bytes &dbl(double v) { return u8(2).f64(v); }
    Bytes &boolean(bool v) { return u8(3).u8(v ? 1 : 0); }
    Bytes &string(const QString &s) { return u8(4).utf8(s); }
    Bytes &stringList(const QStringList &list)
    {
        u8(9).u32(static_cast<quint32>(list.size()));
        for (const QString &s : list)
            utf8(s);
        return *this;
    }
    // A map of strings to strings, in the order given.
    Bytes &stringMap(const QList<QPair<QString, QString>> &entries)
    {
        u8(11).u32(static_cast<quint32>(entries.size()));
        for (const auto &[k, v] : entries)
            string(k).string(v);
        return *this;
    }
    Bytes &dateTime(qint64 msecs, bool utc)
    {
        return u8(18).f64(static_cast<double>(msecs)).u8(utc ? 1 : 0);
    }
    Bytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    operator QByteArray() const { return m_bytes; } // NOLINT: reads as a value
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A frame holding `value` under the string key `key`, with its length and
// CRC-32 computed here (bitwise, independent of the store's).
inline quint32 testCrc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray frame(const QString &key, const QByteArray &value)
{
    const QByteArray keyBytes = key.toUtf8();
    Bytes body;
    body.u32(static_cast<quint32>(4 + 2 + keyBytes.size() + value.size() + 4))
        .u8(1)
        .u8(static_cast<int>(keyBytes.size()))
        .raw(keyBytes)
        .raw(value);
    return Bytes().raw(body).u32(testCrc32(body));
}
