/*
 * Serializes QVariant values into the caller's byte array. Each value gets a one-byte type tag
 * chosen by its metatype, then a payload built from the fixed-width little-endian helpers. Lists
 * and maps recurse through writeValue for their items. Typed numeric and bool lists write bare
 * items after a count. Registered records hand this writer to their encoding, which writes the
 * body with writeFieldCount and writeField. The writer keeps references to the buffer and the
 * registry, so both must outlive it, and every write only appends.
 */
#include "ValueWriter.h"

#include "BoxError.h"
#include "BoxFormat.h"
#include "BoxMap.h"
#include "BoxRecord.h"
#include "RecordRegistry.h"

#include <QDateTime>
#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

ValueWriter::ValueWriter(QByteArray &out, const RecordRegistry &registry)
    : m_out(out)
    , m_registry(registry)
{
}

void ValueWriter::writeU8(quint8 v)
{
    m_out.append(static_cast<char>(v));
}

void ValueWriter::writeU32(quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    m_out.append(bytes, 4);
}

void ValueWriter::writeDouble(double v)
{
    // The double's bit pattern is copied into an integer so it can be put in little-endian order
    // on any host.
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    m_out.append(bytes, 8);
}

void ValueWriter::writeString(const QString &s)
{
    // The prefix counts UTF-8 bytes, not QChars: "é" is one QChar but writes a length of 2
    // followed by two bytes.
    const QByteArray utf8 = s.toUtf8();
    writeU32(static_cast<quint32>(utf8.size()));
    m_out.append(utf8);
}

void ValueWriter::writeIntegerAsDouble(qint64 v)
{
    // Integers travel as doubles: exact up to 2^53, rounded beyond.
    writeDouble(static_cast<double>(v));
}

void ValueWriter::writeDateTime(const QVariant &value)
{
    // The instant goes as milliseconds since the epoch, then one flag byte that is 1 only for
    // Qt::UTC and 0 for local time and every other spec; no offset value is written.
    const QDateTime dt = value.toDateTime();
    writeIntegerAsDouble(dt.toMSecsSinceEpoch());
    writeU8(dt.timeSpec() == Qt::UTC ? 1 : 0);
}

void ValueWriter::writeFieldCount(int count)
{
    // One byte, so only counts from 0 to 255 are written as given.
    writeU8(static_cast<quint8>(count));
}

void ValueWriter::writeField(int number, const QVariant &value)
{
    // The field number takes one byte, then the value follows with its own type byte.
    writeU8(static_cast<quint8>(number));
    writeValue(value);
}

void ValueWriter::writeValue(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Built-in types are matched here by metatype id; types without a fixed id are compared after
    // the switch.
    switch (type.id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        writeU8(kNull);
        return;
    // These are read as qint64 through toLongLong and stored as a double under the integer tag.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
        writeU8(kInteger);
        writeIntegerAsDouble(value.toLongLong());
        return;
    // The unsigned value converts straight to double, so values past the qint64 range keep their
    // magnitude; the tag stays integer.
    case QMetaType::ULongLong:
        writeU8(kInteger);
        writeDouble(static_cast<double>(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        writeU8(kDouble);
        writeDouble(value.toDouble());
        return;
    case QMetaType::Bool:
        writeU8(kBool);
        writeU8(value.toBool() ? 1 : 0);
        return;
    case QMetaType::QString:
        writeU8(kString);
        writeString(value.toString());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        writeU8(kByteArray);
        writeU32(static_cast<quint32>(bytes.size()));
        m_out.append(bytes);
        return;
    }
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        writeU8(kStringList);
        writeU32(static_cast<quint32>(list.size()));
        for (const QString &s : list)
            writeString(s);
        return;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        writeU8(kList);
        writeU32(static_cast<quint32>(list.size()));
        // Each item gets its own type byte, so the list may mix types and nest.
        for (const QVariant &item : list)
            writeValue(item);
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        writeU8(kMap);
        writeU32(static_cast<quint32>(map.size()));
        // QMap iterates in key order, so equal maps give equal bytes; each key goes through
        // writeValue and so carries the string type byte.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            writeValue(it.key());
            writeValue(it.value());
        }
        return;
    }
    case QMetaType::QDateTime:
        writeU8(kDateTime);
        writeDateTime(value);
        return;
    default:
        break;
    }

    // These list types have no fixed metatype id, so they are compared by QMetaType.
    if (type == QMetaType::fromType<QList<qint64>>()) {
        const QList<qint64> items = value.value<QList<qint64>>();
        writeU8(kIntegerList);
        writeU32(static_cast<quint32>(items.size()));
        // After the tag and count the items carry no type byte: each one is a bare 8-byte double.
        for (qint64 item : items)
            writeIntegerAsDouble(item);
        return;
    }
    if (type == QMetaType::fromType<QList<int>>()) {
        const QList<int> items = value.value<QList<int>>();
        // Shares the integer-list tag with QList<qint64>, so the two produce the same bytes.
        writeU8(kIntegerList);
        writeU32(static_cast<quint32>(items.size()));
        for (int item : items)
            writeIntegerAsDouble(item);
        return;
    }
    if (type == QMetaType::fromType<QList<double>>()) {
        const QList<double> items = value.value<QList<double>>();
        writeU8(kDoubleList);
        writeU32(static_cast<quint32>(items.size()));
        for (double d : items)
            writeDouble(d);
        return;
    }
    if (type == QMetaType::fromType<QList<bool>>()) {
        const QList<bool> items = value.value<QList<bool>>();
        writeU8(kBoolList);
        writeU32(static_cast<quint32>(items.size()));
        for (bool b : items)
            writeU8(b ? 1 : 0);
        return;
    }
    if (type == QMetaType::fromType<BoxMap>()) {
        const BoxMap map = value.value<BoxMap>();
        // Same tag and layout as QVariantMap, so both map kinds encode alike.
        writeU8(kMap);
        writeU32(static_cast<quint32>(map.size()));
        for (const auto &[k, v] : map) {
            writeValue(k);
            writeValue(v);
        }
        return;
    }
    if (type == QMetaType::fromType<BoxRecordPtr>()) {
        const BoxRecordPtr record = value.value<BoxRecordPtr>();
        // A null pointer, or a record with no registered encoding, writes nothing here and falls
        // through to the throw.
        const RecordEncoding *encoding = record ? m_registry.forRecord(*record) : nullptr;
        if (encoding) {
            // The record's type id shifted by kRecordTypeOffset is the type byte; the encoding
            // then writes the body through this writer.
            writeU8(static_cast<quint8>(encoding->typeId() + kRecordTypeOffset));
            encoding->write(*this, *record);
            return;
        }
    }
    // Any type not taken above ends here; bytes already appended for enclosing lists or maps stay
    // in the buffer.
    throw BoxError(u"Cannot write, unknown type: %1. Did you forget to register an adapter?"_s.arg(
        QString::fromLatin1(type.name() ? type.name() : "unknown")));
}
