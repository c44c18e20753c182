// The editor's shortcut rules without key events: the order bindings are
// tried in, the exact match of key and modifiers, and what each id asks for.

#include "data/records/DefaultShortcuts.h"
#include "data/records/LogicalKey.h"
#include "state/shortcuts/ShortcutDispatch.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Action = ShortcutDispatch::Action;
using Kind = ShortcutDispatch::Action::Kind;

Q_DECLARE_METATYPE(Action)

namespace {
ShortcutDefinition pressed(qint64 key, bool ctrl, bool alt = false, bool shift = false)
{
    return {QString(), QString(), key, ctrl, alt, shift};
}

const qint64 kThree = LogicalKey::forCharacter(U'3');
const qint64 kF = LogicalKey::forCharacter(U'f');
} // namespace

class TestShortcutDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindingsAreTheMapThenTheBoundCustomChords()
    {
        const ShortcutDefinition boundX(u"custom_chord_x"_s, u"אקורד מותאם: X"_s, kF, false, true);
        const ShortcutDefinition unboundY(u"custom_chord_y"_s, u"אקורד מותאם: Y"_s, 0);
        QList<ShortcutDefinition> map = DefaultShortcuts::all();
        map.append(boundX);

        QStringList ids;
        for (const auto &binding : ShortcutDispatch::bindings(map, {boundX, unboundY}))
            ids.append(binding.id);
        QStringList expected;
        for (const auto &definition : map)
            expected.append(definition.id);
        expected.append(u"custom_chord_x"_s);
        QCOMPARE(ids, expected);
    }

    void match_data()
    {
        QTest::addColumn<ShortcutDefinition>("pressed");
        QTest::addColumn<QString>("id");

        QTest::newRow("Ctrl+3") << pressed(kThree, true) << u"chord_3"_s;
        QTest::newRow("Ctrl+Arrow Left")
            << pressed(LogicalKey::kArrowLeft, true) << u"nudge_left"_s;
        QTest::newRow("Ctrl+Arrow Right")
            << pressed(LogicalKey::kArrowRight, true) << u"nudge_right"_s;
        // Every flag must be as bound: one held too many is no match.
        QTest::newRow("Ctrl+Shift+3") << pressed(kThree, true, false, true) << QString();
        QTest::newRow("Ctrl+Alt+3") << pressed(kThree, true, true) << QString();
        QTest::newRow("3 alone") << pressed(kThree, false) << QString();
        QTest::newRow("Ctrl+8") << pressed(LogicalKey::forCharacter(U'8'), true) << QString();
        // Bound with Alt only, met with Alt only.
        QTest::newRow("Alt+F") << pressed(kF, false, true) << u"custom_chord_x"_s;
        QTest::newRow("Ctrl+Alt+F") << pressed(kF, true, true) << QString();
        // No key never matches, not even an unbound shortcut.
        QTest::newRow("no key") << pressed(0, false) << QString();
        // The map still holds the shortcut of a chord that was deleted
        // (stored so by an older program): it binds nothing.
        QTest::newRow("deleted chord's Alt+G")
            << pressed(LogicalKey::forCharacter(U'g'), false, true) << QString();
    }
    void match()
    {
        QFETCH(ShortcutDefinition, pressed);
        QFETCH(QString, id);
        QList<ShortcutDefinition> map = DefaultShortcuts::all();
        map.append({u"custom_chord_gone"_s, u"אקורד מותאם: G"_s, LogicalKey::forCharacter(U'g'),
                    false, true});
        const QList<ShortcutDefinition> bindings = ShortcutDispatch::bindings(
            map, {ShortcutDefinition(u"custom_chord_x"_s, u"X"_s, kF, false, true),
                  ShortcutDefinition(u"custom_chord_y"_s, u"Y"_s, 0)});
        const auto found = ShortcutDispatch::match(bindings, pressed);
        QCOMPARE(found ? found->id : QString(), id);
    }

    void theFirstOfTwoBindingsWins()
    {
        // The store never lets two shortcuts share a combination, but the
        // map comes first whatever it holds.
        const QList<ShortcutDefinition> bindings{
            {u"chord_2"_s, u"אקורד 2"_s, kThree, true},
            {u"chord_3"_s, u"אקורד 3"_s, kThree, true},
        };
        QCOMPARE(ShortcutDispatch::match(bindings, pressed(kThree, true))->id, u"chord_2"_s);
    }

    void actionFor_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<Action>("action");

        QTest::newRow("nudge_left") << u"nudge_left"_s << Action{Kind::NudgeLeft, -1, {}};
        QTest::newRow("nudge_right") << u"nudge_right"_s << Action{Kind::NudgeRight, -1, {}};
        QTest::newRow("chord_1") << u"chord_1"_s << Action{Kind::ChordAt, 0, {}};
        QTest::newRow("chord_7") << u"chord_7"_s << Action{Kind::ChordAt, 6, {}};
        QTest::newRow("chord_12") << u"chord_12"_s << Action{Kind::ChordAt, 11, {}};
        QTest::newRow("chord_0") << u"chord_0"_s << Action{};
        QTest::newRow("chord_") << u"chord_"_s << Action{};
        QTest::newRow("chord_x") << u"chord_x"_s << Action{};
        QTest::newRow("chord_+3") << u"chord_+3"_s << Action{};
        QTest::newRow("chord_ 3") << u"chord_ 3"_s << Action{};
        QTest::newRow("chord_3a") << u"chord_3a"_s << Action{};
        QTest::newRow("chord_ too large") << u"chord_99999999999"_s << Action{};
        // The custom chord's id is whatever follows the prefix, checked
        // against the chords only when it runs.
        QTest::newRow("custom chord")
            << u"custom_chord_5f0c-42"_s << Action{Kind::CustomChord, -1, u"5f0c-42"_s};
        QTest::newRow("custom chord before chord_")
            << u"custom_chord_chord_1"_s << Action{Kind::CustomChord, -1, u"chord_1"_s};
        QTest::newRow("unknown") << u"transpose_up"_s << Action{};
        QTest::newRow("empty") << QString() << Action{};
    }
    void actionFor()
    {
        QFETCH(QString, id);
        QFETCH(Action, action);
        const Action got = ShortcutDispatch::actionFor(id);
        QCOMPARE(static_cast<int>(got.kind), static_cast<int>(action.kind));
        QCOMPARE(got.chordIndex, action.chordIndex);
        QCOMPARE(got.customChordId, action.customChordId);
    }
};

QTEST_GUILESS_MAIN(TestShortcutDispatch)
#include "tst_shortcut_dispatch.moc"
