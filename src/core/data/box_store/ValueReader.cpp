/*
 * Reads the values of one frame from a byte view. readValue takes a type byte and switches on it,
 * recursing for lists and maps and handing records to the encoding the registry holds for the type
 * id. Every read goes through need() before touching bytes, so a damaged count throws BoxError
 * instead of reading past the view. Strings are checked as UTF-8 before they are decoded, and with
 * an image, readFields can keep a map's string values as StoredText views into it. DepthGuard
 * raises m_depth around each value, and the guard caps nesting at maxDepth().
 */
#include "ValueReader.h"

#include "BoxError.h"
#include "BoxFileImage.h"
#include "BoxFormat.h"
#include "BoxMap.h"
#include "BoxRecord.h"
#include "RecordRegistry.h"
#include "StoredText.h"
#include "Utf8Validator.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

namespace {
// Lists and maps nest; a crafted frame must not be able to recurse until the
// stack runs out.
constexpr int kMaxDepth = ValueReader::maxDepth();

// Counts one nesting level for as long as it lives. The constructor throws before raising the
// count, so a throw leaves the depth unchanged, and the destructor lowers the count again even
// when the read inside throws.
struct DepthGuard
{
    int &depth;
    explicit DepthGuard(int &d)
        : depth(d)
    {
        if (depth >= kMaxDepth)
            throw BoxError(u"Value nested too deeply. Frame might be corrupted."_s);
        ++depth;
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

} // namespace

ValueReader::ValueReader(QByteArrayView bytes, const RecordRegistry &registry)
    : m_bytes(bytes)
    , m_registry(registry)
{
}

ValueReader::ValueReader(QByteArrayView bytes, const RecordRegistry &registry,
                         std::shared_ptr<const BoxFileImage> image)
    : m_bytes(bytes)
    , m_registry(registry)
    , m_image(std::move(image))
{
    // The bytes must lie inside the image, because StoredText values made from them keep only the
    // image alive to keep their views valid.
    Q_ASSERT(!m_image || m_bytes.isEmpty()
             || (m_bytes.data() >= m_image->bytes().data()
                 && m_bytes.data() + m_bytes.size()
                        <= m_image->bytes().data() + m_image->bytes().size()));
}

void ValueReader::seek(qsizetype position)
{
    Q_ASSERT(position >= 0 && position <= m_bytes.size());
    m_pos = position;
}

void ValueReader::need(qsizetype count) const
{
    // A negative count, which readUtf8 can be handed, fails the same way a count past the end
    // does.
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
    // The literal rounds to 2^63, the nearest double, so any double at or above it saturates. For
    // example, 1e19 gives the maximum, -3.9 truncates to -3, and NaN gives 0.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

QString ValueReader::decodeCheckedUtf8(QByteArrayView utf8)
{
    QString s = QString::fromUtf8(utf8);
    // fromUtf8 drops a leading byte-order mark; in a stored string it is
    // part of the text.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        s.prepend(QChar(QChar::ByteOrderMark));
    return s;
}

QString ValueReader::readUtf8(qsizetype byteCount)
{
    need(byteCount);
    const QByteArrayView bytes = m_bytes.sliced(m_pos, byteCount);
    // Bytes equal to those given to shareStringsEqualTo return that same QString and skip both the
    // check and the decode. A null shared text turns this off.
    if (!m_sharedText.isNull() && bytes.size() == m_sharedUtf8.size() && bytes == m_sharedUtf8) {
        m_pos += byteCount;
        return m_sharedText;
    }
    // Strict: malformed UTF-8 is an error, never a replacement character.
    // Qt's own check is the judge of what is malformed, as it has always
    // been; the fast check only lets the well-formed majority pass first.
    if (!Utf8Validator::isValid(bytes) && !bytes.isValidUtf8()
        && QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter))
        throw BoxError(u"Invalid UTF-8 in a stored string."_s);
    m_pos += byteCount;
    return decodeCheckedUtf8(bytes);
}

QByteArrayView ValueReader::readCheckedUtf8()
{
    // The bytes are returned undecoded, as a view into m_bytes, so they stay valid only as long as
    // those bytes do.
    const quint32 byteCount = readU32();
    need(byteCount);
    const QByteArrayView bytes = m_bytes.sliced(m_pos, byteCount);
    if (!Utf8Validator::isValid(bytes) && !bytes.isValidUtf8()
        && QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter))
        throw BoxError(u"Invalid UTF-8 in a stored string."_s);
    m_pos += byteCount;
    return bytes;
}

QString ValueReader::readString()
{
    return readUtf8(readU32());
}

QMap<int, QVariant> ValueReader::readFields()
{
    QMap<int, QVariant> fields;
    // The count and each field number are single bytes, so a body holds at most 255 fields. insert
    // replaces an earlier value with the same number.
    const int count = readU8();
    for (int i = 0; i < count; ++i) {
        const int number = readU8();
        fields.insert(number, readValue());
    }
    return fields;
}

QMap<int, QVariant> ValueReader::readFields(std::initializer_list<int> textFields)
{
    QMap<int, QVariant> fields;
    const int count = readU8();
    for (int i = 0; i < count; ++i) {
        const int number = readU8();
        // The choice is made per field number. A listed field that holds anything but a map is
        // read exactly as readValue reads it.
        const bool keep =
            std::find(textFields.begin(), textFields.end(), number) != textFields.end();
        fields.insert(number, keep ? readMapKeepingTexts() : readValue());
    }
    return fields;
}

QVariant ValueReader::readMapKeepingTexts()
{
    // Only a map is read differently, and only with an image to refer to;
    // everything else, errors included, is readValue()'s.
    if (!m_image || remaining() < 1 || static_cast<quint8>(m_bytes[m_pos]) != kMap)
        return readValue();
    // This level, plus one for each string below, matches the levels readValue takes for a map and
    // its string values, so a depth error arises at the same point.
    const DepthGuard map(m_depth);
    ++m_pos; // the type byte
    const quint32 n = readU32();
    // Each entry needs at least one type byte for its key and one for its value.
    need(qsizetype(n) * 2);
    BoxMap entries;
    entries.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        QVariant key = readValue();
        // Keys are read as usual. Only a string value becomes a StoredText, after the same UTF-8
        // check that readString makes.
        if (remaining() >= 1 && static_cast<quint8>(m_bytes[m_pos]) == kString) {
            const DepthGuard text(m_depth);
            ++m_pos;
            entries.append(
                {std::move(key), QVariant::fromValue(StoredText(m_image, readCheckedUtf8()))});
        } else {
            QVariant value = readValue();
            entries.append({std::move(key), std::move(value)});
        }
    }
    return QVariant::fromValue(entries);
}

QVariant ValueReader::readValue()
{
    // Every value takes one level, scalars included. A record therefore counts as one level plus
    // whatever its encoding reads below it.
    const DepthGuard guard(m_depth);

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
        // Integers are stored as doubles, so each one takes 8 bytes.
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
        // Each bool takes one byte, and any non-zero byte reads as true.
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
        // Only kDateTime carries the UTC flag byte. kDateTimeNoFlag is always read as local time.
        const bool utc = type == kDateTime && readU8() != 0;
        return QVariant::fromValue(
            QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime));
    }
    default:
        break;
    }
    if (type >= kRecordTypeOffset) {
        // The id is the type byte minus kRecordTypeOffset. The encoding reads the body from this
        // same reader, which advances its position.
        if (const RecordEncoding *encoding = m_registry.byTypeId(type - kRecordTypeOffset)) {
            BoxRecordPtr record = encoding->read(*this);
            return QVariant::fromValue(record);
        }
    }
    // A record type byte with no registered encoding, including one whose id lies past the
    // registry's range, raises UnknownRecordTypeError so callers can tell it apart. Any other
    // unknown byte raises a plain BoxError.
    if (type >= kRecordTypeOffset)
        throw UnknownRecordTypeError(
            u"a record of type %1, which this version of Tunevault does not know"_s.arg(
                type - kRecordTypeOffset));
    throw BoxError(
        u"Cannot read, unknown typeId: %1. Did you forget to register an adapter?"_s.arg(type));
}
