#include "data/records/Song.h"
#include "editor/VersionTransposition.h"

#include <QTest>

using namespace Qt::StringLiterals;

char *toString(const OrderedStringMap &map)
{
    QStringList entries;
    for (const OrderedStringMap::Entry &entry : map)
        entries.append(u"%1: \"%2\""_s.arg(entry.first, entry.second));
    return QTest::toString(u'{' + entries.join(u", "_s) + u'}');
}

namespace {

Song song(const QString &originalKey, const OrderedStringMap &versions,
          const OrderedStringMap &versionKeys)
{
    return Song(u"id-1"_s, {.title = u"שיר"_s,
                            .versions = versions,
                            .originalKey = originalKey,
                            .versionKeys = versionKeys});
}

} // namespace

class TestVersionTransposition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void of_data()
    {
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<OrderedStringMap>("versions");
        QTest::addColumn<OrderedStringMap>("versionKeys");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expectedKey");
        QTest::addColumn<OrderedStringMap>("expectedVersions");
        QTest::addColumn<OrderedStringMap>("expectedVersionKeys");

        const QString plain = u"רגיל"_s;

        // The original key gives the version a key entry of its own.
        QTest::newRow("key/from the original key up")
            << u"Am"_s << OrderedStringMap{{plain, u"[Am]שלום [G]עולם"_s}} << OrderedStringMap{}
            << plain << 1 << u"A#m"_s << OrderedStringMap{{plain, u"[A#m]שלום [G#]עולם"_s}}
            << OrderedStringMap{{plain, u"A#m"_s}};
        QTest::newRow("key/from the original key down")
            << u"Am"_s << OrderedStringMap{{plain, u"[Am]"_s}} << OrderedStringMap{} << plain << -1
            << u"G#m"_s << OrderedStringMap{{plain, u"[G#m]"_s}}
            << OrderedStringMap{{plain, u"G#m"_s}};
        QTest::newRow("key/an empty own entry falls back to the original key")
            << u"G"_s << OrderedStringMap{{plain, u"[G]"_s}} << OrderedStringMap{{plain, QString()}}
            << plain << -1 << u"F#"_s << OrderedStringMap{{plain, u"[F#]"_s}}
            << OrderedStringMap{{plain, u"F#"_s}};
        QTest::newRow("key/the version's own key wins")
            << u"Am"_s << OrderedStringMap{{plain, u"[C]"_s}} << OrderedStringMap{{plain, u"C"_s}}
            << plain << 1 << u"C#"_s << OrderedStringMap{{plain, u"[C#]"_s}}
            << OrderedStringMap{{plain, u"C#"_s}};
        QTest::newRow("key/a flat key comes back sharp")
            << u"Bb"_s << OrderedStringMap{{plain, u"[Bb]"_s}} << OrderedStringMap{} << plain << 1
            << u"B"_s << OrderedStringMap{{plain, u"[B]"_s}} << OrderedStringMap{{plain, u"B"_s}};
        QTest::newRow("key/not a chord stays")
            << u"H"_s << OrderedStringMap{{plain, u"[C]"_s}} << OrderedStringMap{} << plain << 1
            << u"H"_s << OrderedStringMap{{plain, u"[C#]"_s}} << OrderedStringMap{{plain, u"H"_s}};

        // No key at all: the chords still move, and the version gets "".
        QTest::newRow("no key/chords move, key entry empty")
            << QString() << OrderedStringMap{{plain, u"[C]לה [G]לה"_s}} << OrderedStringMap{}
            << plain << 1 << QString() << OrderedStringMap{{plain, u"[C#]לה [G#]לה"_s}}
            << OrderedStringMap{{plain, QString()}};

        // Only the one version changes; order and stale key entries stay.
        QTest::newRow("others/untouched, in order")
            << u"C"_s << OrderedStringMap{{u"a"_s, u"[C]"_s}, {u"b"_s, u"[D]"_s}}
            << OrderedStringMap{{u"b"_s, u"D"_s}, {u"deleted"_s, u"E"_s}} << u"a"_s << 1 << u"C#"_s
            << OrderedStringMap{{u"a"_s, u"[C#]"_s}, {u"b"_s, u"[D]"_s}}
            << OrderedStringMap{{u"b"_s, u"D"_s}, {u"deleted"_s, u"E"_s}, {u"a"_s, u"C#"_s}};
        QTest::newRow("others/second version, own entry replaced in place")
            << u"C"_s << OrderedStringMap{{u"a"_s, u"[C]"_s}, {u"b"_s, u"[D]"_s}}
            << OrderedStringMap{{u"b"_s, u"D"_s}, {u"a"_s, u"C"_s}} << u"b"_s << -1 << u"C#"_s
            << OrderedStringMap{{u"a"_s, u"[C]"_s}, {u"b"_s, u"[C#]"_s}}
            << OrderedStringMap{{u"b"_s, u"C#"_s}, {u"a"_s, u"C"_s}};

        // Text outside brackets is never touched; a chord in a header moves, a
        // bracket pair holding a line break is no chord.
        QTest::newRow("text/headers and lines")
            << u"Am"_s << OrderedStringMap{{plain, u"## פזמון [Am]\nבלי אקורדים\n[Am\n]"_s}}
            << OrderedStringMap{} << plain << 2 << u"Bm"_s
            << OrderedStringMap{{plain, u"## פזמון [Bm]\nבלי אקורדים\n[Am\n]"_s}}
            << OrderedStringMap{{plain, u"Bm"_s}};
    }

    void of()
    {
        QFETCH(QString, originalKey);
        QFETCH(OrderedStringMap, versions);
        QFETCH(OrderedStringMap, versionKeys);
        QFETCH(QString, version);
        QFETCH(int, semitones);
        QFETCH(QString, expectedKey);
        QFETCH(OrderedStringMap, expectedVersions);
        QFETCH(OrderedStringMap, expectedVersionKeys);

        const Song before = song(originalKey, versions, versionKeys);
        const VersionTransposition result = VersionTransposition::of(before, version, semitones);

        QCOMPARE(result.key, expectedKey);
        QCOMPARE(result.text, expectedVersions.value(version));
        QCOMPARE(result.versions, expectedVersions);
        QCOMPARE(result.versionKeys, expectedVersionKeys);
        // The song it was read from is not changed.
        QCOMPARE(before.versions, versions);
        QCOMPARE(before.versionKeys, versionKeys);
        QCOMPARE(before.originalKey, originalKey);
    }

    // Stored through copyWith, as the chord bar stores it, the original key
    // stays and the version's key is read back as the new one.
    void storedResultKeepsTheOriginalKey()
    {
        const Song before = song(u"Am"_s, {{u"רגיל"_s, u"[Am]"_s}}, {});
        const VersionTransposition up = VersionTransposition::of(before, u"רגיל"_s, 1);
        const Song after =
            before.copyWith({.versions = up.versions, .versionKeys = up.versionKeys});

        QCOMPARE(after.originalKey, u"Am"_s);
        QCOMPARE(after.keyOfVersion(u"רגיל"_s), u"A#m"_s);

        // Down again gives back the text; the key entry stays the version's own.
        const VersionTransposition down = VersionTransposition::of(after, u"רגיל"_s, -1);
        QCOMPARE(down.text, u"[Am]"_s);
        QCOMPARE(down.versionKeys, (OrderedStringMap{{u"רגיל"_s, u"Am"_s}}));
    }

    // Spelled by the key it lands in, the text reads Eb, Ab, Bb7; the key
    // keeps the key list's name, which the drop-down and chord bar know.
    void spelledByTheKeyItLandsIn()
    {
        const Song before = song(u"C"_s, {{u"רגיל"_s, u"[C]א [F]ב [G7]ג [Am]ד"_s}}, {});
        const VersionTransposition up =
            VersionTransposition::of(before, u"רגיל"_s, 3, ChordSpelling::Choice::ByKey);
        QCOMPARE(up.text, u"[Eb]א [Ab]ב [Bb7]ג [Cm]ד"_s);
        QCOMPARE(up.key, u"D#"_s);
    }
};

QTEST_APPLESS_MAIN(TestVersionTransposition)
#include "tst_version_transposition.moc"
