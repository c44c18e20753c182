#pragma once

#include "OrderedStringMap.h"
#include "Timestamp.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// Typed access to the members of one JSON object, for the records' fromJson.
// Every accessor throws JsonFormatError for a value of another type, so a
// record is either read whole or refused whole. The optional accessors give
// none for a member that is absent or null; what that defaults to is the
// record's business.
class JsonFields
{
public:
    // Throws JsonFormatError when `json` is not an object. The object must
    // outlive this reader.
    JsonFields(const nlohmann::ordered_json &json, QString recordName);

    QString requiredString(const char *key) const;
    // A JSON integer; a number with a fraction or exponent is refused.
    qint64 requiredInteger(const char *key) const;

    std::optional<QString> optionalString(const char *key) const;
    std::optional<bool> optionalBool(const char *key) const;
    // Any JSON number; an integer is taken as a double.
    std::optional<double> optionalNumber(const char *key) const;
    // An array whose elements are all strings.
    std::optional<QStringList> optionalStringList(const char *key) const;
    // An object whose values are all strings, in the order of the text.
    std::optional<OrderedStringMap> optionalStringMap(const char *key) const;
    // A string holding an ISO 8601 date or date-time.
    std::optional<Timestamp> optionalTimestamp(const char *key) const;

private:
    // The member, or nullptr when it is absent or null.
    const nlohmann::ordered_json *member(const char *key) const;
    [[noreturn]] void fail(const char *key, const QString &what) const;

    const nlohmann::ordered_json &m_json;
    QString m_recordName;
};
