/*
 * Tests SongKeys: the 24 keys the key picker offers and, for a song's current version, the
 * picker's value, the key the chord bar plays in and the label shown. A non-empty entry for the
 * current version in versionKeys wins over the original key, and entries for other versions are
 * ignored. A key outside the picker keys still becomes the key but leaves the picker empty, which
 * shows the hint. With no key, or no current version, the key is empty and the label is "?".
 */
#include "data/records/Song.h"
#include "domain/TransposeEngine.h"
#include "editor/SongKeys.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

class TestSongKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Majors then minors, each from C upwards in sharps; every one of them
    // has its chords on the chord bar.
    void pickerKeysAreTheTwentyFourKeysInOrder()
    {
        // The first twelve are the majors in sharps from C.
        const QStringList &keys = SongKeys::pickerKeys();
        QCOMPARE(keys.size(), 24);
        QCOMPARE(keys.mid(0, 12), (QStringList{u"C"_s, u"C#"_s, u"D"_s, u"D#"_s, u"E"_s, u"F"_s,
                                               u"F#"_s, u"G"_s, u"G#"_s, u"A"_s, u"A#"_s, u"B"_s}));
        // Each minor is the major at the same place with "m" added, so the minors run in the same
        // order.
        for (qsizetype i = 0; i < 12; ++i)
            QCOMPARE(keys.at(12 + i), keys.at(i) + u'm');
        // Every picker key must give seven diatonic chords, which the chord bar lists for that
        // key.
        for (const QString &key : keys)
            QVERIFY2(TransposeEngine::getDiatonicChords(key).size() == 7, qPrintable(key));
    }

    void keysOfVersion_data()
    {
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<OrderedStringMap>("versionKeys");
        QTest::addColumn<bool>("hasCurrentVersion");
        QTest::addColumn<QString>("expectedPickerValue"); // "" = the hint shows
        QTest::addColumn<QString>("expectedKey");
        QTest::addColumn<QString>("expectedLabel");

        // The current version's name, matching the version the Song below is built with.
        const QString v = u"רגיל"_s;
        QTest::newRow("original key only")
            << u"Am"_s << OrderedStringMap{} << true << u"Am"_s << u"Am"_s << u"Am"_s;
        QTest::newRow("own key wins")
            << u"Am"_s << OrderedStringMap{{v, u"C"_s}} << true << u"C"_s << u"C"_s << u"C"_s;
        // The drop-down shows the hint; the chord bar still plays in Am.
        QTest::newRow("empty own entry") << u"Am"_s << OrderedStringMap{{v, QString()}} << true
                                         << QString() << u"Am"_s << u"Am"_s;
        // Only the current version's entry counts, so the original key Am applies.
        QTest::newRow("another version's entry") << u"Am"_s << OrderedStringMap{{u"אחר"_s, u"C"_s}}
                                                 << true << u"Am"_s << u"Am"_s << u"Am"_s;
        // Bb is not a picker key: the picker stays empty while the chord bar and label use Bb.
        QTest::newRow("own key not a picker key")
            << u"Am"_s << OrderedStringMap{{v, u"Bb"_s}} << true << QString() << u"Bb"_s << u"Bb"_s;
        // Matching is exact, so "am" is not a picker key, yet it is still kept as the key.
        QTest::newRow("original key not a picker key")
            << u"am"_s << OrderedStringMap{} << true << QString() << u"am"_s << u"am"_s;
        QTest::newRow("no key at all")
            << QString() << OrderedStringMap{} << true << QString() << QString() << u"?"_s;
        // Without a current version even the original key is unused, so everything is empty and
        // the label is "?".
        QTest::newRow("no current version") << u"Am"_s << OrderedStringMap{{v, u"C"_s}} << false
                                            << QString() << QString() << u"?"_s;
    }

    void keysOfVersion()
    {
        QFETCH(QString, originalKey);
        QFETCH(OrderedStringMap, versionKeys);
        QFETCH(bool, hasCurrentVersion);
        QFETCH(QString, expectedPickerValue);
        QFETCH(QString, expectedKey);
        QFETCH(QString, expectedLabel);

        // Both versions have empty values; only the row's originalKey and versionKeys vary.
        const Song song(
            u"id-1"_s, {.title = u"שיר"_s,
                        .versions = OrderedStringMap{{u"רגיל"_s, QString()}, {u"אחר"_s, QString()}},
                        .originalKey = originalKey,
                        .versionKeys = versionKeys});
        // The current version is "רגיל" or none.
        const std::optional<QString> current =
            hasCurrentVersion ? std::optional<QString>(u"רגיל"_s) : std::nullopt;

        QCOMPARE(SongKeys::pickerValue(song, current), expectedPickerValue);
        const QString key = SongKeys::keyOfVersion(song, current);
        QCOMPARE(key, expectedKey);
        // The label comes from the key alone; an empty key shows "?".
        QCOMPARE(SongKeys::label(key), expectedLabel);
    }
};

QTEST_APPLESS_MAIN(TestSongKeys)
#include "tst_song_keys.moc"
