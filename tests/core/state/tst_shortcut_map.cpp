// The shortcut map against a real data folder: the defaults merged with
// what is stored, clashes refused by naming the other action, reset and
// clear, the custom-chord shortcuts following the library, and a store that
// refuses a write leaving the map as it was.

#include "data/box_store/Box.h"
#include "data/box_store/FileLock.h"
#include "data/database/DatabaseManager.h"
#include "data/records/DefaultShortcuts.h"
#include "data/records/LogicalKey.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/RepositoryBoxes.h"
#include "data/repositories/ShortcutRepository.h"
#include "state/library/SongLibrary.h"
#include "state/shortcuts/ShortcutMap.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kX = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
const QString kY = u"bbbbbbbb-0000-4000-8000-000000000002"_s;
const QString kShortcutX = u"custom_chord_"_s + kX;
const QString kShortcutY = u"custom_chord_"_s + kY;

qint64 key(char32_t character)
{
    return LogicalKey::forCharacter(character);
}

QStringList idsOf(const QList<ShortcutDefinition> &shortcuts)
{
    QStringList ids;
    for (const auto &definition : shortcuts)
        ids.append(definition.id);
    return ids;
}

QStringList shownOf(const QList<ShortcutDefinition> &shortcuts)
{
    QStringList shown;
    for (const auto &definition : shortcuts)
        shown.append(definition.label + u" "_s + definition.displayString());
    return shown;
}

// Computed once from DefaultShortcuts::all(); comparing a map's ids with this list checks that the
// defaults come first and keep their own order.
const QStringList kDefaultIds = idsOf(DefaultShortcuts::all());
} // namespace

class TestShortcutMap : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // A fresh library for each test; every ShortcutMap here is built on it by reference, and the
    // maps are locals or short-lived pointers, so they are gone before cleanup resets it.
    std::unique_ptr<SongLibrary> library;

    // Another holder of the box's lock: every operation on the box fails
    // from now on, as when a second Tunevault holds the folder.
    std::unique_ptr<FileLock> holdTheShortcutsBox()
    {
        // The boxes are closed first, so the shortcuts box's next use has to open it again and
        // meets this held lock.
        DatabaseManager::closeAll();
        auto lock =
            std::make_unique<FileLock>(DatabaseManager::getDatabasePath() + u"/shortcuts.lock"_s);
        FileLock::Failure failure{};
        QString error;
        // A lock that cannot be taken ends the run, rather than letting the test pass against a
        // box nobody holds; failure and error are filled in but not read.
        if (!lock->tryLock(&failure, &error))
            qFatal("the lock could not be taken");
        return lock;
    }

    // Each call reads the store again, so a second loadedMap() shows what a next run of the
    // program would see.
    std::unique_ptr<ShortcutMap> loadedMap()
    {
        auto map = std::make_unique<ShortcutMap>(*library);
        map->load();
        return map;
    }

private Q_SLOTS:
    // Every test starts on an empty temporary data folder; closeAll comes before the override so
    // no box of the previous test stays open on the old folder.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        library = std::make_unique<SongLibrary>();
    }

    void cleanup()
    {
        // The library goes first, then the boxes close, so the next init can point the data folder
        // elsewhere.
        library.reset();
        DatabaseManager::closeAll();
    }

    void nothingStoredGivesTheNineDefaults()
    {
        ShortcutMap map(*library);
        // Before load the map holds nothing, not even the defaults, and load announces the filled
        // map with exactly one changed signal.
        QVERIFY(map.shortcuts().isEmpty());
        QSignalSpy changed(&map, &ShortcutMap::changed);
        map.load();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shownOf(map.shortcuts()), (QStringList{
                                               u"הזז אקורד שמאלה Ctrl+Arrow Left"_s,
                                               u"הזז אקורד ימינה Ctrl+Arrow Right"_s,
                                               u"אקורד 1 Ctrl+1"_s,
                                               u"אקורד 2 Ctrl+2"_s,
                                               u"אקורד 3 Ctrl+3"_s,
                                               u"אקורד 4 Ctrl+4"_s,
                                               u"אקורד 5 Ctrl+5"_s,
                                               u"אקורד 6 Ctrl+6"_s,
                                               u"אקורד 7 Ctrl+7"_s,
                                           }));
        // The library has not been read, so there is no custom chord to list.
        QVERIFY(map.customChordShortcuts().isEmpty());
    }

    // Stored entries take their default's place; stored custom-chord
    // shortcuts follow in key order; an unreadable entry leaves the default.
    void storedShortcutsAreMergedOverTheDefaults()
    {
        ShortcutRepository shortcuts;
        // Y is saved before X on purpose: the map must list them by key, not by the order they
        // were written.
        shortcuts.save({kShortcutY, u"אקורד מותאם: Y"_s, key(U'y'), false, true});
        shortcuts.save({u"chord_2"_s, u"אקורד 2"_s, key(U'q'), true, false, true});
        shortcuts.save({kShortcutX, u"אקורד מותאם: X"_s, key(U'x'), false, true});
        // Written straight to the box as JSON with an id and nothing else: an entry the repository
        // cannot read as a shortcut, so chord_5 keeps Ctrl+5.
        RepositoryBoxes::shortcuts()->put(u"chord_5"_s, u"{\"id\":\"chord_5\"}"_s);
        // Not a custom chord's and not a default's: kept in the store, not
        // in the map.
        shortcuts.save({u"transpose_up"_s, u"?"_s, key(U't'), true});

        const auto map = loadedMap();
        // The defaults in their own order with chord_2 holding its stored keys in place, then the
        // custom shortcuts, X's id before Y's.
        const QStringList expected = kDefaultIds + QStringList{kShortcutX, kShortcutY};
        QCOMPARE(idsOf(map->shortcuts()), expected);
        QCOMPARE(map->shortcut(u"chord_2"_s)->displayString(), u"Ctrl+Shift+Q"_s);
        QCOMPARE(map->shortcut(u"chord_5"_s)->displayString(), u"Ctrl+5"_s);
        QCOMPARE(map->shortcut(kShortcutX)->displayString(), u"Alt+X"_s);
    }

    void update_data()
    {
        // Alt is not a column: every wanted combination below has it off. clash is the id update
        // must name, empty when the combination is free.
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("clash");

        QTest::newRow("chord 2 to Ctrl+1 clashes with chord 1")
            << u"chord_2"_s << key(U'1') << true << false << u"chord_1"_s;
        QTest::newRow("nudge to Ctrl+7 clashes with chord 7")
            << u"nudge_left"_s << key(U'7') << true << false << u"chord_7"_s;
        QTest::newRow("chord 2 to Ctrl+Shift+1 is free")
            << u"chord_2"_s << key(U'1') << true << true << QString();
        // A shortcut set to the combination it already has does not clash with itself.
        QTest::newRow("chord 2 to the combination it has")
            << u"chord_2"_s << key(U'2') << true << false << QString();
        QTest::newRow("chord 2 to Ctrl+Arrow Right clashes with nudge right")
            << u"chord_2"_s << LogicalKey::kArrowRight << true << false << u"nudge_right"_s;
        QTest::newRow("a custom chord to Ctrl+3 clashes with chord 3")
            << kShortcutX << key(U'3') << true << false << u"chord_3"_s;
        // Nothing is stored and the library is unread, so kShortcutX is not in the map yet and
        // this update adds it.
        QTest::newRow("a custom chord to Alt+F is free")
            << kShortcutX << key(U'f') << false << false << QString();
    }
    void update()
    {
        QFETCH(QString, id);
        QFETCH(qint64, key);
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(QString, clash);

        const auto map = loadedMap();
        const QList<ShortcutDefinition> before = map->shortcuts();
        QSignalSpy changed(map.get(), &ShortcutMap::changed);
        const ShortcutDefinition wanted(id, u"label"_s, key, ctrl, false, shift);
        const std::optional<QString> result = map->update(wanted);

        // A clash is returned as the other shortcut's id, with no signal, no change to the list
        // and nothing written to the store.
        if (!clash.isEmpty()) {
            QCOMPARE(result, std::optional<QString>(clash));
            QCOMPARE(changed.count(), 0);
            QCOMPARE(shownOf(map->shortcuts()), shownOf(before));
            QVERIFY(ShortcutRepository().getAll().isEmpty());
            return;
        }
        QCOMPARE(result, std::nullopt);
        QCOMPARE(changed.count(), 1);
        // Replaced in place, or added at the end.
        const qsizetype at = idsOf(before).indexOf(id);
        QCOMPARE(idsOf(map->shortcuts()).indexOf(id), at >= 0 ? at : before.size());
        QCOMPARE(map->shortcut(id)->displayString(), wanted.displayString());
        // Stored, so the next run has it.
        const auto stored = ShortcutRepository().getAll();
        QVERIFY(stored.contains(id));
        QCOMPARE(stored.find(id)->displayString(), wanted.displayString());
        QCOMPARE(loadedMap()->shortcut(id)->displayString(), wanted.displayString());
    }

    // A built-in shortcut is named as the program names it now, whatever
    // label an older program stored with it; the stored keys stay.
    void aStoredBuiltInTakesTodaysLabel()
    {
        // Stored with the other nudge's label; load puts back the built-in label and keeps Alt+H.
        ShortcutRepository().save({u"nudge_left"_s, u"הזז אקורד ימינה"_s, key(U'h'), false, true});
        const auto map = loadedMap();
        QCOMPARE(map->shortcut(u"nudge_left"_s)->label, u"הזז אקורד שמאלה"_s);
        QCOMPARE(map->shortcut(u"nudge_left"_s)->displayString(), u"Alt+H"_s);
    }

    void resetRestoresTheDefaultOrUnbindsACustomChord()
    {
        CustomChordRepository().save(CustomChord(kX, u"X"_s, 0));
        // Reading the library makes X appear in customChordShortcuts, so its shortcut can be
        // checked there.
        library->load();
        const auto map = loadedMap();
        // update returns no value on success, so each negation asserts there was no clash.
        QVERIFY(!map->update({u"nudge_left"_s, u"הזז אקורד ימינה"_s, key(U'h'), false, true}));
        QVERIFY(!map->update({kShortcutX, u"אקורד מותאם: X"_s, key(U'f'), false, true}));
        QCOMPARE(map->shortcut(u"nudge_left"_s)->displayString(), u"Alt+H"_s);
        QCOMPARE(map->customChordShortcuts().constFirst().displayString(), u"Alt+F"_s);

        // Reset puts nudge_left back at index 0 with its default combination, not at the end.
        map->reset(u"nudge_left"_s);
        QCOMPARE(idsOf(map->shortcuts()).indexOf(u"nudge_left"_s), 0);
        QCOMPARE(map->shortcut(u"nudge_left"_s)->displayString(), u"Ctrl+Arrow Left"_s);

        QSignalSpy customChanged(map.get(), &ShortcutMap::customChordShortcutsChanged);
        // A custom chord has no default: reset removes its shortcut from the map, and the chord
        // stays listed unbound, with key 0 and its label.
        map->reset(kShortcutX);
        QVERIFY(!map->shortcut(kShortcutX));
        QVERIFY(customChanged.count() >= 1);
        QCOMPARE(map->customChordShortcuts().constFirst().logicalKey, 0);
        QCOMPARE(map->customChordShortcuts().constFirst().label, u"אקורד מותאם: X"_s);
        // Both overrides are gone, so the store holds no shortcut at all.
        QVERIFY(ShortcutRepository().getAll().isEmpty());
        // The combination is free again.
        QVERIFY(!map->update({u"chord_1"_s, u"אקורד 1"_s, key(U'f'), false, true}));
    }

    void customChordShortcutsFollowTheLibrary()
    {
        CustomChordRepository().save(CustomChord(kY, u"Y"_s, 0));
        CustomChordRepository().save(CustomChord(kX, u"X"_s, 1));
        ShortcutRepository().save({kShortcutX, u"אקורד מותאם: X"_s, key(U'f'), false, true});
        // X's shortcut is stored, yet it is not listed until the library is read.
        const auto map = loadedMap();
        // The library has not been read yet: no custom chords.
        QVERIFY(map->customChordShortcuts().isEmpty());

        QSignalSpy customChanged(map.get(), &ShortcutMap::customChordShortcutsChanged);
        library->load();
        // At least one signal: the test does not fix how many the library's load sets off.
        QVERIFY(customChanged.count() >= 1);
        // The list follows the library's order, Y then X; Y has no shortcut, so only its label and
        // a trailing space are shown.
        QCOMPARE(shownOf(map->customChordShortcuts()),
                 (QStringList{u"אקורד מותאם: Y "_s, u"אקורד מותאם: X Alt+F"_s}));

        // Reordering the library reorders the custom shortcuts with it, with no load of the map in
        // between.
        library->reorderCustomChords({kX, kY});
        QCOMPARE(idsOf(map->customChordShortcuts()), (QStringList{kShortcutX, kShortcutY}));
        library->removeCustomChord(kX);
        QCOMPARE(idsOf(map->customChordShortcuts()), QStringList{kShortcutY});
        // The removed chord's shortcut stays in the map, as stored.
        QVERIFY(map->shortcut(kShortcutX));
    }

    void aRefusedWriteChangesNothing()
    {
        const auto map = loadedMap();
        const QList<ShortcutDefinition> before = map->shortcuts();
        // The map is loaded before the lock is taken, so only the writes meet the held box.
        const auto held = holdTheShortcutsBox();
        QSignalSpy changed(map.get(), &ShortcutMap::changed);
        // Both the update and the reset throw, and neither the signal nor the list moves.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 map->update({u"chord_1"_s, u"אקורד 1"_s, key(U'9'), true}));
        QVERIFY_THROWS_EXCEPTION(std::exception, map->reset(u"chord_1"_s));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(shownOf(map->shortcuts()), shownOf(before));
    }

    void anUnreadableStoreLeavesTheDefaults()
    {
        // Here the lock is taken before loading: the failed read is not thrown, the map counts as
        // loaded and holds the defaults alone.
        const auto held = holdTheShortcutsBox();
        const auto map = loadedMap();
        QVERIFY(map->isLoaded());
        QCOMPARE(idsOf(map->shortcuts()), kDefaultIds);
    }

    void labelOfAnIdTheMapLacksIsTheId()
    {
        const auto map = loadedMap();
        // A default is found by id with its built-in label.
        QCOMPARE(map->labelOf(u"chord_4"_s), u"אקורד 4"_s);
        // kShortcutX is neither stored nor listed, since the library is unread, so labelOf answers
        // with the id itself.
        QCOMPARE(map->labelOf(kShortcutX), kShortcutX);
    }
};

QTEST_GUILESS_MAIN(TestShortcutMap)
#include "tst_shortcut_map.moc"
