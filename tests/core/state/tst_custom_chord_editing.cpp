// The custom chords' order rule against a real data folder: a new chord at
// the end, a delete leaving a gap, an addition after it sharing a number,
// and a drag renumbering them all.

#include "data/database/DatabaseManager.h"
#include "data/records/LogicalKey.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/ShortcutRepository.h"
#include "state/custom_chords/CustomChordEditing.h"
#include "state/library/SongLibrary.h"
#include "state/shortcuts/ShortcutMap.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "name:order" of every chord as the store gives them (by order).
QStringList stored()
{
    // Lists the chords in the order the repository's getAll returns them, which the checks below
    // read as stored order.
    QStringList out;
    for (const auto &chord : CustomChordRepository().getAll())
        out.append(u"%1:%2"_s.arg(chord->name).arg(chord->order));
    return out;
}

} // namespace

class TestCustomChordEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // A fresh library per test, built on the temporary data folder set in init.
    std::unique_ptr<SongLibrary> library;

    // Scans the library's chords for the first with this name. The result is an empty string when
    // none matches.
    QString idOf(const QString &name) const
    {
        for (const auto &chord : library->customChords()) {
            if (chord->name == name)
                return chord->id;
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        library = std::make_unique<SongLibrary>();
        library->load();
        // A, B and C are added in turn. The rename test expects them stored as A:0, B:1, C:2.
        for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
            QVERIFY(CustomChordEditing::add(*library, name));
    }

    void cleanup()
    {
        library.reset();
        DatabaseManager::closeAll();
    }

    void moved_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");

        // Here `to` is an insertion point counted in the list before the move. Moving index 1 to 1
        // or to 2 changes nothing, and 0 to 2 puts A just below B. With three names, a `from` of 3
        // or a `to` of 4 lies outside the list and leaves it unchanged.
        QTest::newRow("first to the end") << 0 << 3 << QStringList{u"B"_s, u"C"_s, u"A"_s};
        QTest::newRow("first below the second") << 0 << 2 << QStringList{u"B"_s, u"A"_s, u"C"_s};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{u"C"_s, u"A"_s, u"B"_s};
        QTest::newRow("onto itself") << 1 << 1 << QStringList{u"A"_s, u"B"_s, u"C"_s};
        QTest::newRow("just below itself") << 1 << 2 << QStringList{u"A"_s, u"B"_s, u"C"_s};
        QTest::newRow("from outside") << 3 << 0 << QStringList{u"A"_s, u"B"_s, u"C"_s};
        QTest::newRow("to outside") << 0 << 4 << QStringList{u"A"_s, u"B"_s, u"C"_s};
    }

    void moved()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        QCOMPARE(CustomChordEditing::moved({u"A"_s, u"B"_s, u"C"_s}, from, to), expected);
    }

    void draggingTheFirstToTheEndRenumbers()
    {
        // A move rewrites every chord's order from 0 in the new sequence.
        CustomChordEditing::move(*library, 0, 3);
        QCOMPARE(stored(), (QStringList{u"B:0"_s, u"C:1"_s, u"A:2"_s}));
    }

    void aDeleteLeavesAGapUntilTheNextReorder()
    {
        ShortcutMap shortcuts(*library);
        shortcuts.load();
        CustomChordEditing::remove(*library, shortcuts, idOf(u"B"_s));
        // Deleting B does not renumber the rest, so C keeps 2.
        QCOMPARE(stored(), (QStringList{u"A:0"_s, u"C:2"_s}));

        // The name is stored trimmed, as "D". It is expected to take order 2, the same number C
        // already has.
        QVERIFY(CustomChordEditing::add(*library, u" D "_s));
        QCOMPARE(stored().size(), 3);
        QVERIFY(stored().contains(u"D:2"_s));

        // The shown order is A, then C and D (both 2, in key order); a drag of
        // A to the end numbers all three from 0.
        QStringList shown;
        // C and D tie on order 2. Their shown order is read from the library instead of being
        // assumed.
        for (const auto &chord : library->customChords())
            shown.append(chord->name);
        CustomChordEditing::move(*library, 0, 3);
        QCOMPARE(stored(), (QStringList{shown[1] + u":0"_s, shown[2] + u":1"_s, u"A:2"_s}));
    }

    // A deleted chord's shortcut goes with it: the combination is free for
    // another shortcut, and nothing of it stays stored.
    void aDeletedChordFreesItsShortcut()
    {
        ShortcutMap shortcuts(*library);
        shortcuts.load();
        const QString b = idOf(u"B"_s);
        // The shortcut's id is "custom_chord_" followed by the chord's id. It is bound to the
        // character b.
        const ShortcutDefinition altB(u"custom_chord_"_s + b, ShortcutMap::customChordLabel(u"B"_s),
                                      LogicalKey::forCharacter(U'b'), false, true);
        // update gives back nothing when it accepts the definition.
        QVERIFY(!shortcuts.update(altB));

        CustomChordEditing::remove(*library, shortcuts, b);
        QVERIFY(!shortcuts.shortcut(altB.id));
        QVERIFY(!ShortcutRepository().getAll().contains(altB.id));
        // Another shortcut on the same key combination is accepted after the delete, which shows
        // the deleted chord's binding no longer holds it.
        const ShortcutDefinition chordOne(u"chord_1"_s, u"אקורד 1"_s,
                                          LogicalKey::forCharacter(U'b'), false, true);
        QCOMPARE(shortcuts.update(chordOne), std::nullopt);
    }

    void renameKeepsThePlaceAndBlankNamesDoNothing()
    {
        // The new name is stored trimmed, and the chord keeps order 1.
        QVERIFY(CustomChordEditing::rename(*library, idOf(u"B"_s), u"  Fsus4 "_s));
        QCOMPARE(stored(), (QStringList{u"A:0"_s, u"Fsus4:1"_s, u"C:2"_s}));

        // Blank or whitespace-only names are refused by both rename and add, and the stored chords
        // stay exactly as before.
        QVERIFY(!CustomChordEditing::rename(*library, idOf(u"A"_s), u"   "_s));
        QVERIFY(!CustomChordEditing::add(*library, u" \t "_s));
        QCOMPARE(stored(), (QStringList{u"A:0"_s, u"Fsus4:1"_s, u"C:2"_s}));
    }
};

QTEST_GUILESS_MAIN(TestCustomChordEditing)
#include "tst_custom_chord_editing.moc"
