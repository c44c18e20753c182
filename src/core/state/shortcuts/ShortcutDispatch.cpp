/*
 * Turns the shortcut map into the editor's ordered bindings, finds the first binding equal to a
 * pressed combination, and parses a matched id into an Action.
 */
#include "ShortcutDispatch.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QList<ShortcutDefinition> ShortcutDispatch::bindings(const QList<ShortcutDefinition> &map,
                                                     const QList<ShortcutDefinition> &customChords)
{
    QList<ShortcutDefinition> out;
    for (const ShortcutDefinition &definition : map) {
        // Custom-chord entries whose chord is no longer in customChords are dropped; every other
        // map entry is kept in order.
        const bool chordGone = definition.id.startsWith(kCustomChordPrefix)
                            && std::none_of(customChords.cbegin(), customChords.cend(),
                                            [&](const auto &c) { return c.id == definition.id; });
        if (!chordGone)
            out.append(definition);
    }
    for (const ShortcutDefinition &definition : customChords) {
        // A custom chord with logical key 0 has no keys bound and is left out.
        if (definition.logicalKey != 0)
            out.append(definition);
    }
    return out;
}

std::optional<ShortcutDefinition> ShortcutDispatch::match(const QList<ShortcutDefinition> &bindings,
                                                          const ShortcutDefinition &pressed)
{
    // An unbound press matches nothing, even against unbound bindings.
    if (pressed.logicalKey == 0)
        return std::nullopt;
    // Equality of definitions is exactly "same key, same three flags".
    const auto found = std::find(bindings.cbegin(), bindings.cend(), pressed);
    if (found == bindings.cend())
        return std::nullopt;
    return *found;
}

ShortcutDispatch::Action ShortcutDispatch::actionFor(const QString &id)
{
    using Kind = Action::Kind;
    if (id == u"nudge_left")
        return {Kind::NudgeLeft, -1, {}};
    if (id == u"nudge_right")
        return {Kind::NudgeRight, -1, {}};
    if (id.startsWith(kCustomChordPrefix))
        return {Kind::CustomChord, -1, id.mid(kCustomChordPrefix.size())};
    static constexpr QStringView kChordPrefix = u"chord_";
    if (id.startsWith(kChordPrefix)) {
        const QStringView number = QStringView(id).mid(kChordPrefix.size());
        // Digits only: toInt() would also take "+3" or " 3".
        const bool digits = !number.isEmpty()
                         && std::all_of(number.begin(), number.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool ok = false;
        const int n = digits ? number.toInt(&ok) : 0;
        if (ok && n >= 1)
            return {Kind::ChordAt, n - 1, {}};
    }
    // A default-constructed Action, so its kind is None.
    return {};
}
