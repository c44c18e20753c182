#pragma once

#include "data/records/ShortcutDefinition.h"

#include <QList>
#include <QString>

#include <optional>

// What the editor does with a key combination, apart from key events: which
// bindings it knows, which of them a combination matches, and what the
// matched id asks for.
class ShortcutDispatch
{
public:
    ShortcutDispatch() = delete;

    // What a matched shortcut asks the editor for.
    struct Action
    {
        enum class Kind {
            None,
            // The chord mark at the caret one character to the left on
            // screen, whichever way its line reads.
            NudgeLeft,
            // One character to the right on screen.
            NudgeRight,
            // The chord bar's chord at chordIndex (diatonic, then custom).
            ChordAt,
            // The custom chord with customChordId.
            CustomChord,
        };
        Kind kind = Kind::None;
        int chordIndex = -1;
        QString customChordId;

        friend bool operator==(const Action &, const Action &) = default;
    };

    static constexpr QStringView kCustomChordPrefix = u"custom_chord_";

    // The editor's bindings in the order they are tried: every shortcut of
    // the map in its order, then the bound custom-chord shortcuts in theirs.
    // A bound custom-chord shortcut is in the map too and so stands twice,
    // with the same id; the first wins anyway. A map entry of a custom chord
    // that is not among `customChords` (the chord was deleted) binds
    // nothing: its keys stay free for the field.
    static QList<ShortcutDefinition> bindings(const QList<ShortcutDefinition> &map,
                                              const QList<ShortcutDefinition> &customChords);

    // The first binding whose key and Ctrl, Alt and Shift flags are all
    // those of `pressed`: an extra modifier held prevents a match just as a
    // missing one does. A binding without a key never matches.
    static std::optional<ShortcutDefinition> match(const QList<ShortcutDefinition> &bindings,
                                                   const ShortcutDefinition &pressed);

    // "nudge_left" nudges to the left on screen, "nudge_right" to the right,
    // "custom_chord_{id}" inserts that custom chord, "chord_{n}" the n-th
    // chord of the bar (index n - 1) for a whole number n >= 1 written in
    // digits; anything else asks for nothing.
    static Action actionFor(const QString &id);
};
