#pragma once

#include "data/records/ShortcutDefinition.h"

#include <QMap>

// The shortcuts the user changed, in the box "shortcuts": under each
// shortcut id, the definition's compact JSON text. Actions without an entry
// use their defaults.
class ShortcutRepository
{
public:
    // The stored definitions by their own ids. An entry that is not a text,
    // not JSON, not an object or misses a field is left out silently; the
    // others are still returned.
    QMap<QString, ShortcutDefinition> getAll() const;
    // Stores the JSON text: no spaces, keys in the definition's order,
    // non-ASCII characters as they are.
    void save(const ShortcutDefinition &definition) const;
    // Forgets the user's definition: the action is back to its default.
    void reset(const QString &id) const;

    static QString jsonText(const ShortcutDefinition &definition);
};
