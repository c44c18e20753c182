/*
 * Builds the default shortcut list afresh on each call: two nudge shortcuts on the arrow keys,
 * then seven chord shortcuts on digit keys. getById searches that list one entry at a time.
 */
#include "DefaultShortcuts.h"

#include "LogicalKey.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QList<ShortcutDefinition> DefaultShortcuts::all()
{
    QList<ShortcutDefinition> list{
        {u"nudge_left"_s, QCoreApplication::translate("DefaultShortcuts", "הזז אקורד שמאלה"),
         LogicalKey::kArrowLeft, true},
        {u"nudge_right"_s, QCoreApplication::translate("DefaultShortcuts", "הזז אקורד ימינה"),
         LogicalKey::kArrowRight, true},
    };
    list.append(chordShortcuts());
    return list;
}

QList<ShortcutDefinition> DefaultShortcuts::chordShortcuts()
{
    QList<ShortcutDefinition> list;
    for (int n = 1; n <= 7; ++n) {
        // For n = 3 this gives the id "chord_3" and the key id of the character "3", code point
        // 0x33.
        list.append({u"chord_%1"_s.arg(n),
                     QCoreApplication::translate("DefaultShortcuts", "אקורד %1").arg(n),
                     LogicalKey::forCharacter(U'0' + static_cast<char32_t>(n)), true});
    }
    return list;
}

std::optional<ShortcutDefinition> DefaultShortcuts::getById(const QString &id)
{
    // Builds all nine defaults for each lookup and returns a copy of the first match.
    for (const ShortcutDefinition &definition : all()) {
        if (definition.id == id)
            return definition;
    }
    return std::nullopt;
}
