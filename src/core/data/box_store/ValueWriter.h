#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class RecordRegistry;

// Encodes values into a growing buffer, little-endian throughout. Record
// encodings use the typed writers for their bodies; writeValue() picks the
// type byte for any value the store accepts.
class ValueWriter
{
public:
    ValueWriter(QByteArray &out, const RecordRegistry &registry);

    void writeU8(quint8 v);
    void writeU32(quint32 v);
    void writeDouble(double v);
    // A u32 byte count, then the UTF-8 bytes.
    void writeString(const QString &s);

    // The type byte chosen by the value's type, then its payload:
    //   null 0, integer 1, double 2, boolean 3, string 4, byte array 5,
    //   typed lists 6 to 9, any other list 10, map 11, date-time 18,
    //   a registered record its type id + 32.
    // Throws BoxError "Cannot write, unknown type: {type}. Did you forget to
    // register an adapter?" for anything else.
    void writeValue(const QVariant &value);

    // A record body: the field count, then each field's number and value.
    // Record encodings call writeFieldCount once and writeField per field.
    void writeFieldCount(int count);
    void writeField(int number, const QVariant &value);

    const RecordRegistry &registry() const { return m_registry; }

private:
    void writeIntegerAsDouble(qint64 v);
    void writeDateTime(const QVariant &value);

    QByteArray &m_out;
    const RecordRegistry &m_registry;
};
