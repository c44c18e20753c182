/*
 * Tests the SongVersions helpers that add, rename and remove named versions in an ordered map of
 * version name to chord text, and the keysAfter* helpers that keep the per-version key entries in
 * step with those changes. Each edit helper returns an optional: no value means the change was
 * refused, and a value holds the whole new map. Each _data slot builds rows whose values are
 * streamed in the same order as its columns. The paired slot fetches them, calls the helper once
 * and compares. Because the maps keep insertion order, the checks compare key lists or whole maps,
 * so position counts as well as content.
 */
#include "editor/SongVersions.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Three distinct version names, used as map keys across the tests; only their distinctness
// matters.
const QString kPlain = u"רגיל"_s;
const QString kEasy = u"קל"_s;
const QString kFull = u"מלא"_s;

// Three versions with different texts, so a copy or a move shows which text
// went where.
OrderedStringMap three()
{
    // Each version has a different text, so a test can tell which text ended up under which name
    // after an edit.
    return {{kPlain, u"[Am]שלום"_s}, {kEasy, u"[C]קל"_s}, {kFull, u"[G]מלא"_s}};
}

} // namespace

class TestSongVersions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void add_data()
    {
        // Every row below must stream its five values in this column order; a missing or extra
        // value fails the row at run time.
        QTest::addColumn<OrderedStringMap>("versions");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("copyFrom"); // "-" = empty
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<OrderedStringMap>("expected");

        // A one-version starting map shared by the add rows; each row gets its own copy through
        // the stream.
        const OrderedStringMap plain{{kPlain, u"[Am]שלום"_s}};
        // The new name is trimmed to kEasy before use, appended after the existing version, and
        // given a null text because there is no source.
        QTest::newRow("trimmed, empty, at the end")
            << plain << u"  קל "_s << u"-"_s << true
            << OrderedStringMap{{kPlain, u"[Am]שלום"_s}, {kEasy, QString()}};
        // With a source, the new version starts with the source's text, here kPlain's "[Am]…",
        // duplicated under kEasy.
        QTest::newRow("copied text")
            << plain << kEasy << kPlain << true
            << OrderedStringMap{{kPlain, u"[Am]שלום"_s}, {kEasy, u"[Am]שלום"_s}};
        // The source went while the dialog was open.
        QTest::newRow("source gone")
            << plain << kEasy << u"אין"_s << true
            << OrderedStringMap{{kPlain, u"[Am]שלום"_s}, {kEasy, QString()}};
        // A refused row's expected map is never read, because add() compares the map only when
        // accepted is true.
        QTest::newRow("existing name") << plain << kPlain << u"-"_s << false << OrderedStringMap{};
        // Trimming, including the tab, happens before the duplicate check, so this collides with
        // kPlain and is refused.
        QTest::newRow("existing after trim")
            << plain << u" רגיל\t"_s << u"-"_s << false << OrderedStringMap{};
        // A name of spaces trims to empty and is refused.
        QTest::newRow("blank") << plain << u"   "_s << u"-"_s << false << OrderedStringMap{};
        // Names compare exactly: another case is another name.
        QTest::newRow("case differs")
            << OrderedStringMap{{u"Easy"_s, u"x"_s}} << u"easy"_s << u"-"_s << true
            << OrderedStringMap{{u"Easy"_s, u"x"_s}, {u"easy"_s, QString()}};
        // An empty map accepts a first version, so add() does not need an existing version to
        // work.
        QTest::newRow("first version of none") << OrderedStringMap{} << kPlain << u"-"_s << true
                                               << OrderedStringMap{{kPlain, QString()}};
    }

    void add()
    {
        QFETCH(OrderedStringMap, versions);
        QFETCH(QString, name);
        QFETCH(QString, copyFrom);
        QFETCH(bool, accepted);
        QFETCH(OrderedStringMap, expected);

        // A QString column cannot hold "no source", so the sentinel "-" is turned into
        // std::nullopt here.
        const auto source = copyFrom == u"-"_s ? std::nullopt : std::optional(copyFrom);
        const auto result = SongVersions::add(versions, name, source);
        // Refusals are checked only through has_value(); dereferencing result is done only on the
        // accepted path.
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, expected);
    }

    void rename_data()
    {
        // Every rename row starts from three(), so the rows carry only the names and the expected
        // order.
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("expectedNames");

        // The new name is trimmed, and the renamed entry keeps the first slot instead of moving to
        // the end.
        QTest::newRow("first keeps its place")
            << kPlain << u" מקורי "_s << true << QStringList{u"מקורי"_s, kEasy, kFull};
        QTest::newRow("middle keeps its place")
            << kEasy << u"פשוט"_s << true << QStringList{kPlain, u"פשוט"_s, kFull};
        // " קל " trims to the old name itself, which counts as no change and is refused.
        QTest::newRow("unchanged") << kEasy << u" קל "_s << false << QStringList{};
        // Renaming onto a name another version already has is refused instead of merging the two.
        QTest::newRow("another version's name") << kEasy << kFull << false << QStringList{};
        QTest::newRow("blank") << kEasy << u"  "_s << false << QStringList{};
        // A missing old name is refused instead of adding a version.
        QTest::newRow("no such version") << u"אין"_s << u"חדש"_s << false << QStringList{};
    }

    void rename()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, accepted);
        QFETCH(QStringList, expectedNames);

        const OrderedStringMap before = three();
        // before stays const and is compared again below, so rename must return a new map rather
        // than edit its input.
        const auto result = SongVersions::rename(before, oldName, newName);
        QCOMPARE(result.has_value(), accepted);
        if (!accepted)
            return;
        // Comparing the key list as a whole checks both the new name and the position of every
        // entry.
        QCOMPARE(result->keys(), expectedNames);
        // Each text stays with its version, renamed or not.
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(result->entries().at(i).second, before.entries().at(i).second);
    }

    void remove_data()
    {
        QTest::addColumn<OrderedStringMap>("versions");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("expectedNames");

        // Removing from the middle or the end keeps the remaining versions in their original
        // order.
        QTest::newRow("middle") << three() << kEasy << true << QStringList{kPlain, kFull};
        QTest::newRow("last") << three() << kFull << true << QStringList{kPlain, kEasy};
        // Removing the last remaining version is refused, so a song is never left with no
        // versions.
        QTest::newRow("only version stays")
            << OrderedStringMap{{kPlain, QString()}} << kPlain << false << QStringList{};
        // An unknown name is refused instead of returning the map unchanged.
        QTest::newRow("no such version") << three() << u"אין"_s << false << QStringList{};
    }

    void remove()
    {
        QFETCH(OrderedStringMap, versions);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QStringList, expectedNames);

        const auto result = SongVersions::remove(versions, name);
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(result->keys(), expectedNames);
    }

    // A key entry belongs to its version: it follows a new name in its
    // place, leaves with a deleted version, and an entry an older program
    // left under a name never reaches a version that takes that name.
    void keyEntriesFollowTheirVersion()
    {
        // "ישן" is a key entry with no matching version in three(), standing for an entry left
        // behind under a name.
        const OrderedStringMap keys{{kPlain, u"Em"_s}, {kEasy, u"C"_s}, {u"ישן"_s, u"D"_s}};
        // The entry follows the trimmed new name and stays in the first slot with its "Em" value.
        QCOMPARE(SongVersions::keysAfterRename(keys, kPlain, u" מקורי "_s),
                 (OrderedStringMap{{u"מקורי"_s, u"Em"_s}, {kEasy, u"C"_s}, {u"ישן"_s, u"D"_s}}));
        // kFull has no entry of its own, yet taking the name "ישן" drops the stale "ישן" entry so
        // the renamed version starts without a key.
        QCOMPARE(SongVersions::keysAfterRename(keys, kFull, u"ישן"_s),
                 (OrderedStringMap{{kPlain, u"Em"_s}, {kEasy, u"C"_s}}));
        // Removing a version drops only its own entry; the stale one is kept.
        QCOMPARE(SongVersions::keysAfterRemove(keys, kEasy),
                 (OrderedStringMap{{kPlain, u"Em"_s}, {u"ישן"_s, u"D"_s}}));
        // Adding " ישן" trims the name and drops the stale entry under it, just as a rename onto
        // it does.
        QCOMPARE(SongVersions::keysAfterAdd(keys, u" ישן"_s, std::nullopt),
                 (OrderedStringMap{{kPlain, u"Em"_s}, {kEasy, u"C"_s}}));
        // With no stale entry under the new name and no source, the key map comes back unchanged.
        QCOMPARE(SongVersions::keysAfterAdd(keys, kFull, std::nullopt), keys);
    }

    // A copied text is in its source's key, so the copy takes the source's
    // entry as it is (an emptied one too); a source without an entry plays
    // in the original key, and so does a copy without one.
    void aCopyTakesItsSourcesKey_data()
    {
        QTest::addColumn<OrderedStringMap>("keys");
        // Unlike add_data, a null QString marks "no source" here, so an empty but non-null name is
        // never the sentinel.
        QTest::addColumn<QString>("copyFrom"); // null: an empty version
        QTest::addColumn<OrderedStringMap>("expected");

        // kEasy holds an emptied entry, which is kept as an empty string rather than removed.
        const OrderedStringMap keys{{kPlain, u"Em"_s}, {kEasy, QString()}};
        // The copy gets the source's "Em" and is appended after the existing entries.
        QTest::newRow("the source's own key")
            << keys << kPlain
            << OrderedStringMap{{kPlain, u"Em"_s}, {kEasy, QString()}, {kFull, u"Em"_s}};
        // An emptied source entry is copied as an empty entry too, not left out.
        QTest::newRow("an emptied entry")
            << keys << kEasy
            << OrderedStringMap{{kPlain, u"Em"_s}, {kEasy, QString()}, {kFull, QString()}};
        // A source with no entry gives the copy no entry, so both play in the original key.
        QTest::newRow("a source in the original key")
            << OrderedStringMap{{kEasy, u"C"_s}} << kPlain << OrderedStringMap{{kEasy, u"C"_s}};
        QTest::newRow("an empty version") << keys << QString() << keys;
        // Even with a source lacking an entry, an old kFull entry is dropped so the copy does not
        // inherit it.
        QTest::newRow("an old entry under the new name goes")
            << OrderedStringMap{{kFull, u"D"_s}} << kPlain << OrderedStringMap{};
    }

    void aCopyTakesItsSourcesKey()
    {
        QFETCH(OrderedStringMap, keys);
        QFETCH(QString, copyFrom);
        QFETCH(OrderedStringMap, expected);
        // Only a null copyFrom means no source; this is why row "an empty version" streams
        // QString().
        const auto source = copyFrom.isNull() ? std::nullopt : std::optional(copyFrom);
        // The leading space checks that keysAfterAdd trims the new name the same way add() does.
        QCOMPARE(SongVersions::keysAfterAdd(keys, u" "_s + kFull, source), expected);
    }
};

// Runs the tests with a core application only; none of these checks needs a GUI.
QTEST_GUILESS_MAIN(TestSongVersions)
#include "tst_song_versions.moc"
