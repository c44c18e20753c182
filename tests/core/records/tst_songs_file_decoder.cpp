// A library written by the program, read back by a decoder written here
// from the file format alone (frames, CRC-32, typed values, record bodies),
// sharing no code with the store's reader. If the two ever disagree about a
// byte, files would stop moving between versions.

#include "RecordsTestSupport.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// typeId is the value's type byte minus 32, and -1 until it is set; fields maps each field number
// to its decoded value.
struct DecodedRecord
{
    int typeId = -1;
    QMap<int, QVariant> fields;
};

// Decoded maps keep their stored order as a list of key/value pairs.
using DecodedMap = QList<QPair<QVariant, QVariant>>;

} // namespace

// Registered so a DecodedRecord can be stored in a QVariant, including one nested inside a decoded
// list or map.
Q_DECLARE_METATYPE(DecodedRecord)

namespace {

// Reads the whole file through one cursor, m_pos, so frames() is meant to be called once on each
// decoder.
class FileDecoder
{
public:
    // Each frame holds a key and, unless it records a deletion, a value.
    struct Frame
    {
        QString key;
        std::optional<QVariant> value; // none: a deletion
    };

    explicit FileDecoder(QByteArray data)
        : m_data(std::move(data))
    {
    }

    // Every frame, in file order. Fails the test on any damage: a file the
    // program just wrote has none.
    QList<Frame> frames()
    {
        QList<Frame> result;
        while (m_pos < m_data.size()) {
            const qsizetype start = m_pos;
            // The length counts the whole frame, its own four bytes and the trailing CRC included.
            const quint32 length = u32();
            if (length < 8 || start + length > m_data.size())
                throw std::runtime_error("bad frame length");
            // The CRC sits in the last four bytes of the frame and covers every byte before it,
            // the length included.
            const quint32 crc = qFromLittleEndian<quint32>(m_data.constData() + start + length - 4);
            if (crc != testCrc32(m_data.mid(start, length - 4)))
                throw std::runtime_error("bad CRC");
            // The key type byte must be 1, and a single length byte follows, so keys are at most
            // 255 bytes of UTF-8.
            if (u8() != 1)
                throw std::runtime_error("not a string key");
            const int keyLength = u8();
            Frame frame{utf8(keyLength), std::nullopt};
            // A frame that ends with its key holds no value and records a deletion.
            if (m_pos < start + length - 4)
                frame.value = value();
            // The value must end exactly where the CRC begins.
            if (m_pos != start + length - 4)
                throw std::runtime_error("value does not fill its frame");
            // Skips the CRC, which was already checked above.
            m_pos += 4;
            result.append(frame);
        }
        return result;
    }

private:
    // All numbers are little-endian; each reader moves the cursor past what it read.
    quint8 u8() { return static_cast<quint8>(m_data.at(m_pos++)); }
    quint32 u32()
    {
        const quint32 v = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    // The eight bytes are copied into the double bit for bit, with no conversion.
    double f64()
    {
        const quint64 bits = qFromLittleEndian<quint64>(m_data.constData() + m_pos);
        m_pos += 8;
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    QString utf8(qsizetype n)
    {
        const QString s = QString::fromUtf8(m_data.mid(m_pos, n));
        m_pos += n;
        return s;
    }

    // A type byte picks the payload: 0 null, 1 an integer held as a double, 2 a double, 3 a
    // boolean byte, 4 a string, 9 a string list, 10 a list, 11 a map, 18 a date-time, and 32 or
    // more a record.
    QVariant value()
    {
        const int type = u8();
        switch (type) {
        case 0:
            return QVariant::fromValue(nullptr);
        case 1:
            return QVariant::fromValue(static_cast<qint64>(f64()));
        case 2:
            return f64();
        case 3:
            return u8() != 0;
        case 4:
            // A string is a u32 byte count followed by UTF-8.
            return utf8(u32());
        case 9: {
            QStringList list;
            for (quint32 i = 0, n = u32(); i < n; ++i)
                list.append(utf8(u32()));
            return list;
        }
        case 10: {
            QVariantList list;
            for (quint32 i = 0, n = u32(); i < n; ++i)
                list.append(value());
            return list;
        }
        case 11: {
            DecodedMap map;
            for (quint32 i = 0, n = u32(); i < n; ++i) {
                QVariant k = value();
                // The key is read first because its bytes come before the value's in the file.
                map.append({k, value()});
            }
            return QVariant::fromValue(map);
        }
        case 18: {
            // A date-time is a double of milliseconds since the epoch, then a byte that is
            // non-zero for UTC.
            const auto ms = static_cast<qint64>(f64());
            return QDateTime::fromMSecsSinceEpoch(ms, u8() ? Qt::UTC : Qt::LocalTime);
        }
        default:
            break;
        }
        if (type < 32)
            throw std::runtime_error("unexpected type byte");
        // Type byte 32 gives typeId 0 and 34 gives typeId 2, as the songs and tags checked below
        // show.
        DecodedRecord record{type - 32, {}};
        // A record is a u8 field count, then for each field a u8 field number and its value.
        for (int i = 0, n = u8(); i < n; ++i) {
            const int number = u8();
            record.fields.insert(number, value());
        }
        return QVariant::fromValue(record);
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
};

QVariant songValue(const Song &song)
{
    // Wraps a copy of the song as the BoxRecordPtr that a box's put takes.
    return QVariant::fromValue<BoxRecordPtr>(std::make_shared<Song>(song));
}

DecodedMap pairs(const OrderedStringMap &map)
{
    // Converts the map into pairs in its own iteration order, so a comparison also checks order.
    DecodedMap result;
    for (const auto &[k, v] : map)
        result.append({k, v});
    return result;
}

} // namespace

class TestSongsFileDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void libraryReadByAnIndependentDecoder()
    {
        // The fixture owns the store and reads back the files it writes.
        RecordStoreFixture f;
        const Song first(
            u"a-1"_s,
            {.title = u"ירושלים של זהב"_s,
             .artist = u"נעמי שמר"_s,
             .tags = QStringList{u"t-2"_s, u"t-1"_s},
             .versions =
                 OrderedStringMap{{u"רגיל"_s, u"## בית\n[Am]אויר [E]הרים"_s}, {u"קל"_s, u"[C]"_s}},
             .originalKey = u"Am"_s,
             .scrollSpeed = 4.0,
             .versionKeys = OrderedStringMap{{u"קל"_s, u"C"_s}, {u"ישן"_s, u""_s}},
             .createdAt =
                 Timestamp(QDateTime::fromMSecsSinceEpoch(1600000000123, Qt::LocalTime), 999),
             .updatedAt = Timestamp(QDateTime::fromMSecsSinceEpoch(1700000000456, Qt::UTC))});
        const Song second(u"b-2"_s, {.title = u"Hallelujah"_s});
        const Song doomed(u"c-3"_s, {.title = u"to delete"_s});
        {
            auto songs = f.store->openBox(u"songs"_s, u"Song"_s);
            songs->put(first.id, songValue(first));
            songs->put(second.id, songValue(second));
            songs->put(doomed.id, songValue(doomed));
            // The second put of a-1 and the remove each add a frame, which makes five frames in
            // total for the songs file.
            songs->put(first.id, songValue(first.copyWith({.title = u"ירושלים"_s})));
            songs->remove(doomed.id);
            auto tags = f.store->openBox(u"tags"_s, u"Tag"_s);
            tags->put(u"t-1"_s, QVariant::fromValue<BoxRecordPtr>(
                                    std::make_shared<Tag>(u"t-1"_s, u"ישראלי"_s)));
        }
        f.store->closeAll();

        const QList<FileDecoder::Frame> frames = FileDecoder(f.read(u"songs.hive"_s)).frames();
        QCOMPARE(frames.size(), 5);
        QCOMPARE(frames.last().key, u"c-3"_s);
        QVERIFY(!frames.last().value);

        // Frames are replayed in order: a later put replaces an earlier one, and a deletion
        // removes the key.
        QMap<QString, QVariant> live;
        for (const auto &frame : frames) {
            if (frame.value)
                live.insert(frame.key, *frame.value);
            else
                live.remove(frame.key);
        }
        QCOMPARE(live.keys(), (QStringList{u"a-1"_s, u"b-2"_s}));

        const auto a = live[u"a-1"_s].value<DecodedRecord>();
        QCOMPARE(a.typeId, 0);
        // All ten fields are written, numbered 0 to 9 in order.
        QCOMPARE(a.fields.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(a.fields[0].toString(), u"a-1"_s);
        QCOMPARE(a.fields[1].toString(), u"ירושלים"_s);
        QCOMPARE(a.fields[2].toString(), u"נעמי שמר"_s);
        QCOMPARE(a.fields[3].toStringList(), (QStringList{u"t-2"_s, u"t-1"_s}));
        QCOMPARE(a.fields[4].value<DecodedMap>(), pairs(first.versions));
        QCOMPARE(a.fields[5].toString(), u"Am"_s);
        // The speed stays a double even though 4.0 is a whole number.
        QCOMPARE(a.fields[6].metaType(), QMetaType::fromType<double>());
        QCOMPARE(a.fields[6].toDouble(), 4.0);
        const QDateTime created = a.fields[7].toDateTime();
        // Only the milliseconds are checked here; the decoder reads the field as a millisecond
        // count and a UTC flag.
        QCOMPARE(created.toMSecsSinceEpoch(), 1600000000123);
        QCOMPARE(created.timeSpec(), Qt::LocalTime);
        const QDateTime updated = a.fields[8].toDateTime();
        QCOMPARE(updated.toMSecsSinceEpoch(), 1700000000456);
        QCOMPARE(updated.timeSpec(), Qt::UTC);
        QCOMPARE(a.fields[9].value<DecodedMap>(), pairs(first.versionKeys));

        const auto b = live[u"b-2"_s].value<DecodedRecord>();
        // A song with defaults still writes every field, using empty values.
        QCOMPARE(b.fields[2].toString(), QString());
        QCOMPARE(b.fields[3].toStringList(), QStringList());
        // The default single version is stored like any other.
        QCOMPARE(b.fields[4].value<DecodedMap>(), (DecodedMap{{u"רגיל"_s, u""_s}}));
        QCOMPARE(b.fields[6].toDouble(), 3.0);
        QCOMPARE(b.fields[9].value<DecodedMap>(), DecodedMap());

        const QList<FileDecoder::Frame> tagFrames = FileDecoder(f.read(u"tags.hive"_s)).frames();
        QCOMPARE(tagFrames.size(), 1);
        const auto tag = tagFrames[0].value->value<DecodedRecord>();
        // Tags use type byte 34, so typeId 2.
        QCOMPARE(tag.typeId, 2);
        QCOMPARE(tag.fields[1].toString(), u"ישראלי"_s);
        // The tag's field 2 was stored as a null value.
        QCOMPARE(tag.fields[2].metaType(), QMetaType::fromType<std::nullptr_t>());
    }
};

QTEST_GUILESS_MAIN(TestSongsFileDecoder)
#include "tst_songs_file_decoder.moc"
