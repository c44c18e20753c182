/*
 * Builds shortcut definitions, renders them as text for display, and converts them to and from
 * JSON objects. fromJson reads through JsonFields, so a missing or mistyped required key throws.
 * copyWith rebuilds the definition through the constructor, so a copy can differ only in its key
 * and modifiers.
 */
#include "ShortcutDefinition.h"

#include "JsonFields.h"
#include "LogicalKey.h"

#include <QStringList>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

ShortcutDefinition::ShortcutDefinition(QString actionId, QString actionLabel, qint64 keyId,
                                       bool withCtrl, bool withAlt, bool withShift)
    : id(std::move(actionId))
    , label(std::move(actionLabel))
    , logicalKey(keyId)
    , ctrl(withCtrl)
    , alt(withAlt)
    , shift(withShift)
{
}

ShortcutDefinition ShortcutDefinition::copyWith(const Changes &changes) const
{
    // value_or keeps the current key or modifier wherever a change is absent.
    return ShortcutDefinition(id, label, changes.logicalKey.value_or(logicalKey),
                              changes.ctrl.value_or(ctrl), changes.alt.value_or(alt),
                              changes.shift.value_or(shift));
}

QString ShortcutDefinition::displayString() const
{
    QStringList parts;
    if (ctrl)
        parts.append(u"Ctrl"_s);
    if (alt)
        parts.append(u"Alt"_s);
    if (shift)
        parts.append(u"Shift"_s);
    parts.append(LogicalKey::label(logicalKey));
    return parts.join(u'+');
}

nlohmann::ordered_json ShortcutDefinition::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Strings go out as UTF-8 through toStdString.
    json["id"] = id.toStdString();
    json["label"] = label.toStdString();
    // The key id is written as a JSON integer, matching requiredInteger in fromJson.
    json["keyId"] = static_cast<std::int64_t>(logicalKey);
    json["ctrl"] = ctrl;
    json["alt"] = alt;
    json["shift"] = shift;
    return json;
}

ShortcutDefinition ShortcutDefinition::fromJson(const nlohmann::ordered_json &json)
{
    const JsonFields fields(json, u"ShortcutDefinition"_s);
    QString actionId = fields.requiredString("id");
    QString actionLabel = fields.requiredString("label");
    // keyId is not checked against known keys here; 0 or an unknown id is kept as given.
    const qint64 keyId = fields.requiredInteger("keyId");
    const bool withCtrl = fields.optionalBool("ctrl").value_or(false);
    const bool withAlt = fields.optionalBool("alt").value_or(false);
    const bool withShift = fields.optionalBool("shift").value_or(false);
    return ShortcutDefinition(std::move(actionId), std::move(actionLabel), keyId, withCtrl, withAlt,
                              withShift);
}
