// The bytes of a box file: checksums, golden frames, every value type, and
// the frames that must refuse to decode.

#include "BoxTestSupport.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxFrame.h"
#include "data/box_store/BoxMap.h"
#include "data/box_store/Crc32.h"

#include <QDateTime>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Removes the spaces first, so tests can write frames in readable byte groups and still get one
// unbroken hex run to parse.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A frame around raw key-and-value bytes, with a correct length and CRC: how
// the tests build frames that pass the checksum but hold bad content.
QByteArray frameAround(const QByteArray &keyAndValue)
{
    // Four zero bytes hold the place of the length field, which can only be filled once the
    // content is appended and the frame's size is known.
    QByteArray frame(4, '\0');
    frame += keyAndValue;
    // The stored length counts the CRC that is not yet appended. For nine content bytes, the frame
    // is 4 + 9 = 13 bytes here, and the field holds 13 + 4 = 17.
    qToLittleEndian<quint32>(static_cast<quint32>(frame.size() + 4), frame.data());
    char crc[4];
    // The checksum covers the length field and the content, never itself, because it is computed
    // before being appended.
    qToLittleEndian<quint32>(Crc32::of(frame), crc);
    frame.append(crc, 4);
    return frame;
}

// Reopening the store before reading means the value must come back by decoding the file, not from
// memory. Each call reuses key "k" in the same box, overwriting the previous value. Dereferencing
// the result assumes the key is present after the reopen.
QVariant roundTrip(const QVariant &value, StoreFixture &f)
{
    auto box = f.store->openBox(u"values"_s);
    box->put(u"k"_s, value);
    f.reopenStore();
    return *f.store->openBox(u"values"_s)->get(u"k"_s);
}

} // namespace

class TestBoxFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crcCheckValue()
    {
        // This is the well-known check value of the common CRC-32, so it pins the polynomial, the
        // bit order and the final XOR all at once.
        QCOMPARE(Crc32::of("123456789"), 0xCBF43926u);
        QCOMPARE(Crc32::of(""), 0u);
    }

    // The frames of a tag with id "a", name "b" and no colour, and of its
    // deletion, exactly as every earlier file holds them.
    void goldenTagFrames()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"tags"_s, u"Tag"_s);
        box->put(u"a"_s,
                 QVariant::fromValue<BoxRecordPtr>(std::make_shared<TestTag>(u"a"_s, u"b"_s)));
        // Bytes are compared as spaced hex text so that a failure shows exactly which byte
        // differs.
        const QByteArray put = hex("1D 00 00 00 01 01 61 22 03 00 04 01 00 00 00 61 01 04 01 00 00 "
                                   "00 62 02 00 B2 CD 4B EB");
        QCOMPARE(f.read(u"tags.hive"_s).toHex(' '), put.toHex(' '));

        box->remove(u"a"_s);
        // Removal appends a second, shorter frame and leaves the put frame untouched as the file's
        // prefix.
        QCOMPARE(f.read(u"tags.hive"_s).toHex(' '),
                 QByteArray(put + hex("0B 00 00 00 01 01 61 3C 81 07 BD")).toHex(' '));
    }

    void integerKeyFrame()
    {
        RecordRegistry registry;
        QByteArray out;
        // The frame is built directly with BoxFrame, without a store, so only the encoding is
        // tested.
        BoxFrame::append(out, BoxKey(0x01020304u), QVariant::fromValue(nullptr), registry);
        // length, key kind 0, the key little-endian, null, then the CRC
        QCOMPARE(out.size(), 14);
        QCOMPARE(out.first(10).toHex(' '), hex("0E 00 00 00 00 04 03 02 01 00").toHex(' '));
        // The last four bytes, read little-endian, must equal the CRC of the first ten, so the
        // checksum spans the length, key and value.
        QCOMPARE(qFromLittleEndian<quint32>(out.constData() + 10), Crc32::of(out.first(10)));
    }

    // Each row pairs a value with the type byte the writer must choose for it. An invalid QVariant
    // is written like null, and int and qint64 share one byte.
    void typeBytesChosenByValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("typeByte");
        QTest::newRow("null") << QVariant::fromValue(nullptr) << 0;
        QTest::newRow("invalid is null") << QVariant() << 0;
        QTest::newRow("int") << QVariant(7) << 1;
        QTest::newRow("qint64") << QVariant::fromValue(qint64(-3)) << 1;
        QTest::newRow("double") << QVariant(2.5) << 2;
        QTest::newRow("bool") << QVariant(true) << 3;
        QTest::newRow("string") << QVariant(u"שלום"_s) << 4;
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01", 2)) << 5;
        QTest::newRow("int list") << QVariant::fromValue(QList<qint64>{1, 2}) << 6;
        QTest::newRow("double list") << QVariant::fromValue(QList<double>{1.5}) << 7;
        QTest::newRow("bool list") << QVariant::fromValue(QList<bool>{true, false}) << 8;
        QTest::newRow("string list") << QVariant(QStringList{u"a"_s, u"ב"_s}) << 9;
        QTest::newRow("any list") << QVariant(QVariantList{1, u"x"_s, QVariant()}) << 10;
        QTest::newRow("map") << QVariant::fromValue(BoxMap{{u"z"_s, 1}, {u"a"_s, 2}}) << 11;
        QTest::newRow("date-time") << QVariant(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)) << 18;
    }

    void typeBytesChosenByValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, typeByte);
        RecordRegistry registry;
        QByteArray out;
        ValueWriter(out, registry).writeValue(value);
        // The type byte is the first byte the writer emits for a value.
        QCOMPARE(static_cast<quint8>(out.at(0)), typeByte);
        ValueReader reader(out, registry);
        const QVariant back = reader.readValue();
        // Zero bytes left proves the reader consumed exactly what the writer produced, no more and
        // no less.
        QCOMPARE(reader.remaining(), 0);
        // Exact equality cannot hold in three cases. Null is checked by meta type. Integers may
        // return as a different integer type, so they are compared as qint64. The mixed list holds
        // an invalid element that is written as null, so only its length is checked.
        if (typeByte == 0)
            QCOMPARE(back.metaType(), QMetaType::fromType<std::nullptr_t>());
        else if (typeByte == 1)
            QCOMPARE(back.toLongLong(), value.toLongLong());
        else if (typeByte == 10)
            QCOMPARE(back.toList().size(), 3);
        else
            QCOMPARE(back, value);
    }

    // Maps keep the order they were written in, not sorted order.
    // A byte-order mark and a real U+FFFD inside a string are text, not
    // damage, and come back exactly.
    void unusualButValidTextSurvives()
    {
        StoreFixture f;
        // The string starts with U+FEFF, holds U+FFFD, and ends with a character outside the BMP,
        // which QString stores as a surrogate pair.
        const QString text = QString(QChar(0xFEFF)) + u"a\uFFFDb\U0001F3B8"_s;
        QCOMPARE(roundTrip(text, f).toString(), text);
    }

    void mapsKeepStoredOrder()
    {
        StoreFixture f;
        // The keys are given in an order other than sorted, so a writer or reader that sorts them
        // would not return this map.
        const BoxMap versions{{u"רגיל"_s, u"[Am]לה"_s}, {u"קל"_s, u""_s}, {u"א"_s, u"x"_s}};
        QCOMPARE(roundTrip(QVariant::fromValue(versions), f).value<BoxMap>(), versions);
    }

    void integersAbove2To53AreRounded()
    {
        StoreFixture f;
        // 2^53 + 1 = 9007199254740993 lies halfway between the doubles 2^53 and 2^53 + 2. It
        // rounds to the even one, 2^53, which is the value the test expects back.
        const qint64 big = (qint64(1) << 53) + 1;
        QCOMPARE(roundTrip(QVariant::fromValue(big), f).toLongLong(), qint64(1) << 53);
        // -12345678901 needs more than 32 bits but is far below 2^53 in magnitude, so it must
        // return exactly.
        QCOMPARE(roundTrip(QVariant::fromValue(qint64(-12345678901)), f).toLongLong(),
                 qint64(-12345678901));
    }

    void dateTimesKeepMillisecondsAndTheirUtcFlag()
    {
        StoreFixture f;
        // The trailing 123 milliseconds check that sub-second precision survives the round trip.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
        const QDateTime back = roundTrip(utc, f).toDateTime();
        QCOMPARE(back, utc);
        QCOMPARE(back.timeSpec(), Qt::UTC);

        // One millisecond before the epoch checks that negative times and the local time spec both
        // survive.
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(-1, Qt::LocalTime);
        const QDateTime backLocal = roundTrip(local, f).toDateTime();
        QCOMPARE(backLocal.toMSecsSinceEpoch(), -1);
        QCOMPARE(backLocal.timeSpec(), Qt::LocalTime);
    }

    void unknownValueTypeIsRefused()
    {
        StoreFixture f;
        auto box = f.store->openBox(u"values"_s);
        // QVERIFY_THROWS_EXCEPTION checks only the type, so the put is repeated below to compare
        // the message.
        QVERIFY_THROWS_EXCEPTION(BoxError, box->put(u"k"_s, QVariant(QSize(1, 2))));
        try {
            box->put(u"k"_s, QVariant(QSize(1, 2)));
        } catch (const BoxError &e) {
            QCOMPARE(
                e.message(),
                u"Cannot write, unknown type: QSize. Did you forget to register an adapter?"_s);
        }
        // A refused value leaves the box file empty, so nothing is written before encoding
        // succeeds.
        QCOMPARE(f.read(u"values.hive"_s).size(), 0);
    }

    void typeIdsOutsideTheRangeAreRefused()
    {
        // Only the type id is overridden, so registration is tested against a chosen id.
        class IdEncoding : public TestTagEncoding
        {
        public:
            explicit IdEncoding(int id)
                : m_id(id)
            {
            }
            int typeId() const override { return m_id; }
            int m_id;
        };
        RecordRegistry registry;
        try {
            // 224 is refused while 223 is accepted, which makes 223 the highest id the registry
            // takes.
            registry.add(std::make_shared<IdEncoding>(224));
            QFAIL("224 accepted");
        } catch (const BoxError &e) {
            QCOMPARE(e.message(), u"TypeId 224 not allowed."_s);
        }
        registry.add(std::make_shared<IdEncoding>(223));
        QVERIFY(registry.contains(223));
        // Registering the same id a second time is refused.
        QVERIFY_THROWS_EXCEPTION(BoxError, registry.add(std::make_shared<IdEncoding>(223)));
    }

    // Frames whose checksum is right but whose content is not: the box does
    // not open, and the file is left exactly as it was.
    void decodingErrorsFailTheOpeningAndKeepTheFile_data()
    {
        // Each row is the content of a second frame. frameAround gives it a correct length and
        // CRC, so the error it triggers comes from decoding, not from the checksum.
        QTest::addColumn<QByteArray>("keyAndValue");
        QTest::addColumn<QString>("error");
        QTest::newRow("key kind 2")
            << hex("02 00") << u"Unsupported key type. Frame might be corrupted."_s;
        QTest::newRow("string past frame")
            << hex("01 01 6B 04 FF 00 00 00 61") << u"Not enough bytes available."_s;
        QTest::newRow("key past frame") << hex("01 09 6B") << u"Not enough bytes available."_s;
        QTest::newRow("unassigned type byte")
            << hex("01 01 6B 0D")
            << u"Cannot read, unknown typeId: 13. Did you forget to register an adapter?"_s;
        QTest::newRow("big integer")
            << hex("01 01 6B 11 00")
            << u"Cannot read, unknown typeId: 17. Did you forget to register an adapter?"_s;
        QTest::newRow("malformed UTF-8")
            << hex("01 01 6B 04 02 00 00 00 C3 28") << u"Invalid UTF-8 in a stored string."_s;
        QTest::newRow("overlong slash")
            << hex("01 01 6B 04 02 00 00 00 C0 AF") << u"Invalid UTF-8 in a stored string."_s;
        QTest::newRow("encoded surrogate")
            << hex("01 01 6B 04 03 00 00 00 ED A0 80") << u"Invalid UTF-8 in a stored string."_s;
        QTest::newRow("cut sequence")
            << hex("01 01 6B 04 01 00 00 00 D7") << u"Invalid UTF-8 in a stored string."_s;
        QTest::newRow("huge list count")
            << hex("01 01 6B 0A FF FF FF FF 00") << u"Not enough bytes available."_s;
        QTest::newRow("tag without name")
            << hex("01 01 6B 22 01 00 04 01 00 00 00 61") << u"Tag field 1 is missing"_s;
    }

    void decodingErrorsFailTheOpeningAndKeepTheFile()
    {
        QFETCH(QByteArray, keyAndValue);
        QFETCH(QString, error);
        StoreFixture f;
        // A valid first frame shows that a bad later frame still fails the whole opening.
        const QByteArray good = frameAround(hex("01 01 61 04 01 00 00 00 78"));
        const QByteArray file = good + frameAround(keyAndValue);
        f.write(u"b.hive"_s, file);
        try {
            f.store->openBox(u"b"_s);
            QFAIL("opened");
        } catch (const BoxError &e) {
            QCOMPARE(e.message(), error);
        }
        // After the failure, four things must hold: the box is not left open, the file is
        // byte-identical, nothing is reported as recovered damage, and the lock file is gone.
        QVERIFY(!f.store->isBoxOpen(u"b"_s));
        QCOMPARE(f.read(u"b.hive"_s), file);
        QVERIFY(f.diagnostics.isEmpty());
        QVERIFY(!QFile::exists(f.path(u"b.lock"_s)));
    }

    // A record of a type this version does not know, as a newer version
    // writes it: the box opens without it, and it stays in the file, through
    // compactions, until its key is written again. One such frame once
    // locked the user out of the whole box.
    void recordsOfAnUnknownTypeAreKeptAndSkipped_data()
    {
        // The same unknown record type appears twice, once as the value itself and once as an
        // element of a list.
        QTest::addColumn<QByteArray>("keyAndValue");
        QTest::newRow("record type 10") << hex("01 01 6B 2A 00 07 08");
        QTest::newRow("inside a list") << hex("01 01 6B 0A 01 00 00 00 2A 00");
    }

    void recordsOfAnUnknownTypeAreKeptAndSkipped()
    {
        QFETCH(QByteArray, keyAndValue);
        StoreFixture f;
        const QByteArray foreign = frameAround(keyAndValue);
        f.write(u"b.hive"_s, frameAround(hex("01 01 61 04 01 00 00 00 78")) + foreign);

        const auto box = f.store->openBox(u"b"_s);
        // Only "a" is listed: the unknown record's key is hidden, not reported.
        QCOMPARE(box->keys(), QList<BoxKey>{BoxKey(u"a"_s)});
        QVERIFY(!box->get(BoxKey(u"k"_s)));
        QVERIFY(f.diagnostics.isEmpty());
        // A hundred rewrites of "a" leave many stale frames, so the compaction below has real work
        // and still keeps the foreign frame byte for byte.
        for (int i = 0; i < 100; ++i)
            box->put(BoxKey(u"a"_s), QString::number(i));
        box->compact();
        QVERIFY(f.read(u"b.hive"_s).contains(foreign));

        f.store->closeAll();
        const auto reopened = f.store->openBox(u"b"_s);
        QCOMPARE(reopened->get(BoxKey(u"a"_s)), QVariant(u"99"_s));
        // Writing key "k" replaces the foreign record, so the next compaction may finally drop its
        // frame.
        reopened->put(BoxKey(u"k"_s), u"mine now"_s);
        reopened->compact();
        QVERIFY(!f.read(u"b.hive"_s).contains(foreign));
        QCOMPARE(reopened->get(BoxKey(u"k"_s)), QVariant(u"mine now"_s));
    }

    // Nesting a list a million deep must fail cleanly, not blow the stack.
    void deepNestingIsRefused()
    {
        StoreFixture f;
        // Appending the same five bytes 100000 times nests a list that many levels deep, closed by
        // one final byte. Opening must end in a BoxError.
        QByteArray value = hex("01 01 6B");
        for (int i = 0; i < 100000; ++i)
            value += hex("0A 01 00 00 00");
        value += hex("00");
        f.write(u"deep.hive"_s, frameAround(value));
        QVERIFY_THROWS_EXCEPTION(BoxError, f.store->openBox(u"deep"_s));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBoxFormat)
#include "tst_box_format.moc"
