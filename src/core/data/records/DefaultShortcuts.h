#pragma once

#include "ShortcutDefinition.h"

#include <QList>
#include <QString>

#include <optional>

// The editor's built-in shortcuts: Ctrl+Arrow Left and Ctrl+Arrow Right
// nudge the chord mark at the caret, Ctrl+1 to Ctrl+7 insert the chord bar's
// first to seventh chord. The user's changes (box "shortcuts") are merged
// over these by id.
class DefaultShortcuts
{
public:
    // The nine defaults, in order: nudge_left, nudge_right, chord_1 to
    // chord_7. A new list on every call, free to change.
    static QList<ShortcutDefinition> all();
    // The last seven of all(): chord_1 to chord_7.
    static QList<ShortcutDefinition> chordShortcuts();
    // None for an id no default has, such as a custom chord's.
    static std::optional<ShortcutDefinition> getById(const QString &id);
};
