/*
 * Stores shortcut definitions as JSON text rather than as records. save writes jsonText's compact
 * dump under the definition's id, getAll parses every text value back into a definition, and reset
 * deletes the entry.
 */
#include "ShortcutRepository.h"

#include "RepositoryBoxes.h"
#include "data/box_store/Box.h"

#include <nlohmann/json.hpp>

#include <exception>

QMap<QString, ShortcutDefinition> ShortcutRepository::getAll() const
{
    QMap<QString, ShortcutDefinition> out;
    for (const QVariant &value : RepositoryBoxes::shortcuts()->values()) {
        // Only QString values are parsed; anything else in the box is skipped before any JSON is
        // read.
        if (value.metaType() != QMetaType::fromType<QString>())
            continue;
        try {
            const auto json = nlohmann::ordered_json::parse(value.toString().toStdString());
            if (!json.is_object())
                continue;
            const ShortcutDefinition definition = ShortcutDefinition::fromJson(json);
            // Keyed by the id inside the JSON, not by the box key. QMap::insert replaces, so when
            // two entries carry the same inner id, the later one in box order wins.
            out.insert(definition.id, definition);
        } catch (const std::exception &) {
            // A damaged entry falls back to the action's default.
        }
    }
    return out;
}

QString ShortcutRepository::jsonText(const ShortcutDefinition &definition)
{
    // dump() without indent is the compact form, and writes UTF-8 as is.
    return QString::fromStdString(definition.toJson().dump());
}

void ShortcutRepository::save(const ShortcutDefinition &definition) const
{
    RepositoryBoxes::shortcuts()->put(definition.id, jsonText(definition));
}

void ShortcutRepository::reset(const QString &id) const
{
    RepositoryBoxes::shortcuts()->remove(id);
}
