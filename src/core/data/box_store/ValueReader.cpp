#include "ValueReader.h"

#include "BoxError.h"
#include "BoxFormat.h"
#include "BoxMap.h"
#include "BoxRecord.h"
#include "RecordRegistry.h"

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

namespace {
// Lists and maps nest; a crafted frame must not be able to recurse until the
// stack runs out.
constexpr int kMaxDepth = 512;
} // namespace

ValueReader::ValueReader(QByteArrayView bytes, const RecordRegistry &registry)
    : m_bytes(bytes)
    , m_registry(registry)
{
}

void ValueReader::need(qsizetype count) const
{
    if (count < 0 || count > remaining())
        throw BoxError(u"Not enough bytes available."_s);
}

quint8 ValueReader::readU8()
{
    need(1);
    return static_cast<quint8>(m_bytes[m_pos++]);
}

quint32 ValueReader::readU32()
{
    need(4);
    const quint32 v = qFromLittleEndian<quint32>(m_bytes.data() + m_pos);
    m_pos += 4;
    return v;
}

double ValueReader::readDouble()
{
    need(8);
    const quint64 bits = qFromLittleEndian<quint64>(m_bytes.data() + m_pos);
    m_pos += 8;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

qint64 ValueReader::readIntegerAsDouble()
{
    const double d = readDouble();
    // Truncated toward zero; values no integer can hold saturate rather than
    // invoke undefined behaviour.
    if (std::isnan(d))
        return 0;
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

QString ValueReader::readUtf8(qsizetype byteCount)
{
    need(byteCount);
    const QByteArrayView bytes = m_bytes.sliced(m_pos, byteCount);
    // fromUtf8 is several times faster than a stateful decoder and turns
    // every malformed sequence into U+FFFD; only a string that comes out
    // with one needs the strict check (it may also be a genuine U+FFFD).
    QString s = QString::fromUtf8(bytes);
    if (s.contains(QChar::ReplacementCharacter) && !bytes.isValidUtf8())
        throw BoxError(u"Invalid UTF-8 in a stored string."_s);
    // fromUtf8 drops a leading byte-order mark; in a stored string it is
    // part of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        s.prepend(QChar(QChar::ByteOrderMark));
    m_pos += byteCount;
    return s;
}

QString ValueReader::readString()
{
    return readUtf8(readU32());
}

QMap<int, QVariant> ValueReader::readFields()
{
    QMap<int, QVariant> fields;
    const int count = readU8();
    for (int i = 0; i < count; ++i) {
        const int number = readU8();
        fields.insert(number, readValue());
    }
    return fields;
}

QVariant ValueReader::readValue()
{
    if (m_depth >= kMaxDepth)
        throw BoxError(u"Value nested too deeply. Frame might be corrupted."_s);
    struct DepthGuard
    {
        int &depth;
        explicit DepthGuard(int &d)
            : depth(d)
        {
            ++depth;
        }
        ~DepthGuard() { --depth; }
    } guard(m_depth);

    const quint8 type = readU8();
    switch (type) {
    case kNull:
        return QVariant::fromValue(nullptr);
    case kInteger:
        return QVariant::fromValue(readIntegerAsDouble());
    case kDouble:
        return QVariant::fromValue(readDouble());
    case kBool:
        return QVariant::fromValue(readU8() != 0);
    case kString:
        return QVariant::fromValue(readString());
    case kByteArray: {
        const quint32 n = readU32();
        need(n);
        QByteArray bytes(m_bytes.data() + m_pos, n);
        m_pos += n;
        return QVariant::fromValue(bytes);
    }
    case kIntegerList: {
        const quint32 n = readU32();
        need(qsizetype(n) * 8);
        QList<qint64> items;
        items.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            items.append(readIntegerAsDouble());
        return QVariant::fromValue(items);
    }
    case kDoubleList: {
        const quint32 n = readU32();
        need(qsizetype(n) * 8);
        QList<double> items;
        items.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            items.append(readDouble());
        return QVariant::fromValue(items);
    }
    case kBoolList: {
        const quint32 n = readU32();
        need(n);
        QList<bool> items;
        items.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            items.append(readU8() != 0);
        return QVariant::fromValue(items);
    }
    case kStringList: {
        const quint32 n = readU32();
        // Each string needs at least its 4-byte count.
        need(qsizetype(n) * 4);
        QStringList items;
        items.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            items.append(readString());
        return QVariant::fromValue(items);
    }
    case kList: {
        const quint32 n = readU32();
        need(n); // each value needs at least its type byte
        QVariantList items;
        items.reserve(n);
        for (quint32 i = 0; i < n; ++i)
            items.append(readValue());
        return QVariant::fromValue(items);
    }
    case kMap: {
        const quint32 n = readU32();
        need(qsizetype(n) * 2);
        BoxMap map;
        map.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            QVariant key = readValue();
            QVariant value = readValue();
            map.append({std::move(key), std::move(value)});
        }
        return QVariant::fromValue(map);
    }
    case kDateTime:
    case kDateTimeNoFlag: {
        const qint64 ms = readIntegerAsDouble();
        const bool utc = type == kDateTime && readU8() != 0;
        return QVariant::fromValue(
            QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime));
    }
    default:
        break;
    }
    if (type >= kRecordTypeOffset) {
        if (const RecordEncoding *encoding = m_registry.byTypeId(type - kRecordTypeOffset)) {
            BoxRecordPtr record = encoding->read(*this);
            return QVariant::fromValue(record);
        }
    }
    throw BoxError(
        u"Cannot read, unknown typeId: %1. Did you forget to register an adapter?"_s.arg(type));
}
