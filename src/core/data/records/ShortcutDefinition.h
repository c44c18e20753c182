#pragma once

#include <QHashFunctions>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// One keyboard shortcut of the editor: the action it triggers (id), the
// action's Hebrew name, and the key with its modifiers. Not a stored record:
// the box "shortcuts" holds its JSON text under its id.
class ShortcutDefinition
{
public:
    // The id and label are always carried over.
    struct Changes
    {
        std::optional<qint64> logicalKey = {};
        std::optional<bool> ctrl = {};
        std::optional<bool> alt = {};
        std::optional<bool> shift = {};
    };

    ShortcutDefinition(QString id, QString label, qint64 logicalKey, bool ctrl = false,
                       bool alt = false, bool shift = false);

    ShortcutDefinition copyWith(const Changes &changes) const;

    // The set modifiers in the order Ctrl, Alt, Shift, then the key's label,
    // joined by "+": "Ctrl+Arrow Left", "Ctrl+Alt+Shift+A", or "A" alone.
    QString displayString() const;

    // Keys id, label, keyId, ctrl, alt, shift, in this order.
    nlohmann::ordered_json toJson() const;
    // "id", "label" (strings) and "keyId" (an integer) are required; "ctrl",
    // "alt" and "shift" are false when absent or null. A missing required
    // key or a value of the wrong type throws JsonFormatError.
    static ShortcutDefinition fromJson(const nlohmann::ordered_json &json);

    // Two definitions are equal when they bind the same key combination,
    // whatever their actions: this is how the settings find a combination
    // that another action already uses.
    friend bool operator==(const ShortcutDefinition &a, const ShortcutDefinition &b)
    {
        return a.logicalKey == b.logicalKey && a.ctrl == b.ctrl && a.alt == b.alt
            && a.shift == b.shift;
    }

    // The action, e.g. "chord_1", or "custom_chord_" and a custom chord's id.
    QString id;
    QString label;
    // A logical key id (LogicalKey); 0 means no key, and the editor ignores
    // such a definition.
    qint64 logicalKey = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Hashes what equality compares: the key and the three modifiers.
inline size_t qHash(const ShortcutDefinition &definition, size_t seed = 0)
{
    return qHashMulti(seed, definition.logicalKey, definition.ctrl, definition.alt,
                      definition.shift);
}
