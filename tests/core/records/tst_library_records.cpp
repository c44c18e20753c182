// Playlists, tags, custom chords, the ordered maps they hold, and keyboard
// shortcut definitions with their defaults and JSON text.

#include "data/records/CustomChord.h"
#include "data/records/DefaultShortcuts.h"
#include "data/records/JsonFormatError.h"
#include "data/records/LogicalKey.h"
#include "data/records/OrderedStringMap.h"
#include "data/records/Playlist.h"
#include "data/records/ShortcutDefinition.h"
#include "data/records/Tag.h"

#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

// Registers ShortcutDefinition with Qt's meta-type system so it can be a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(ShortcutDefinition)

class TestLibraryRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Inserting an existing key replaces its value in place, and a new key goes to the end. remove
    // reports whether anything was removed, find gives nullopt for an absent key, and equality
    // compares order as well as content.
    void orderedMapKeepsInsertionOrder()
    {
        OrderedStringMap map{{u"ב"_s, u"1"_s}, {u"א"_s, u"2"_s}, {u"ג"_s, u"3"_s}};
        map.insert(u"א"_s, u"changed"_s); // stays where it was
        map.insert(u"Z"_s, u"4"_s);       // goes to the end
        QCOMPARE(map.keys(), (QStringList{u"ב"_s, u"א"_s, u"ג"_s, u"Z"_s}));
        QCOMPARE(map.value(u"א"_s), u"changed"_s);
        QVERIFY(map.remove(u"ב"_s));
        QVERIFY(!map.remove(u"ב"_s));
        QCOMPARE(map.keys(), (QStringList{u"א"_s, u"ג"_s, u"Z"_s}));
        QCOMPARE(map.find(u"missing"_s), std::nullopt);
        // Order is part of the value.
        QVERIFY(!(OrderedStringMap{{u"a"_s, u""_s}, {u"b"_s, u""_s}}
                  == OrderedStringMap{{u"b"_s, u""_s}, {u"a"_s, u""_s}}));
    }

    void playlistCopyWithKeepsVersionsAndCreation()
    {
        // A fixed local time down to the millisecond, so the copy can be checked for keeping the
        // exact timestamp.
        const QDateTime created(QDate(2023, 1, 2), QTime(3, 4, 5, 6), Qt::LocalTime);
        const Playlist playlist(u"p"_s, {.name = u"ערב"_s,
                                         .songIds = QStringList{u"s1"_s, u"s2"_s},
                                         .createdAt = created,
                                         .songVersions = OrderedStringMap{{u"s2"_s, u"קל"_s}}});
        // Only the song ids are given. The name, creation time and song versions map carry over
        // unchanged, and the original keeps its two ids.
        const Playlist copy = playlist.copyWith({.songIds = QStringList{u"s2"_s}});
        QCOMPARE(copy.id, u"p"_s);
        QCOMPARE(copy.name, u"ערב"_s);
        QCOMPARE(copy.songIds, QStringList{u"s2"_s});
        QCOMPARE(copy.songVersions, (OrderedStringMap{{u"s2"_s, u"קל"_s}}));
        QCOMPARE(copy.createdAt, created);
        QCOMPARE(playlist.songIds.size(), 2);

        const Playlist renamed = playlist.copyWith({.name = u"בוקר"_s});
        QCOMPARE(renamed.name, u"בוקר"_s);
        QCOMPARE(renamed.songIds, playlist.songIds);
    }

    void newPlaylistDefaults()
    {
        // Captured before construction, so a creation time defaulted to the current local time
        // must be at or after it.
        const QDateTime before = QDateTime::currentDateTime();
        // Only the name is given; song ids and versions start empty.
        const Playlist playlist(u"p"_s, {.name = u"n"_s});
        QVERIFY(playlist.songIds.isEmpty());
        QVERIFY(playlist.songVersions.isEmpty());
        QCOMPARE(playlist.createdAt.timeSpec(), Qt::LocalTime);
        QVERIFY(playlist.createdAt >= before);
    }

    void tagCopyWithKeepsAnAbsentColour()
    {
        // The colour is optional. A copy that does not name it keeps the existing colour, and a
        // tag built without a colour still has none after an empty copyWith.
        const Tag tag(u"t"_s, u"רוק"_s, u"#FF0000"_s);
        QCOMPARE(tag.copyWith({.name = u"פופ"_s}).color, u"#FF0000"_s);
        QCOMPARE(tag.copyWith({.name = u"פופ"_s}).name, u"פופ"_s);
        QCOMPARE(tag.copyWith({.color = u"#00FF00"_s}).color, u"#00FF00"_s);
        QCOMPARE(tag.copyWith({.color = u"#00FF00"_s}).name, u"רוק"_s);
        QCOMPARE(Tag(u"t"_s, u"n"_s).copyWith({}).color, std::nullopt);
    }

    void customChordCopyWith()
    {
        const CustomChord chord(u"c"_s, u"Am7"_s, 3);
        // An order of 0 is applied as a value, not treated as absent, and a copy that only renames
        // keeps order 3.
        const CustomChord moved = chord.copyWith({.order = 0});
        QCOMPARE(moved.id, u"c"_s);
        QCOMPARE(moved.name, u"Am7"_s);
        QCOMPARE(moved.order, 0);
        QCOMPARE(chord.copyWith({.name = u"G"_s}).order, 3);
    }

    // The constructor takes id, label and key, then the ctrl, alt and shift flags, which are off
    // when left out. Modifiers appear in the order Ctrl, Alt, Shift. Letters show in upper case, a
    // Hebrew letter as itself, named keys by name, and an unnamed key as its number in hex.
    void displayString_data()
    {
        QTest::addColumn<ShortcutDefinition>("definition");
        QTest::addColumn<QString>("text");
        QTest::newRow("default nudge_right")
            << *DefaultShortcuts::getById(u"nudge_right"_s) << u"Ctrl+Arrow Right"_s;
        QTest::newRow("default nudge_left")
            << *DefaultShortcuts::getById(u"nudge_left"_s) << u"Ctrl+Arrow Left"_s;
        QTest::newRow("default chord_3") << *DefaultShortcuts::getById(u"chord_3"_s) << u"Ctrl+3"_s;
        QTest::newRow("all modifiers, in order")
            << ShortcutDefinition(u"x"_s, u"x"_s, 0x61, true, true, true) << u"Ctrl+Alt+Shift+A"_s;
        QTest::newRow("alt and shift")
            << ShortcutDefinition(u"x"_s, u"x"_s, 0x62, false, true, true) << u"Alt+Shift+B"_s;
        QTest::newRow("no modifiers") << ShortcutDefinition(u"x"_s, u"x"_s, 0x61) << u"A"_s;
        QTest::newRow("Hebrew letter")
            << ShortcutDefinition(u"x"_s, u"x"_s, 0x5D0, true) << u"Ctrl+א"_s;
        QTest::newRow("Backspace")
            << ShortcutDefinition(u"x"_s, u"x"_s, LogicalKey::kBackspace) << u"Backspace"_s;
        QTest::newRow("Escape") << ShortcutDefinition(u"x"_s, u"x"_s, 0x10000001B) << u"Escape"_s;
        QTest::newRow("Arrow Up") << ShortcutDefinition(u"x"_s, u"x"_s, 0x100000304)
                                  << u"Arrow Up"_s;
        QTest::newRow("F12") << ShortcutDefinition(u"x"_s, u"x"_s, 0x10000080C, false, false, true)
                             << u"Shift+F12"_s;
        QTest::newRow("unknown key")
            << ShortcutDefinition(u"x"_s, u"x"_s, 0x100000999, true) << u"Ctrl+0x100000999"_s;
    }

    void displayString()
    {
        QFETCH(ShortcutDefinition, definition);
        QFETCH(QString, text);
        QCOMPARE(definition.displayString(), text);
    }

    // The stored key ids and labels: users' saved shortcuts are compared
    // against these.
    void defaultShortcuts()
    {
        // The expected id, label and key of each default, in the order DefaultShortcuts::all
        // returns them.
        struct Row
        {
            const char16_t *id;
            const char16_t *label;
            qint64 key;
        };
        const Row rows[] = {
            {u"nudge_left", u"הזז אקורד שמאלה", 0x100000302},
            {u"nudge_right", u"הזז אקורד ימינה", 0x100000303},
            {u"chord_1", u"אקורד 1", 0x31},
            {u"chord_2", u"אקורד 2", 0x32},
            {u"chord_3", u"אקורד 3", 0x33},
            {u"chord_4", u"אקורד 4", 0x34},
            {u"chord_5", u"אקורד 5", 0x35},
            {u"chord_6", u"אקורד 6", 0x36},
            {u"chord_7", u"אקורד 7", 0x37},
        };
        // Rows are compared by index, so order is checked as well as content; every default uses
        // Ctrl alone.
        const QList<ShortcutDefinition> all = DefaultShortcuts::all();
        QCOMPARE(all.size(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(all[i].id, QString::fromUtf16(rows[i].id));
            QCOMPARE(all[i].label, QString::fromUtf16(rows[i].label));
            QCOMPARE(all[i].logicalKey, rows[i].key);
            QVERIFY(all[i].ctrl && !all[i].alt && !all[i].shift);
        }
        // The chord subset holds the seven chord entries, from chord_1 to chord_7 in order.
        const QList<ShortcutDefinition> chords = DefaultShortcuts::chordShortcuts();
        QCOMPARE(chords.size(), 7);
        QCOMPARE(chords.first().id, u"chord_1"_s);
        QCOMPARE(chords.last().id, u"chord_7"_s);

        QCOMPARE(DefaultShortcuts::getById(u"chord_5"_s)->logicalKey, 0x35);
        // Ids outside the defaults, including a custom chord id and the empty string, give no
        // result.
        QVERIFY(!DefaultShortcuts::getById(u"custom_chord_0b6f3c1e"_s));
        QVERIFY(!DefaultShortcuts::getById(u""_s));
    }

    void copyWithKeepsTheAction()
    {
        const ShortcutDefinition chord1 = *DefaultShortcuts::getById(u"chord_1"_s);
        // A copy with a new key and new modifiers keeps the id and label, so it still belongs to
        // the same action.
        const ShortcutDefinition moved =
            chord1.copyWith({.logicalKey = 0x61, .ctrl = false, .alt = true});
        QCOMPARE(moved.id, u"chord_1"_s);
        QCOMPARE(moved.label, u"אקורד 1"_s);
        QCOMPARE(moved.displayString(), u"Alt+A"_s);
    }

    void equalityIsTheKeyCombination()
    {
        // The id and label differ, so equality and the hash depend only on the key and the three
        // modifier flags. Changing any one of those four breaks equality.
        const ShortcutDefinition a(u"chord_1"_s, u"אקורד 1"_s, 0x31, true);
        const ShortcutDefinition b(u"custom_chord_x"_s, u"Am"_s, 0x31, true);
        QVERIFY(a == b);
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(!(a == a.copyWith({.shift = true})));
        QVERIFY(!(a == a.copyWith({.alt = true})));
        QVERIFY(!(a == a.copyWith({.ctrl = false})));
        QVERIFY(!(a == a.copyWith({.logicalKey = 0x32})));
        // a and b collapse into one set entry and the shifted copy is distinct, which gives a size
        // of 2.
        const QSet<ShortcutDefinition> inUse{a, b, a.copyWith({.shift = true})};
        QCOMPARE(inUse.size(), 2);
    }

    // The text stored in the box "shortcuts".
    void compactJsonText()
    {
        // dump with no indent gives compact text. Keys come out in the order written because Json
        // is nlohmann's ordered_json, and keyId is a plain integer.
        const ShortcutDefinition chord1 = *DefaultShortcuts::getById(u"chord_1"_s);
        QCOMPARE(
            QString::fromStdString(chord1.toJson().dump()),
            uR"({"id":"chord_1","label":"אקורד 1","keyId":49,"ctrl":true,"alt":false,"shift":false})"_s);
        // A key id larger than 32 bits is written in full, and reading the JSON back gives an
        // equal definition. The id is checked separately because equality ignores it.
        const ShortcutDefinition wide(u"nudge_left"_s, u"x"_s, LogicalKey::kArrowLeft, false, true);
        QCOMPARE(
            QString::fromStdString(wide.toJson().dump()),
            uR"({"id":"nudge_left","label":"x","keyId":4294968066,"ctrl":false,"alt":true,"shift":false})"_s);
        QVERIFY(ShortcutDefinition::fromJson(wide.toJson()) == wide);
        QCOMPARE(ShortcutDefinition::fromJson(wide.toJson()).id, u"nudge_left"_s);
    }

    void fromJsonDefaultsTheModifiers_data()
    {
        QTest::addColumn<QString>("json");
        // Modifiers that are missing and modifiers that are null both read as false.
        QTest::newRow("absent") << uR"({"id":"chord_1","label":"אקורד 1","keyId":49})"_s;
        QTest::newRow("null")
            << uR"({"id":"chord_1","label":"אקורד 1","keyId":49,"ctrl":null,"alt":null,"shift":null})"_s;
    }

    void fromJsonDefaultsTheModifiers()
    {
        QFETCH(QString, json);
        const ShortcutDefinition d = ShortcutDefinition::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(d.id, u"chord_1"_s);
        QCOMPARE(d.label, u"אקורד 1"_s);
        QCOMPARE(d.logicalKey, 49);
        QVERIFY(!d.ctrl && !d.alt && !d.shift);
    }

    // Each row is JSON that fromJson must reject with a JsonFormatError carrying this exact
    // message.
    void fromJsonRefused_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("no keyId") << uR"({"id":"a","label":"b"})"_s
                                  << u"ShortcutDefinition: \"keyId\" is missing."_s;
        QTest::newRow("keyId a string") << uR"({"id":"a","label":"b","keyId":"49"})"_s
                                        << u"ShortcutDefinition: \"keyId\" must be an integer."_s;
        QTest::newRow("keyId with a fraction")
            << uR"({"id":"a","label":"b","keyId":49.5})"_s
            << u"ShortcutDefinition: \"keyId\" must be an integer."_s;
        // keyId must be a JSON integer, so a whole value written with a decimal point is refused
        // like a fraction.
        QTest::newRow("keyId written as a double")
            << uR"({"id":"a","label":"b","keyId":49.0})"_s
            << u"ShortcutDefinition: \"keyId\" must be an integer."_s;
        // This value parses as an unsigned integer but does not fit a signed 64-bit key, so it is
        // reported as out of range rather than as a wrong type.
        QTest::newRow("keyId beyond 64 bits")
            << uR"({"id":"a","label":"b","keyId":18446744073709551615})"_s
            << u"ShortcutDefinition: \"keyId\" is out of range."_s;
        QTest::newRow("no label") << uR"({"id":"a","keyId":49})"_s
                                  << u"ShortcutDefinition: \"label\" is missing."_s;
        QTest::newRow("id a number") << uR"({"id":1,"label":"b","keyId":49})"_s
                                     << u"ShortcutDefinition: \"id\" must be a string."_s;
        QTest::newRow("ctrl a string") << uR"({"id":"a","label":"b","keyId":49,"ctrl":"yes"})"_s
                                       << u"ShortcutDefinition: \"ctrl\" must be true or false."_s;
        QTest::newRow("shift a number")
            << uR"({"id":"a","label":"b","keyId":49,"shift":1})"_s
            << u"ShortcutDefinition: \"shift\" must be true or false."_s;
        // The top-level value must be an object; an array is refused before any field is read.
        QTest::newRow("an array") << u"[]"_s
                                  << u"ShortcutDefinition: a JSON object was expected."_s;
    }

    void fromJsonRefused()
    {
        QFETCH(QString, json);
        QFETCH(QString, error);
        // QFAIL runs only if fromJson returns; exception types other than JsonFormatError are not
        // caught here.
        try {
            ShortcutDefinition::fromJson(Json::parse(json.toStdString()));
            QFAIL("accepted");
        } catch (const JsonFormatError &e) {
            QCOMPARE(e.message(), error);
        }
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLibraryRecords)
#include "tst_library_records.moc"
