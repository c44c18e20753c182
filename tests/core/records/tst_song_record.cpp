// The song record: its defaults, copyWith, version keys, and its JSON form
// as songs are exported and imported.

#include "data/records/JsonFormatError.h"
#include "data/records/RecordId.h"
#include "data/records/Song.h"

#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// toStdString hands nlohmann UTF-8 text; nlohmann throws on malformed text, and ordered_json keeps
// keys in their file order.
Json parse(const QString &text)
{
    return Json::parse(text.toStdString());
}

// Builds a UTC Timestamp with optional extra microseconds beyond the milliseconds.
Timestamp utc(int y, int mo, int d, int h, int mi, int s, int ms, int us = 0)
{
    return Timestamp(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC), us);
}

// Same as utc(), but in local time.
Timestamp local(int y, int mo, int d, int h, int mi, int s, int ms, int us = 0)
{
    return Timestamp(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime), us);
}

// A song with every field set, maps in an order that is not sorted.
Song fullSong()
{
    // One version has an empty text, versionKeys has an entry for a name that has no version,
    // createdAt is local with 456 µs, and updatedAt is UTC; this covers each case the JSON must
    // keep apart.
    return Song(u"0b6f3c1e-5d2a-4c8e-9f10-2a3b4c5d6e7f"_s,
                {
                    .title = u"שיר \"ישן\""_s,
                    .artist = u"אמן"_s,
                    .tags = QStringList{u"t1"_s, u"t2"_s},
                    .versions = OrderedStringMap{{u"רגיל"_s, u"## פתיחה\n[Am]שלום [C]עולם"_s},
                                                 {u"קל"_s, u""_s},
                                                 {u"A"_s, u"x"_s}},
                    .originalKey = u"Am"_s,
                    .scrollSpeed = 3.0,
                    .versionKeys = OrderedStringMap{{u"קל"_s, u"C"_s}, {u"נמחק"_s, u"D"_s}},
                    .createdAt = local(2024, 3, 5, 14, 7, 9, 123, 456),
                    .updatedAt = utc(2024, 3, 6, 8, 0, 0, 0),
                });
}

// Maps are compared through entries() as well as values, and dates both by their text and with ==,
// which also needs the same UTC flag and microseconds.
void compareSongs(const Song &actual, const Song &expected)
{
    QCOMPARE(actual.id, expected.id);
    QCOMPARE(actual.title, expected.title);
    QCOMPARE(actual.artist, expected.artist);
    QCOMPARE(actual.tags, expected.tags);
    QCOMPARE(actual.versions.entries(), expected.versions.entries());
    QCOMPARE(actual.originalKey, expected.originalKey);
    QCOMPARE(actual.scrollSpeed, expected.scrollSpeed);
    QCOMPARE(actual.versionKeys.entries(), expected.versionKeys.entries());
    QCOMPARE(actual.createdAt.toIsoString(), expected.createdAt.toIsoString());
    QVERIFY(actual.createdAt == expected.createdAt);
    QCOMPARE(actual.updatedAt.toIsoString(), expected.updatedAt.toIsoString());
    QVERIFY(actual.updatedAt == expected.updatedAt);
}

// Everything but the id and title at its default, the dates taken between
// `before` and `after` in local time.
void verifyDefaults(const Song &song, const Timestamp &before, const Timestamp &after)
{
    QCOMPARE(song.artist, QString());
    QVERIFY(song.tags.isEmpty());
    // By default a song has a single version, under the default name, with empty text.
    QCOMPARE(song.versions, (OrderedStringMap{{u"רגיל"_s, u""_s}}));
    QCOMPARE(song.originalKey, QString());
    // The default scroll speed is 3.0.
    QCOMPARE(song.scrollSpeed, 3.0);
    QVERIFY(song.versionKeys.isEmpty());
    for (const Timestamp &t : {song.createdAt, song.updatedAt}) {
        QVERIFY(!t.isUtc());
        // Both bounds are inclusive, since the clock may not advance between the calls.
        QVERIFY(t.microsecondsSinceEpoch() >= before.microsecondsSinceEpoch());
        QVERIFY(t.microsecondsSinceEpoch() <= after.microsecondsSinceEpoch());
    }
}

} // namespace

// Checks the Song record: its defaults, copyWith, per-version keys, and the exact JSON it exports
// and the JSON it accepts or refuses.
class TestSongRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newSongDefaults()
    {
        // The two calls to now() bracket construction, so any "now" taken by the defaults must
        // fall between them.
        const Timestamp before = Timestamp::now();
        const Song song(u"id"_s, {.title = u"title"_s});
        const Timestamp after = Timestamp::now();
        verifyDefaults(song, before, after);
    }

    void newAndPlaceholderSongs()
    {
        // Lower-case UUID version 4: the third group starts with 4, and the fourth starts with 8,
        // 9, a or b.
        const QRegularExpression uuid4(
            u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
        const Song created = Song::createNew();
        QVERIFY2(uuid4.match(created.id).hasMatch(), qPrintable(created.id));
        QCOMPARE(created.title, u"שיר חדש"_s);
        // Two new songs must never share an id.
        QVERIFY(created.id != Song::createNew().id);
        QVERIFY(uuid4.match(RecordId::generate()).hasMatch());

        // A placeholder keeps the id it was asked for, so a reference to a missing song still
        // points at that id.
        const Song missing = Song::placeholderFor(u"gone"_s);
        QCOMPARE(missing.id, u"gone"_s);
        QCOMPARE(missing.title, u"(שיר לא נמצא)"_s);
        QCOMPARE(missing.versions.keys(), QStringList{u"רגיל"_s});
    }

    void copyWithTagsKeepsEverythingElse()
    {
        const Song song = fullSong();
        // Only tags are given, so only tags may change, and the source song must keep its own.
        const Song tagged = song.copyWith({.tags = QStringList{u"t3"_s}});
        QCOMPARE(tagged.tags, QStringList{u"t3"_s});
        QCOMPARE(song.tags, (QStringList{u"t1"_s, u"t2"_s}));
        // The expected song is a fresh fullSong with only the tags replaced, so compareSongs
        // checks every other field is untouched.
        Song expected = fullSong();
        expected.tags = QStringList{u"t3"_s};
        compareSongs(tagged, expected);
    }

    void copyWithChangesOnlyWhatIsGiven()
    {
        const Song song = fullSong();
        // The extra microsecond checks that copyWith carries microseconds and does not keep only
        // milliseconds.
        const Timestamp later = utc(2025, 1, 1, 0, 0, 0, 0, 1);
        const Song edited = song.copyWith({
            .title = u"חדש"_s,
            .versions = OrderedStringMap{{u"רגיל"_s, u"[G]"_s}},
            .scrollSpeed = 7.0,
            .updatedAt = later,
        });
        QCOMPARE(edited.id, song.id);
        QCOMPARE(edited.title, u"חדש"_s);
        QCOMPARE(edited.artist, song.artist);
        QCOMPARE(edited.versions.keys(), QStringList{u"רגיל"_s});
        QCOMPARE(edited.versionKeys, song.versionKeys);
        QCOMPARE(edited.originalKey, song.originalKey);
        QCOMPARE(edited.scrollSpeed, 7.0);
        // createdAt was not given, so it keeps the source's value, flag and microseconds included.
        QVERIFY(edited.createdAt == song.createdAt);
        QVERIFY(edited.updatedAt == later);
        // The source still holds its three versions, so copyWith did not change it.
        QCOMPARE(song.versions.size(), 3);
    }

    void keyOfVersion_data()
    {
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("key");
        // fullSong's version keys: "קל" -> "C", "נמחק" -> "D".
        QTest::newRow("own key") << u"Am"_s << u"קל"_s << u"C"_s;
        // A version with no entry in versionKeys takes the song's own originalKey.
        QTest::newRow("no entry: the song's key") << u"Am"_s << u"רגיל"_s << u"Am"_s;
        // With no originalKey either, the result is empty.
        QTest::newRow("no key at all") << u""_s << u"רגיל"_s << u""_s;
    }

    void keyOfVersion()
    {
        QFETCH(QString, originalKey);
        QFETCH(QString, version);
        QFETCH(QString, key);
        // originalKey is replaced per row, while versionKeys stays as in fullSong.
        Song song = fullSong();
        song.originalKey = originalKey;
        QCOMPARE(song.keyOfVersion(version), key);
    }

    void emptyVersionKeyFallsBackToTheSongsKey()
    {
        Song song = fullSong();
        // Replacing the entry with an empty string must act as if the entry were absent, so the
        // song's key is used.
        song.versionKeys.insert(u"קל"_s, u""_s);
        QCOMPARE(song.keyOfVersion(u"קל"_s), u"Am"_s);
    }

    // The exact exchange form: keys in order, maps in their own order, the
    // speed as a floating-point number, dates with their microseconds, "Z"
    // only on the UTC one.
    void jsonText()
    {
        // The title's quotes are escaped while the Hebrew is written as it is; 3.0 keeps its ".0"
        // so it stays a floating-point number; createdAt has no "Z" and carries all six fraction
        // digits.
        const QStringList lines{
            u"{"_s,
            u"  \"id\": \"0b6f3c1e-5d2a-4c8e-9f10-2a3b4c5d6e7f\","_s,
            u"  \"title\": \"שיר \\\"ישן\\\"\","_s,
            u"  \"artist\": \"אמן\","_s,
            u"  \"tags\": ["_s,
            u"    \"t1\","_s,
            u"    \"t2\""_s,
            u"  ],"_s,
            u"  \"versions\": {"_s,
            u"    \"רגיל\": \"## פתיחה\\n[Am]שלום [C]עולם\","_s,
            u"    \"קל\": \"\","_s,
            u"    \"A\": \"x\""_s,
            u"  },"_s,
            u"  \"originalKey\": \"Am\","_s,
            u"  \"scrollSpeed\": 3.0,"_s,
            u"  \"versionKeys\": {"_s,
            u"    \"קל\": \"C\","_s,
            u"    \"נמחק\": \"D\""_s,
            u"  },"_s,
            u"  \"createdAt\": \"2024-03-05T14:07:09.123456\","_s,
            u"  \"updatedAt\": \"2024-03-06T08:00:00.000Z\""_s,
            u"}"_s,
        };
        const QString expected = lines.join(u'\n');
        // dump(2) indents by two spaces and adds no final newline, which is why the lines are
        // joined with '\n' alone.
        QCOMPARE(QString::fromStdString(fullSong().toJson().dump(2)), expected);
    }

    // The second row empties tags and both maps, swaps which date is UTC, and uses fractions at
    // the ends of their ranges (999 µs and 1 µs).
    void jsonRoundTrip_data()
    {
        QTest::addColumn<bool>("emptyMaps");
        QTest::addColumn<double>("speed");
        QTest::newRow("every field") << false << 3.0;
        // 7.25 is exactly representable as a double, so it must come back equal.
        QTest::newRow("no versions, no tags") << true << 7.25;
    }

    void jsonRoundTrip()
    {
        QFETCH(bool, emptyMaps);
        QFETCH(double, speed);
        Song song = fullSong();
        song.scrollSpeed = speed;
        if (emptyMaps) {
            song.versions = {};
            song.versionKeys = {};
            song.tags = {};
            song.createdAt = utc(1999, 12, 31, 23, 59, 59, 999, 999);
            song.updatedAt = local(2000, 1, 1, 0, 0, 0, 0, 1);
        }
        // The round trip goes through the dumped text, not only the Json value, so the number and
        // date formatting are exercised too.
        const std::string text = song.toJson().dump(2);
        compareSongs(Song::fromJson(Json::parse(text)), song);
    }

    void jsonDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("only id and title") << u"{\"id\":\"a\",\"title\":\"b\"}"_s;
        // A null member is treated just like an absent one.
        QTest::newRow("optional keys null")
            << u"{\"id\":\"a\",\"title\":\"b\",\"artist\":null,\"tags\":null,\"versions\":null,"
               "\"originalKey\":null,\"scrollSpeed\":null,\"versionKeys\":null,"
               "\"createdAt\":null,\"updatedAt\":null}"_s;
        // Members the record does not know are ignored, whatever their type.
        QTest::newRow("unknown keys ignored")
            << u"{\"id\":\"a\",\"title\":\"b\",\"rating\":5,\"notes\":[1,{}]}"_s;
    }

    void jsonDefaults()
    {
        QFETCH(QString, json);
        // The defaults' "now" must fall between these two calls.
        const Timestamp before = Timestamp::now();
        const Song song = Song::fromJson(parse(json));
        const Timestamp after = Timestamp::now();
        QCOMPARE(song.id, u"a"_s);
        QCOMPARE(song.title, u"b"_s);
        verifyDefaults(song, before, after);
    }

    void jsonValues_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QStringList>("versionNames");
        // An integer JSON number is accepted as the speed.
        QTest::newRow("integer speed") << u"\"scrollSpeed\":5"_s << 5.0 << QStringList{u"רגיל"_s};
        // 1e1 is read as 10.
        QTest::newRow("exponent speed")
            << u"\"scrollSpeed\":1e1"_s << 10.0 << QStringList{u"רגיל"_s};
        // An empty versions object gives no versions at all, unlike a missing or null one, which
        // gives the single default version.
        QTest::newRow("empty versions: none") << u"\"versions\":{}"_s << 3.0 << QStringList{};
        // Versions keep the file's order rather than being sorted.
        QTest::newRow("versions keep the file's order")
            << u"\"versions\":{\"ב\":\"\",\"א\":\"\",\"B\":\"\",\"A\":\"\"}"_s << 3.0
            << QStringList{u"ב"_s, u"א"_s, u"B"_s, u"A"_s};
    }

    void jsonValues()
    {
        QFETCH(QString, members);
        QFETCH(double, speed);
        QFETCH(QStringList, versionNames);
        const Song song =
            Song::fromJson(parse(u"{\"id\":\"a\",\"title\":\"b\","_s + members + u'}'));
        QCOMPARE(song.scrollSpeed, speed);
        QCOMPARE(song.versions.keys(), versionNames);
    }

    void jsonRefused_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("error");
        const QString base = u"\"id\":\"a\",\"title\":\"b\""_s;
        // Builds an object with a valid id and title, then the given members, so each row breaks
        // only one field.
        const auto with = [&base](const char *members) -> QString {
            return u'{' + base + u',' + QString::fromUtf8(members) + u'}';
        };
        // Any top-level value other than an object is refused with the same message.
        QTest::newRow("not an object") << u"[1]"_s << u"Song: a JSON object was expected."_s;
        QTest::newRow("a string") << u"\"song\""_s << u"Song: a JSON object was expected."_s;
        QTest::newRow("null") << u"null"_s << u"Song: a JSON object was expected."_s;
        QTest::newRow("no id") << u"{\"title\":\"b\"}"_s << u"Song: \"id\" is missing."_s;
        // A null id is reported as missing, the same as an absent one.
        QTest::newRow("null id") << u"{\"id\":null,\"title\":\"b\"}"_s
                                 << u"Song: \"id\" is missing."_s;
        QTest::newRow("number id")
            << u"{\"id\":1,\"title\":\"b\"}"_s << u"Song: \"id\" must be a string."_s;
        QTest::newRow("no title") << u"{\"id\":\"a\"}"_s << u"Song: \"title\" is missing."_s;
        QTest::newRow("number title")
            << u"{\"id\":\"a\",\"title\":7}"_s << u"Song: \"title\" must be a string."_s;
        QTest::newRow("artist false")
            << with("\"artist\":false") << u"Song: \"artist\" must be a string."_s;
        QTest::newRow("tags a string")
            << with("\"tags\":\"t1\"") << u"Song: \"tags\" must be an array of strings."_s;
        QTest::newRow("a number among tags")
            << with("\"tags\":[\"t1\",2]") << u"Song: \"tags\" must be an array of strings."_s;
        // A null inside tags is refused, although a null tags member as a whole is accepted.
        QTest::newRow("null among tags")
            << with("\"tags\":[null]") << u"Song: \"tags\" must be an array of strings."_s;
        QTest::newRow("versions an array") << with("\"versions\":[\"x\"]")
                                           << u"Song: \"versions\" must be an object of strings."_s;
        QTest::newRow("a number as text") << with("\"versions\":{\"רגיל\":1}")
                                          << u"Song: \"versions\" must be an object of strings."_s;
        // A null version text is refused, unlike a null versions member.
        QTest::newRow("null as text") << with("\"versions\":{\"רגיל\":null}")
                                      << u"Song: \"versions\" must be an object of strings."_s;
        QTest::newRow("originalKey a number")
            << with("\"originalKey\":0") << u"Song: \"originalKey\" must be a string."_s;
        QTest::newRow("speed a string")
            << with("\"scrollSpeed\":\"5\"") << u"Song: \"scrollSpeed\" must be a number."_s;
        QTest::newRow("speed a boolean")
            << with("\"scrollSpeed\":true") << u"Song: \"scrollSpeed\" must be a number."_s;
        QTest::newRow("versionKeys an array")
            << with("\"versionKeys\":[]")
            << u"Song: \"versionKeys\" must be an object of strings."_s;
        QTest::newRow("a number as key")
            << with("\"versionKeys\":{\"קל\":3}")
            << u"Song: \"versionKeys\" must be an object of strings."_s;
        // A date given as a number of milliseconds is refused; only ISO 8601 text is accepted.
        QTest::newRow("createdAt a number")
            << with("\"createdAt\":1700000000000") << u"Song: \"createdAt\" must be a string."_s;
        QTest::newRow("createdAt not a date")
            << with("\"createdAt\":\"yesterday\"")
            << u"Song: \"createdAt\" is not an ISO 8601 date or date-time: \"yesterday\"."_s;
        // February 30 is refused, and the message quotes the text it could not read.
        QTest::newRow("updatedAt an impossible date")
            << with("\"updatedAt\":\"2024-02-30T10:00:00\"")
            << u"Song: \"updatedAt\" is not an ISO 8601 date or date-time: \"2024-02-30T10:00:00\"."_s;
    }

    void jsonRefused()
    {
        QFETCH(QString, json);
        QFETCH(QString, error);
        // Parsing stays outside the try, so only JsonFormatError is caught, and the text itself
        // must be valid JSON.
        const Json parsed = parse(json);
        try {
            Song::fromJson(parsed);
            // Reached only if fromJson returned instead of throwing.
            QFAIL("accepted");
        } catch (const JsonFormatError &e) {
            // The exact message is compared, not only the type of the error.
            QCOMPARE(e.message(), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestSongRecord)
#include "tst_song_record.moc"
