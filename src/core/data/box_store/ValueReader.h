#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVariant>

class RecordRegistry;

// Decodes values from one frame's bytes. Every read checks the bytes left
// first: a length field may itself be damaged, so no count is trusted
// before the bytes it promises are known to be there. Running out is
// "Not enough bytes available."; malformed UTF-8 is an error, never a
// replacement character.
class ValueReader
{
public:
    ValueReader(QByteArrayView bytes, const RecordRegistry &registry);

    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    qsizetype position() const { return m_pos; }

    quint8 readU8();
    quint32 readU32();
    double readDouble();
    QString readUtf8(qsizetype byteCount);
    // A u32 byte count, then the UTF-8 bytes.
    QString readString();

    // A type byte and its payload. Integers come back as qint64, typed lists
    // as QList<qint64>, QList<double>, QList<bool> and QStringList, lists of
    // any values as QVariantList, maps as BoxMap (stored order), date-times
    // as QDateTime (UTC or local), records as BoxRecordPtr.
    QVariant readValue();

    // A record body: the field count, then the fields; the last value of a
    // repeated field wins.
    QMap<int, QVariant> readFields();

    const RecordRegistry &registry() const { return m_registry; }

private:
    void need(qsizetype count) const;
    qint64 readIntegerAsDouble();

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    const RecordRegistry &m_registry;
    int m_depth = 0;
};
