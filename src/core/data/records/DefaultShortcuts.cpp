#include "DefaultShortcuts.h"

#include "LogicalKey.h"

using namespace Qt::StringLiterals;

QList<ShortcutDefinition> DefaultShortcuts::all()
{
    QList<ShortcutDefinition> list{
        {u"nudge_left"_s, u"הזז אקורד שמאלה"_s, LogicalKey::kArrowLeft, true},
        {u"nudge_right"_s, u"הזז אקורד ימינה"_s, LogicalKey::kArrowRight, true},
    };
    list.append(chordShortcuts());
    return list;
}

QList<ShortcutDefinition> DefaultShortcuts::chordShortcuts()
{
    QList<ShortcutDefinition> list;
    for (int n = 1; n <= 7; ++n) {
        list.append({u"chord_%1"_s.arg(n), u"אקורד %1"_s.arg(n),
                     LogicalKey::forCharacter(U'0' + static_cast<char32_t>(n)), true});
    }
    return list;
}

std::optional<ShortcutDefinition> DefaultShortcuts::getById(const QString &id)
{
    for (const ShortcutDefinition &definition : all()) {
        if (definition.id == id)
            return definition;
    }
    return std::nullopt;
}
