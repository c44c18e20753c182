// The stored form of songs, playlists, tags and custom chords: the bytes
// written, the fields a reader requires and the ones it lets default, and
// round trips through real box files.

#include "RecordsTestSupport.h"
#include "data/records/CustomChord.h"
#include "data/records/CustomChordEncoding.h"
#include "data/records/Playlist.h"
#include "data/records/PlaylistEncoding.h"
#include "data/records/Song.h"
#include "data/records/SongEncoding.h"
#include "data/records/Tag.h"
#include "data/records/TagEncoding.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Wraps a record pointer in a QVariant, the form ValueCodec::encode, the test data columns and
// Box::put all take. The pointer is moved in, so the caller's copy is not used after the call.
QVariant recordValue(BoxRecordPtr record)
{
    return QVariant::fromValue(std::move(record));
}

// kCreatedMs is used with local time and kUpdatedMs with UTC, so the written bytes carry the date
// flag both ways: dateTime(kCreatedMs, false) and dateTime(kUpdatedMs, true) in writtenBytes_data.
const qint64 kCreatedMs = 1709647629123; // 2024-03-05T14:07:09.123Z
const qint64 kUpdatedMs = 1709712000000; // 2024-03-06T08:00:00.000Z

// Every optional field is set here, with Hebrew text, tags out of sorted order and a version whose
// text is empty. The second Timestamp arguments (456, 789) are below what is stored:
// roundTripThroughBoxes checks that microsecond() reads 0 after a reopen.
std::shared_ptr<const Song> sampleSong()
{
    return std::make_shared<Song>(
        u"s1"_s,
        Song::Changes{
            .title = u"שיר"_s,
            .artist = u"אמן"_s,
            .tags = QStringList{u"t2"_s, u"t1"_s},
            .versions =
                OrderedStringMap{{u"רגיל"_s, u"[Am]לה"_s}, {u"קל"_s, u""_s}, {u"A"_s, u"x"_s}},
            .originalKey = u"Am"_s,
            .scrollSpeed = 4.5,
            .versionKeys = OrderedStringMap{{u"קל"_s, u"C"_s}},
            .createdAt = Timestamp(QDateTime::fromMSecsSinceEpoch(kCreatedMs, Qt::LocalTime), 456),
            .updatedAt = Timestamp(QDateTime::fromMSecsSinceEpoch(kUpdatedMs, Qt::UTC), 789),
        });
}

// A song body with the fields given, written by hand.
QByteArray songValue(const QList<QPair<int, QByteArray>> &fields)
{
    // A song body is its leading byte 32, the field count as one byte, then each field number as
    // one byte followed by its value bytes exactly as given. The count is the list's size, so more
    // than 255 fields cannot be expressed; "fewer fields than announced" overwrites byte 1 to make
    // the count lie.
    Bytes body;
    body.u8(32).u8(static_cast<int>(fields.size()));
    for (const auto &[number, value] : fields)
        body.u8(number).raw(value);
    return body;
}

QByteArray str(const QString &s)
{
    // Gives the bytes Bytes::string writes for a string field value, so hand-built fields match
    // what the writer produces.
    return Bytes().string(s);
}

// The fields every song body must have.
QList<QPair<int, QByteArray>> requiredSongFields()
{
    // Removing any one of these five fields makes unreadableBodies report "field N is missing".
    // Fields 3, 4, 7, 8 and 9 may be absent and take defaults, as songWithOnlyTheRequiredFields
    // shows. The speed must be a double, since an integer 3 is refused.
    return {{0, str(u"s1"_s)},
            {1, str(u"title"_s)},
            {2, str(u"artist"_s)},
            {5, str(u"Am"_s)},
            {6, Bytes().dbl(2.0)}};
}

QList<QPair<int, QByteArray>> without(QList<QPair<int, QByteArray>> fields, int number)
{
    // The list is taken by value, so the caller's list stays untouched. Every entry with that
    // number is removed, not just the first.
    fields.removeIf([number](const auto &f) { return f.first == number; });
    return fields;
}

QList<QPair<int, QByteArray>> with(QList<QPair<int, QByteArray>> fields, int number,
                                   const QByteArray &value)
{
    // Dropping the old entry first keeps one field per number. The new one is appended at the end,
    // so field order changes, which readers must accept. Chained calls append in call order.
    fields = without(fields, number);
    fields.append({number, value});
    return fields;
}

// Songs in the shape the program writes them, each with something the
// reader of that shape must get right.
Song writtenShapeSong(int which)
{
    // Used for both versions and versionKeys: a text that starts with a byte order mark, a null
    // QString text, an emoji key, an empty key and a key that starts with a byte order mark. Every
    // kind of edge must survive both read paths.
    const OrderedStringMap many{{u"רגיל"_s, u"\uFEFF[Am]לה"_s}, {u"קל"_s, QString()},
                                {u"English"_s, u"[C]la"_s},     {u"🎸"_s, u"x"_s},
                                {QString(), u"nameless"_s},     {u"\uFEFFbom"_s, u"b"_s}};
    // 0 is the sample song, 1 the all-empty song, and any other value falls to the large song in
    // the default branch.
    switch (which) {
    case 0:
        return *sampleSong();
    case 1: // everything empty that may be
        // Everything empty that may be: empty strings, empty list and maps, a speed of 0, and
        // instants 0 and -1 ms with the boolean flag set one way and the other.
        return Song(u""_s, {.title = u""_s,
                            .artist = u""_s,
                            .tags = QStringList{},
                            .versions = OrderedStringMap{},
                            .originalKey = u""_s,
                            .scrollSpeed = 0.0,
                            .versionKeys = OrderedStringMap{},
                            .createdAt = Timestamp::fromMSecsSinceEpoch(0, true),
                            .updatedAt = Timestamp::fromMSecsSinceEpoch(-1, false)});
    default: // many versions and keys, long names, dates far off
        // A 200-character id, a duplicated tag, a negative speed, createdAt at the largest qint64
        // millisecond count and updatedAt at 2^54 ms. These stress the sizes and the date range
        // that both read paths must treat alike.
        return Song(u"x"_s.repeated(200),
                    {.title = u"שיר"_s.repeated(40),
                     .artist = u"\uFEFFאמן"_s,
                     .tags = QStringList{u"a"_s, u"a"_s, u"b"_s.repeated(100)},
                     .versions = many,
                     .originalKey = u"F#m"_s,
                     .scrollSpeed = -1.5,
                     .versionKeys = many,
                     .createdAt = Timestamp(QDateTime::fromMSecsSinceEpoch(
                         std::numeric_limits<qint64>::max(), Qt::LocalTime)),
                     .updatedAt = Timestamp::fromMSecsSinceEpoch(qint64(1) << 54, true)});
    }
}

// The same song with its fields written one by one, in the order given.
QByteArray songFieldsInOrder(const ValueCodec &codec, const Song &song, const QList<int> &order)
{
    // Writes the entries in the map's own order with Bytes::stringMap rather than through the
    // codec. The QCOMPARE in writtenShapeReadsAsTheSameFieldsInAnyOrder then proves that the
    // writer emits maps in entry order too.
    const auto map = [](const OrderedStringMap &entries) {
        Bytes bytes;
        bytes.stringMap(entries.entries());
        return QByteArray(bytes);
    };
    QList<QPair<int, QByteArray>> fields;
    // The order list decides the field order in the body. A number outside 0–9 matches no case and
    // is skipped without adding a field.
    for (const int number : order) {
        switch (number) {
        case 0:
            fields.append({0, str(song.id)});
            break;
        case 1:
            fields.append({1, str(song.title)});
            break;
        case 2:
            fields.append({2, str(song.artist)});
            break;
        case 3:
            // Tags and dates go through the same codec under test. For dates only dateTime() is
            // encoded, so any part of a Timestamp beyond its QDateTime is not written.
            fields.append({3, codec.encode(song.tags)});
            break;
        case 4:
            fields.append({4, map(song.versions)});
            break;
        case 5:
            fields.append({5, str(song.originalKey)});
            break;
        case 6:
            fields.append({6, Bytes().dbl(song.scrollSpeed)});
            break;
        case 7:
            fields.append({7, codec.encode(song.createdAt.dateTime())});
            break;
        case 8:
            fields.append({8, codec.encode(song.updatedAt.dateTime())});
            break;
        case 9:
            fields.append({9, map(song.versionKeys)});
            break;
        }
    }
    // The announced count is the number of fields actually appended, so the body is always well
    // formed whatever order was asked for.
    return songValue(fields);
}

QString jsonOf(const Song &song)
{
    // Compares songs through one JSON string, so a failing QCOMPARE prints both whole songs side
    // by side.
    return QString::fromStdString(song.toJson().dump());
}

} // namespace

// Builds record bodies by hand with Bytes, then feeds them either straight to a ValueCodec or,
// framed as box entries, into files that a RecordStoreFixture store opens.
class TestRecordEncodings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A tag with id "a", name "b" and no colour under the key "a", and its
    // deletion, exactly as files of earlier versions hold them.
    void goldenTagFrames()
    {
        // Opening the box with the type name ties it to Tag records before the put. After the put
        // the file must equal the put frame byte for byte.
        RecordStoreFixture f;
        auto box = f.store->openBox(u"tags"_s, u"Tag"_s);
        box->put(u"a"_s, recordValue(std::make_shared<Tag>(u"a"_s, u"b"_s)));
        const QByteArray put = hex("1D 00 00 00 01 01 61 22 03 00 04 01 00 00 00 61 01 04 01 00 00 "
                                   "00 62 02 00 B2 CD 4B EB");
        // Compared as space-separated hex, so a failure shows which byte differs.
        QCOMPARE(f.read(u"tags.hive"_s).toHex(' '), put.toHex(' '));
        box->remove(u"a"_s);
        // After remove the file is the put frame followed by a second, shorter frame for the
        // deletion. A removal appends to the file; it does not rewrite what is already there.
        QCOMPARE(f.read(u"tags.hive"_s).toHex(' '),
                 QByteArray(put + hex("0B 00 00 00 01 01 61 3C 81 07 BD")).toHex(' '));
    }

    // Each record written field by field in ascending order, every field
    // present, with the type bytes the format fixes.
    void writtenBytes_data()
    {
        // Each row pairs a record wrapped as a QVariant with the exact bytes the encoder must
        // produce for it.
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QByteArray>("bytes");

        // Byte layouts are kept as written, a field number and its value to a
        // line: clang-format would put every call of the chain on its own line.
        // clang-format off
        QTest::newRow("song") << recordValue(sampleSong())
                              << Bytes()
                                     .u8(32).u8(10)
                                     .u8(0).string(u"s1"_s)
                                     .u8(1).string(u"שיר"_s)
                                     .u8(2).string(u"אמן"_s)
                                     .u8(3).stringList({u"t2"_s, u"t1"_s})
                                     .u8(4).stringMap({{u"רגיל"_s, u"[Am]לה"_s}, {u"קל"_s, u""_s}, {u"A"_s, u"x"_s}})
                                     .u8(5).string(u"Am"_s)
                                     .u8(6).dbl(4.5)
                                     .u8(7).dateTime(kCreatedMs, false)
                                     .u8(8).dateTime(kUpdatedMs, true)
                                     .u8(9).stringMap({{u"קל"_s, u"C"_s}})
                                     .bytes();
        // Artist, tags, key, speed and version keys are left unset here, and the expected bytes
        // show their defaults: empty strings, an empty list, speed 3.0 and empty maps. All ten
        // fields are still written. The UTC instant -1 ms is written with the flag true.
        QTest::newRow("song without tags or versions")
            << recordValue(std::make_shared<Song>(
                   u"s"_s,
                   Song::Changes{.title = u"t"_s,
                                 .versions = OrderedStringMap(),
                                 .createdAt = Timestamp(QDateTime::fromMSecsSinceEpoch(-1, Qt::UTC)),
                                 .updatedAt = Timestamp(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))}))
            << Bytes()
                   .u8(32).u8(10)
                   .u8(0).string(u"s"_s)
                   .u8(1).string(u"t"_s)
                   .u8(2).string(u""_s)
                   .u8(3).stringList({})
                   .u8(4).stringMap({})
                   .u8(5).string(u""_s)
                   .u8(6).dbl(3.0)
                   .u8(7).dateTime(-1, true)
                   .u8(8).dateTime(0, true)
                   .u8(9).stringMap({})
                   .bytes();
        // A playlist always writes seven fields. Set keys and notes are absent from the Changes,
        // yet they still appear: field 5 as a map header with count 0 and field 6 as an empty
        // string map.
        QTest::newRow("playlist")
            << recordValue(std::make_shared<Playlist>(
                   u"p"_s,
                   Playlist::Changes{.name = u"ערב"_s,
                                     .songIds = QStringList{u"s2"_s, u"s1"_s},
                                     .createdAt = QDateTime::fromMSecsSinceEpoch(kCreatedMs, Qt::LocalTime),
                                     .songVersions = OrderedStringMap{{u"s2"_s, u"קל"_s}}}))
            << Bytes()
                   .u8(33).u8(7)
                   .u8(0).string(u"p"_s)
                   .u8(1).string(u"ערב"_s)
                   .u8(2).stringList({u"s2"_s, u"s1"_s})
                   .u8(3).dateTime(kCreatedMs, false)
                   .u8(4).stringMap({{u"s2"_s, u"קל"_s}})
                   .u8(5).u8(11).u32(0)
                   .u8(6).stringMap({})
                   .bytes();
        // Set keys as a map of song ids to integers, notes as a map of
        // strings; the fields before them are as an older writer wrote them.
        QTest::newRow("playlist with set keys and notes")
            << recordValue(std::make_shared<Playlist>(
                   u"p"_s,
                   Playlist::Changes{.name = u"ערב"_s,
                                     .songIds = QStringList{u"s2"_s, u"s1"_s},
                                     .createdAt = QDateTime::fromMSecsSinceEpoch(kCreatedMs, Qt::UTC),
                                     .songTranspositions = QMap<QString, int>{{u"s2"_s, -2}, {u"s1"_s, 5}},
                                     .songNotes = OrderedStringMap{{u"s2"_s, u"קאפו 2"_s}}}))
            << Bytes()
                   .u8(33).u8(7)
                   .u8(0).string(u"p"_s)
                   .u8(1).string(u"ערב"_s)
                   .u8(2).stringList({u"s2"_s, u"s1"_s})
                   .u8(3).dateTime(kCreatedMs, true)
                   .u8(4).stringMap({})
                   .u8(5).u8(11).u32(2).string(u"s1"_s).integer(5).string(u"s2"_s).integer(-2)
                   .u8(6).stringMap({{u"s2"_s, u"קאפו 2"_s}})
                   .bytes();
        // A tag writes three fields. Its colour is written as an ordinary string field.
        QTest::newRow("tag with colour")
            << recordValue(std::make_shared<Tag>(u"t"_s, u"רוק"_s, u"#FF8800"_s))
            << Bytes().u8(34).u8(3).u8(0).string(u"t"_s).u8(1).string(u"רוק"_s).u8(2).string(u"#FF8800"_s).bytes();
        // An empty colour is still written as field 2 with an empty string. This differs from a
        // tag made without a colour, which reads back as std::nullopt in tagWithoutColourField.
        QTest::newRow("tag with empty colour")
            << recordValue(std::make_shared<Tag>(u"t"_s, u"n"_s, u""_s))
            << Bytes().u8(34).u8(3).u8(0).string(u"t"_s).u8(1).string(u"n"_s).u8(2).string(u""_s).bytes();
        // The chord's order is written as an integer. The same field holding a double is refused
        // in unreadableBodies_data.
        QTest::newRow("custom chord")
            << recordValue(std::make_shared<CustomChord>(u"c"_s, u"Am7"_s, 12))
            << Bytes().u8(35).u8(3).u8(0).string(u"c"_s).u8(1).string(u"Am7"_s).u8(2).integer(12).bytes();
        // clang-format on
    }

    void writtenBytes()
    {
        QFETCH(QVariant, record);
        QFETCH(QByteArray, bytes);
        // A fresh codec with no store shows that encoding depends only on the record.
        QCOMPARE(ValueCodec().encode(record).toHex(' '), bytes.toHex(' '));
    }

    // Bodies that cannot make a record: the box does not open, and its file
    // is left as it was.
    void unreadableBodies_data()
    {
        // boxName picks the file to write, value is the body stored under key "k", and error is
        // the exact BoxError message expected.
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("error");

        // Each song row starts from the same five required fields and takes one away or swaps one
        // value, so exactly one thing is wrong per row.
        const auto required = requiredSongFields();
        QTest::newRow("song without artist") << u"songs"_s << songValue(without(required, 2))
                                             << u"Cannot read Song: field 2 is missing."_s;
        QTest::newRow("song without id") << u"songs"_s << songValue(without(required, 0))
                                         << u"Cannot read Song: field 0 is missing."_s;
        QTest::newRow("song without title") << u"songs"_s << songValue(without(required, 1))
                                            << u"Cannot read Song: field 1 is missing."_s;
        QTest::newRow("song without key") << u"songs"_s << songValue(without(required, 5))
                                          << u"Cannot read Song: field 5 is missing."_s;
        QTest::newRow("song without speed") << u"songs"_s << songValue(without(required, 6))
                                            << u"Cannot read Song: field 6 is missing."_s;
        // A null in a required field counts as missing, with the same message as absence. Nulls in
        // optional fields instead take defaults.
        QTest::newRow("null artist") << u"songs"_s << songValue(with(required, 2, Bytes().null()))
                                     << u"Cannot read Song: field 2 is missing."_s;
        // An integer is not widened to a double. The speed must be stored as a double.
        QTest::newRow("speed stored as an integer")
            << u"songs"_s << songValue(with(required, 6, Bytes().integer(3)))
            << u"Cannot read Song: field 6 is not a double."_s;
        QTest::newRow("title a list")
            << u"songs"_s << songValue(with(required, 1, Bytes().stringList({u"x"_s})))
            << u"Cannot read Song: field 1 is not a string."_s;
        // One non-string item makes the whole list unreadable. The list is refused, not filtered.
        QTest::newRow("a number among tags")
            << u"songs"_s
            << songValue(with(required, 3, Bytes().u8(10).u32(2).string(u"t"_s).integer(1)))
            << u"Cannot read Song: field 3 is not a list of strings."_s;
        // A lone string is not taken as a one-item list.
        QTest::newRow("tags a string") << u"songs"_s << songValue(with(required, 3, str(u"t"_s)))
                                       << u"Cannot read Song: field 3 is not a list of strings."_s;
        // A map is refused if any value is not a string, here an integer under the key "רגיל".
        QTest::newRow("a number as a version's text")
            << u"songs"_s
            << songValue(with(required, 4, Bytes().u8(11).u32(1).string(u"רגיל"_s).integer(1)))
            << u"Cannot read Song: field 4 is not a map of strings to strings."_s;
        // A version's text is checked where it lies in the file, not
        // decoded: the same errors, at the same point.
        QTest::newRow("malformed UTF-8 in a version's text")
            << u"songs"_s
            << songValue(with(required, 4,
                              Bytes().u8(11).u32(1).string(u"רגיל"_s).u8(4).u32(2).raw("a\xD7")))
            << u"Invalid UTF-8 in a stored string."_s;
        // The length announced for the version text is 900, but only two bytes follow. The reader
        // fails for lack of bytes before any type check can run.
        QTest::newRow("a version's text cut short")
            << u"songs"_s
            << songValue(with(required, 4,
                              Bytes().u8(11).u32(1).string(u"רגיל"_s).u8(4).u32(900).raw("ab")))
            << u"Not enough bytes available."_s;
        // with() appends, so field 4, whose value is an integer, lies before field 9, whose text
        // is invalid UTF-8. The expected error is the UTF-8 one, so the strings of every field are
        // checked before the type of field 4 is judged.
        QTest::newRow("bad UTF-8 in a later field before a wrong version type")
            << u"songs"_s
            << songValue(with(with(required, 4, Bytes().u8(11).u32(1).string(u"a"_s).integer(1)), 9,
                              Bytes().u8(11).u32(1).string(u"a"_s).u8(4).u32(1).raw("\xFF")))
            << u"Invalid UTF-8 in a stored string."_s;
        // Version keys get the shorter "not a map" message, unlike the message for versions.
        QTest::newRow("version keys a list")
            << u"songs"_s << songValue(with(required, 9, Bytes().stringList({})))
            << u"Cannot read Song: field 9 is not a map."_s;
        // A bare integer is not read as a date, even one that looks like a millisecond count.
        QTest::newRow("creation date a number")
            << u"songs"_s << songValue(with(required, 7, Bytes().integer(1700000000000)))
            << u"Cannot read Song: field 7 is not a date-time."_s;
        // The body holds five fields, and byte 1, the count, is raised to 6. The reader looks for
        // a sixth field past the end and runs out of bytes.
        QTest::newRow("fewer fields than announced") << u"songs"_s << [&required] {
            QByteArray value = songValue(required); // five fields
            value[1] = 6;
            return value;
        }() << u"Not enough bytes available."_s;

        // clang-format off
        QTest::newRow("playlist without name")
            << u"playlists"_s << Bytes().u8(33).u8(1).u8(0).string(u"p"_s).bytes()
            << u"Cannot read Playlist: field 1 is missing."_s;
        // Fields 3 onward are absent and allowed to be. Only field 2's type is wrong: a map where
        // a list is required.
        QTest::newRow("playlist songs a map")
            << u"playlists"_s
            << Bytes().u8(33).u8(3).u8(0).string(u"p"_s).u8(1).string(u"n"_s).u8(2).stringMap({}).bytes()
            << u"Cannot read Playlist: field 2 is not a list of strings."_s;
        // Set keys whose values are strings are refused with the stricter message naming integers.
        QTest::newRow("playlist set keys as texts")
            << u"playlists"_s
            << Bytes().u8(33).u8(3).u8(0).string(u"p"_s).u8(1).string(u"n"_s).u8(5).stringMap({{u"s"_s, u"2"_s}}).bytes()
            << u"Cannot read Playlist: field 5 is not a map of strings to integers."_s;
        // Notes must be a map; an empty list is not accepted in its place.
        QTest::newRow("playlist notes a list")
            << u"playlists"_s
            << Bytes().u8(33).u8(3).u8(0).string(u"p"_s).u8(1).string(u"n"_s).u8(6).stringList({}).bytes()
            << u"Cannot read Playlist: field 6 is not a map."_s;
        // The colour is optional but, when present, must be a string; an integer is refused.
        QTest::newRow("tag colour a number")
            << u"tags"_s
            << Bytes().u8(34).u8(3).u8(0).string(u"t"_s).u8(1).string(u"n"_s).u8(2).integer(5).bytes()
            << u"Cannot read Tag: field 2 is not a string."_s;
        // A double 1.0 is not narrowed to an integer, even though its value is whole.
        QTest::newRow("custom chord order a double")
            << u"custom_chords"_s
            << Bytes().u8(35).u8(3).u8(0).string(u"c"_s).u8(1).string(u"G"_s).u8(2).dbl(1.0).bytes()
            << u"Cannot read CustomChord: field 2 is not an integer."_s;
        // The order field is required; a chord with only fields 0 and 1 is refused.
        QTest::newRow("custom chord without order")
            << u"custom_chords"_s << Bytes().u8(35).u8(2).u8(0).string(u"c"_s).u8(1).string(u"G"_s).bytes()
            << u"Cannot read CustomChord: field 2 is missing."_s;
        // clang-format on
    }

    void unreadableBodies()
    {
        QFETCH(QString, boxName);
        QFETCH(QByteArray, value);
        QFETCH(QString, error);
        RecordStoreFixture f;
        // The bytes of one stored entry under key "k". They are kept so the file can be compared
        // after the failed open.
        const QByteArray file = frame(u"k"_s, value);
        f.write(boxName + u".hive"_s, file);
        try {
            // Opening without a type name reads the existing file. The bad body must make it throw
            // BoxError; returning normally fails the test.
            f.store->openBox(boxName);
            QFAIL("opened");
        } catch (const BoxError &e) {
            QCOMPARE(e.message(), error);
        }
        // A failed open leaves no box open and leaves the file byte for byte as written: it is
        // neither truncated nor rewritten.
        QVERIFY(!f.store->isBoxOpen(boxName));
        QCOMPARE(f.read(boxName + u".hive"_s), file);
    }

    void songWithOnlyTheRequiredFields()
    {
        RecordStoreFixture f;
        f.write(u"songs.hive"_s, frame(u"s1"_s, songValue(requiredSongFields())));
        // before and after bracket the open and the read. Missing dates default to a time taken
        // while reading, so both must fall inside this window.
        const Timestamp before = Timestamp::now();
        auto song = std::dynamic_pointer_cast<const Song>(
            f.store->openBox(u"songs"_s)->get(u"s1"_s)->value<BoxRecordPtr>());
        const Timestamp after = Timestamp::now();
        QVERIFY(song);
        QCOMPARE(song->id, u"s1"_s);
        QCOMPARE(song->artist, u"artist"_s);
        QVERIFY(song->tags.isEmpty());
        // A missing versions field reads as one entry "רגיל" with empty text, not as an empty map.
        QCOMPARE(song->versions, (OrderedStringMap{{u"רגיל"_s, u""_s}}));
        QVERIFY(song->versionKeys.isEmpty());
        QCOMPARE(song->scrollSpeed, 2.0);
        for (const Timestamp &t : {song->createdAt, song->updatedAt}) {
            QVERIFY(t.microsecondsSinceEpoch() >= before.microsecondsSinceEpoch());
            QVERIFY(t.microsecondsSinceEpoch() <= after.microsecondsSinceEpoch());
        }
    }

    // Optional fields that are null take their defaults; fields in any
    // order are accepted; field numbers a song does not have are skipped.
    // A song as the program writes it is read by a shorter way than a song
    // in any other shape (an older file's, a hand-made one's); both ways
    // must give the same song, with texts kept in the file's image or not.
    void writtenShapeReadsAsTheSameFieldsInAnyOrder_data()
    {
        // The value is passed to writtenShapeSong to choose the song.
        QTest::addColumn<int>("which");
        QTest::newRow("sample") << 0;
        QTest::newRow("empty fields") << 1;
        QTest::newRow("many versions, marks and far dates") << 2;
    }

    void writtenShapeReadsAsTheSameFieldsInAnyOrder()
    {
        QFETCH(int, which);
        const ValueCodec codec;
        const Song song = writtenShapeSong(which);
        const QByteArray written = codec.encode(recordValue(std::make_shared<Song>(song)));
        // The encoder's output equals the fields built one by one in ascending order. This proves
        // the written shape is fields 0 through 9, each present, in that order.
        QCOMPARE(written, songFieldsInOrder(codec, song, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

        // direct reads the written shape. reordered has the same fields in descending order, which
        // forces the reader off the short path, so the two must agree.
        const auto direct = codec.decodeRecord<Song>(written);
        const auto reordered = codec.decodeRecord<Song>(
            songFieldsInOrder(codec, song, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
        QVERIFY(direct && reordered);
        QCOMPARE(jsonOf(*direct), jsonOf(*reordered));
        // The timestamps are compared on their own as well as through the JSON, together with
        // their validity, which matters for the far-off dates of case 2.
        QVERIFY(direct->createdAt == reordered->createdAt);
        QVERIFY(direct->updatedAt == reordered->updatedAt);
        QCOMPARE(direct->createdAt.isValid(), reordered->createdAt.isValid());

        RecordStoreFixture f;
        // The same written bytes are read through a box file, the path a real store takes.
        f.write(u"songs.hive"_s, frame(u"k"_s, written));
        const auto stored = std::dynamic_pointer_cast<const Song>(
            f.store->openBox(u"songs"_s)->get(u"k"_s)->value<BoxRecordPtr>());
        QVERIFY(stored);
        // A song read from a box keeps its version texts in the file's image exactly when it has
        // versions. Case 1 has none, so it has no stored values. Either way its JSON must match
        // the reordered read.
        QCOMPARE(stored->versions.hasStoredValues(), !song.versions.isEmpty());
        QCOMPARE(jsonOf(*stored), jsonOf(*reordered));
    }

    // Cut anywhere, the written shape is refused as the long way refuses
    // it, with the same message.
    void writtenShapeCutShortIsRefused()
    {
        const ValueCodec codec;
        const QByteArray written =
            codec.encode(recordValue(std::make_shared<Song>(writtenShapeSong(2))));
        // Every prefix from 1 byte up to one byte short is tried; a cut of 0 is not.
        for (qsizetype cut = 1; cut < written.size(); ++cut) {
            try {
                codec.decode(written.left(cut));
                QFAIL(qPrintable(u"a song cut at byte %1 was read"_s.arg(cut)));
            } catch (const BoxError &e) {
                // Running out of bytes before the fields end.
                QCOMPARE(e.message(), u"Not enough bytes available."_s);
            }
        }
    }

    void songFieldsInAnyOrderWithUnknownOnes()
    {
        RecordStoreFixture f;
        QList<QPair<int, QByteArray>> fields = requiredSongFields();
        // Nulls in the optional fields 3, 4 and 9 take defaults. Fields 10, 42 and 255 are unknown
        // and hold a string, a map and a list, so skipping them must work for any value type.
        fields.append({3, Bytes().null()});
        fields.append({4, Bytes().null()});
        fields.append({9, Bytes().null()});
        fields.append({10, str(u"later version"_s)});
        fields.append({42, Bytes().stringMap({{u"a"_s, u"b"_s}})});
        fields.append({255, Bytes().u8(10).u32(1).integer(7)});
        // Reversing puts the unknown fields first and the required ones last, testing order and
        // skipping at once.
        std::reverse(fields.begin(), fields.end());
        f.write(u"songs.hive"_s, frame(u"s1"_s, songValue(fields)));
        auto song = std::dynamic_pointer_cast<const Song>(
            f.store->openBox(u"songs"_s)->get(u"s1"_s)->value<BoxRecordPtr>());
        QVERIFY(song);
        QCOMPARE(song->title, u"title"_s);
        QVERIFY(song->tags.isEmpty());
        // Null versions read like absent ones: the single default entry "רגיל".
        QCOMPARE(song->versions.keys(), QStringList{u"רגיל"_s});
        QVERIFY(song->versionKeys.isEmpty());
    }

    void playlistSongsAsAListOfAnyValues()
    {
        // Field 2 is built byte by byte as a list of two strings rather than with stringList, and
        // there is no createdAt field.
        RecordStoreFixture f;
        // clang-format off
        f.write(u"playlists.hive"_s,
                frame(u"p"_s, Bytes()
                                  .u8(33).u8(3)
                                  .u8(0).string(u"p"_s)
                                  .u8(1).string(u"n"_s)
                                  .u8(2).u8(10).u32(2).string(u"s2"_s).string(u"s1"_s)
                                  .bytes()));
        // clang-format on
        auto playlist = std::dynamic_pointer_cast<const Playlist>(
            f.store->openBox(u"playlists"_s)->get(u"p"_s)->value<BoxRecordPtr>());
        QVERIFY(playlist);
        QCOMPARE(playlist->songIds, (QStringList{u"s2"_s, u"s1"_s}));
        QVERIFY(playlist->songVersions.isEmpty());
        // A missing creation date reads as local time.
        QCOMPARE(playlist->createdAt.timeSpec(), Qt::LocalTime);
    }

    // A playlist as a writer before set keys and notes stored it (five
    // fields) reads as it did, with neither; set keys beyond an octave are
    // held to it and a 0 is no entry; a field a later writer may add is
    // skipped.
    void playlistsOfOtherWriters()
    {
        // Two frames in one file. "old" has exactly fields 0 to 4. "new" has fields 0, 1, 5, 9 and
        // 6: field 9 is unknown to playlists and holds a double.
        RecordStoreFixture f;
        // clang-format off
        f.write(u"playlists.hive"_s,
                frame(u"old"_s, Bytes()
                                    .u8(33).u8(5)
                                    .u8(0).string(u"old"_s)
                                    .u8(1).string(u"ערב"_s)
                                    .u8(2).stringList({u"s2"_s, u"s1"_s})
                                    .u8(3).dateTime(kCreatedMs, true)
                                    .u8(4).stringMap({{u"s2"_s, u"קל"_s}})
                                    .bytes())
                + frame(u"new"_s, Bytes()
                                      .u8(33).u8(5)
                                      .u8(0).string(u"new"_s)
                                      .u8(1).string(u"n"_s)
                                      .u8(5).u8(11).u32(3).string(u"a"_s).integer(40).string(u"b"_s).integer(0).string(u"c"_s).integer(-3)
                                      .u8(9).u8(11).u32(1).string(u"x"_s).dbl(1.5)
                                      .u8(6).stringMap({{u"a"_s, u"פזמון"_s}})
                                      .bytes()));
        // clang-format on
        const auto box = f.store->openBox(u"playlists"_s);
        const auto old =
            std::dynamic_pointer_cast<const Playlist>(box->get(u"old"_s)->value<BoxRecordPtr>());
        QVERIFY(old);
        QCOMPARE(old->songIds, (QStringList{u"s2"_s, u"s1"_s}));
        QCOMPARE(old->songVersions, (OrderedStringMap{{u"s2"_s, u"קל"_s}}));
        // A five-field playlist reads with empty set keys and notes rather than failing.
        QVERIFY(old->songTranspositions.isEmpty());
        QVERIFY(old->songNotes.isEmpty());

        const auto newer =
            std::dynamic_pointer_cast<const Playlist>(box->get(u"new"_s)->value<BoxRecordPtr>());
        QVERIFY(newer);
        // The set key 40 is held to kMaxTransposition. The entry for "b" with 0 is dropped, and -3
        // for "c" is kept as stored.
        QCOMPARE(newer->songTranspositions,
                 (QMap<QString, int>{{u"a"_s, Playlist::kMaxTransposition}, {u"c"_s, -3}}));
        QCOMPARE(newer->songNotes, (OrderedStringMap{{u"a"_s, u"פזמון"_s}}));
    }

    void tagWithoutColourField()
    {
        RecordStoreFixture f;
        // The fields are in the order 1 then 0, and there is no field 2.
        f.write(
            u"tags.hive"_s,
            frame(u"t"_s, Bytes().u8(34).u8(2).u8(1).string(u"n"_s).u8(0).string(u"t"_s).bytes()));
        auto tag = std::dynamic_pointer_cast<const Tag>(
            f.store->openBox(u"tags"_s)->get(u"t"_s)->value<BoxRecordPtr>());
        QVERIFY(tag);
        QCOMPARE(tag->name, u"n"_s);
        // An absent colour is std::nullopt, not an empty string.
        QCOMPARE(tag->color, std::nullopt);
    }

    // Put, start the store again, read back: everything survives except the
    // microseconds of the dates; the UTC flag does.
    void roundTripThroughBoxes()
    {
        RecordStoreFixture f;
        const auto song = sampleSong();
        // The song ids repeat "s1", and songVersions has an entry for "a", which is not in the
        // list. Both must come back unchanged.
        const auto playlist = std::make_shared<Playlist>(
            u"p"_s, Playlist::Changes{
                        .name = u"ערב"_s,
                        .songIds = QStringList{u"s1"_s, u"s1"_s},
                        .createdAt = QDateTime::fromMSecsSinceEpoch(kCreatedMs, Qt::UTC),
                        .songVersions = OrderedStringMap{{u"s1"_s, u"קל"_s}, {u"a"_s, u"b"_s}}});
        // The first three boxes are opened with a type name, while custom_chords is opened without
        // one. Writing must work both ways.
        f.store->openBox(u"songs"_s, u"Song"_s)->put(song->id, recordValue(song));
        f.store->openBox(u"playlists"_s, u"Playlist"_s)->put(u"p"_s, recordValue(playlist));
        auto tags = f.store->openBox(u"tags"_s, u"Tag"_s);
        tags->put(u"t1"_s, recordValue(std::make_shared<Tag>(u"t1"_s, u"רוק"_s, u"#123456"_s)));
        tags->put(u"t2"_s, recordValue(std::make_shared<Tag>(u"t2"_s, u"פופ"_s)));
        f.store->openBox(u"custom_chords"_s)
            ->put(u"c"_s, recordValue(std::make_shared<CustomChord>(u"c"_s, u"Dm"_s, 4)));
        // Reopening makes every read below come from the files, not from records held in memory.
        f.reopenStore();

        auto readSong = std::dynamic_pointer_cast<const Song>(
            f.store->openBox(u"songs"_s, u"Song"_s)->get(u"s1"_s)->value<BoxRecordPtr>());
        QVERIFY(readSong);
        QCOMPARE(readSong->title, song->title);
        QCOMPARE(readSong->artist, song->artist);
        QCOMPARE(readSong->tags, song->tags);
        QCOMPARE(readSong->versions, song->versions);
        QCOMPARE(readSong->originalKey, song->originalKey);
        // The double 4.5 is compared exactly, since it is stored as a double.
        QCOMPARE(readSong->scrollSpeed, 4.5);
        QCOMPARE(readSong->versionKeys, song->versionKeys);
        // The stored date equals one rebuilt from its QDateTime alone: the 456 is dropped, and the
        // local flag is kept.
        QVERIFY(readSong->createdAt == Timestamp(song->createdAt.dateTime()));
        QCOMPARE(readSong->createdAt.microsecond(), 0);
        QVERIFY(!readSong->createdAt.isUtc());
        // The UTC flag of updatedAt survives, so its ISO form ends in Z.
        QCOMPARE(readSong->updatedAt.toIsoString(), u"2024-03-06T08:00:00.000Z"_s);

        auto readPlaylist = std::dynamic_pointer_cast<const Playlist>(
            f.store->openBox(u"playlists"_s)->get(u"p"_s)->value<BoxRecordPtr>());
        QVERIFY(readPlaylist);
        QCOMPARE(readPlaylist->name, u"ערב"_s);
        QCOMPARE(readPlaylist->songIds, (QStringList{u"s1"_s, u"s1"_s}));
        QCOMPARE(readPlaylist->songVersions, playlist->songVersions);
        QCOMPARE(readPlaylist->createdAt, playlist->createdAt);
        // The playlist's UTC spec is kept along with its instant.
        QCOMPARE(readPlaylist->createdAt.timeSpec(), Qt::UTC);

        auto box = f.store->openBox(u"tags"_s);
        auto t1 = std::dynamic_pointer_cast<const Tag>(box->get(u"t1"_s)->value<BoxRecordPtr>());
        auto t2 = std::dynamic_pointer_cast<const Tag>(box->get(u"t2"_s)->value<BoxRecordPtr>());
        QVERIFY(t1 && t2);
        QCOMPARE(t1->color, u"#123456"_s);
        QCOMPARE(t2->name, u"פופ"_s);
        // A tag made with two arguments has no colour, and it reads back as std::nullopt.
        QCOMPARE(t2->color, std::nullopt);

        auto chord = std::dynamic_pointer_cast<const CustomChord>(
            f.store->openBox(u"custom_chords"_s)->get(u"c"_s)->value<BoxRecordPtr>());
        QVERIFY(chord);
        QCOMPARE(chord->name, u"Dm"_s);
        QCOMPARE(chord->order, 4);
    }

    // A change is a new record: putting it replaces the stored one for later
    // reads, and the song read before stays as it was.
    void copyOfAStoredSongIsANewRecord()
    {
        RecordStoreFixture f;
        auto box = f.store->openBox(u"songs"_s);
        auto song = sampleSong();
        box->put(song->id, recordValue(song));
        // copyWith returns a new Song with the same id. The second put replaces the stored entry
        // under "s1".
        auto edited = std::make_shared<Song>(song->copyWith({.title = u"חדש"_s}));
        box->put(edited->id, recordValue(edited));
        // The song read or put earlier is not changed by the edit.
        QCOMPARE(song->title, sampleSong()->title);
        f.reopenStore();
        auto read = std::dynamic_pointer_cast<const Song>(
            f.store->openBox(u"songs"_s)->get(u"s1"_s)->value<BoxRecordPtr>());
        // After a reopen the file holds the edited title, so the replacing put was persisted.
        QCOMPARE(read->title, u"חדש"_s);
    }

    void registerAllSkipsTakenIds()
    {
        // A TagEncoding is registered first, so its type id is already taken when registerAll
        // runs.
        BoxStore store;
        auto foreignTag = std::make_shared<TagEncoding>();
        store.registerEncoding(foreignTag);
        RecordEncodings::registerAll(store);
        // A second registerAll must not throw on ids that are all taken.
        RecordEncodings::registerAll(store); // again: nothing left to add
        // Ids 0 to 8 end up registered and 9 does not, so nine encodings exist, the taken one
        // included.
        for (int id = 0; id <= 8; ++id)
            QVERIFY(store.isEncodingRegistered(id));
        QVERIFY(!store.isEncodingRegistered(9));

        // In a registry the encoding added first keeps its id: id 2 still maps to foreignTag,
        // while id 0 is filled with Song.
        RecordRegistry registry;
        registry.add(foreignTag);
        RecordEncodings::registerAll(registry);
        QCOMPARE(registry.byTypeId(2), foreignTag.get());
        QCOMPARE(registry.byTypeId(0)->typeName(), u"Song"_s);
    }

    void encodingsAreEqualByKind()
    {
        const QList<std::shared_ptr<RecordEncoding>> all = RecordEncodings::all();
        // all() returns nine encodings, each at the index equal to its type id.
        QCOMPARE(all.size(), 9);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all[i]->typeId(), i);
        // Encodings compare by kind: two separate SongEncoding objects are equal, and a song
        // encoding never equals a tag encoding.
        QVERIFY(SongEncoding() == SongEncoding());
        QVERIFY(!(SongEncoding() == TagEncoding()));
        // An encoding hashes like its type id: PlaylistEncoding like 1, and CustomChordEncoding
        // like 3 with seed 7, even through a base-class reference.
        QCOMPARE(qHash(PlaylistEncoding()), qHash(1));
        const CustomChordEncoding chords;
        const RecordEncoding &encoding = chords;
        QCOMPARE(qHash(encoding, 7), qHash(3, 7));
    }
};

// The tests need no GUI, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestRecordEncodings)
#include "tst_record_encodings.moc"
