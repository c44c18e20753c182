/*
 * Reads typed values out of one JSON object and throws JsonFormatError, naming the record, the key
 * and the problem, for any value of the wrong type. Every accessor goes through member, which
 * treats an absent key and a null alike, and through fail, which builds the message and never
 * returns. The reader holds a reference to the object, not a copy of it.
 */
#include "JsonFields.h"

#include "JsonFormatError.h"

#include <nlohmann/json.hpp>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QString toQString(const nlohmann::ordered_json &value)
{
    // Call this only on a value already known to be a string, since get_ref throws a library error
    // otherwise.
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace

JsonFields::JsonFields(const nlohmann::ordered_json &json, QString recordName)
    : m_json(json)
    , m_recordName(std::move(recordName))
{
    // Checking the shape once here lets every accessor call find without testing it again.
    if (!m_json.is_object())
        throw JsonFormatError(u"%1: a JSON object was expected."_s.arg(m_recordName));
}

const nlohmann::ordered_json *JsonFields::member(const char *key) const
{
    const auto it = m_json.find(key);
    // A null counts as absent, so a required key set to null reports "is missing".
    if (it == m_json.end() || it->is_null())
        return nullptr;
    return &*it;
}

void JsonFields::fail(const char *key, const QString &what) const
{
    // For record "Chord" and key "name" the message reads: Chord: "name" is missing.
    throw JsonFormatError(u"%1: \"%2\" %3."_s.arg(m_recordName, QLatin1StringView(key), what));
}

QString JsonFields::requiredString(const char *key) const
{
    const auto value = optionalString(key);
    if (!value)
        fail(key, u"is missing"_s);
    return *value;
}

qint64 JsonFields::requiredInteger(const char *key) const
{
    const nlohmann::ordered_json *value = member(key);
    if (!value)
        fail(key, u"is missing"_s);
    // Unsigned values are checked first, so an integer above the qint64 maximum, such as
    // 9223372036854775808, is refused instead of being converted.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            fail(key, u"is out of range"_s);
        return static_cast<qint64>(n);
    }
    // A number with a fraction, such as 1.5, fails here; unsigned integers have already returned
    // above.
    if (!value->is_number_integer())
        fail(key, u"must be an integer"_s);
    return value->get<std::int64_t>();
}

std::optional<QString> JsonFields::optionalString(const char *key) const
{
    const nlohmann::ordered_json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, u"must be a string"_s);
    return toQString(*value);
}

std::optional<bool> JsonFields::optionalBool(const char *key) const
{
    const nlohmann::ordered_json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        fail(key, u"must be true or false"_s);
    return value->get<bool>();
}

std::optional<double> JsonFields::optionalNumber(const char *key) const
{
    const nlohmann::ordered_json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, u"must be a number"_s);
    // An integer such as 3 comes back as 3.0.
    return value->get<double>();
}

std::optional<QStringList> JsonFields::optionalStringList(const char *key) const
{
    const nlohmann::ordered_json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        fail(key, u"must be an array of strings"_s);
    QStringList list;
    list.reserve(static_cast<qsizetype>(value->size()));
    for (const auto &element : *value) {
        // A single non-string element refuses the whole array.
        if (!element.is_string())
            fail(key, u"must be an array of strings"_s);
        list.append(toQString(element));
    }
    return list;
}

std::optional<OrderedStringMap> JsonFields::optionalStringMap(const char *key) const
{
    const nlohmann::ordered_json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        fail(key, u"must be an object of strings"_s);
    OrderedStringMap map;
    // items() walks an ordered_json in text order, and insert keeps that order.
    for (const auto &[name, text] : value->items()) {
        if (!text.is_string())
            fail(key, u"must be an object of strings"_s);
        map.insert(QString::fromStdString(name), toQString(text));
    }
    return map;
}

std::optional<Timestamp> JsonFields::optionalTimestamp(const char *key) const
{
    const std::optional<QString> text = optionalString(key);
    if (!text)
        return std::nullopt;
    const std::optional<Timestamp> time = Timestamp::fromIsoString(*text);
    // A string that does not parse, such as "yesterday", fails with the text quoted; an absent or
    // null key still gives none.
    if (!time)
        fail(key, u"is not an ISO 8601 date or date-time: \"%1\""_s.arg(*text));
    return time;
}
