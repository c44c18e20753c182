#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>

class BoxFileImage;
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
    // Bytes that lie in `image`: string values a record asks to keep (see
    // readFields) then refer to it instead of being decoded.
    ValueReader(QByteArrayView bytes, const RecordRegistry &registry,
                std::shared_ptr<const BoxFileImage> image);

    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    qsizetype position() const { return m_pos; }

    quint8 readU8();
    quint32 readU32();
    double readDouble();
    // A type-1 payload: a double, truncated toward zero and saturated.
    qint64 readIntegerAsDouble();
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
    // The same, but where one of `textFields` holds a map, its string values
    // are checked exactly as readValue() checks them and come back as
    // StoredText, decoded when first read (with no image, as QString). Every
    // error is the one readFields() would throw, at the same point.
    QMap<int, QVariant> readFields(std::initializer_list<int> textFields);

    // A string the value holds with the same bytes as `utf8` comes back as
    // `text` itself, decoded once: a record's id is most often the key of
    // its frame.
    void shareStringsEqualTo(QByteArrayView utf8, const QString &text)
    {
        m_sharedUtf8 = utf8;
        m_sharedText = text;
    }

    // Text whose UTF-8 is known to be well-formed, as readString() gives it.
    static QString decodeCheckedUtf8(QByteArrayView utf8);

    // For a record reader that reads the shape its writer gives straight
    // into its fields, and hands anything else to readFields() after going
    // back to where it started (see SongEncoding). Errors are thrown as by
    // the reads above, but such a reader rereads before it reports one.
    //
    // The type byte of the next value, not taken; -1 when no byte is left.
    int peekType() const { return remaining() > 0 ? static_cast<quint8>(m_bytes[m_pos]) : -1; }
    void seek(qsizetype position);
    // How deep in lists, maps and records the next value lies.
    int depth() const { return m_depth; }
    static constexpr int maxDepth() { return 512; }
    // After the type byte of a string: a u32 byte count and that many bytes,
    // checked as UTF-8 and not decoded.
    QByteArrayView readCheckedUtf8();
    // The file image the bytes lie in; null when there is none.
    const std::shared_ptr<const BoxFileImage> &image() const { return m_image; }

    const RecordRegistry &registry() const { return m_registry; }

private:
    void need(qsizetype count) const;
    QVariant readMapKeepingTexts();

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    const RecordRegistry &m_registry;
    std::shared_ptr<const BoxFileImage> m_image;
    int m_depth = 0;
    QByteArrayView m_sharedUtf8;
    QString m_sharedText;
};
