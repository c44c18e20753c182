/*
 * Reads typed values out of one record's numbered fields and throws BoxError when a demanded field
 * is absent or of the wrong type. Every accessor starts with present, which treats an invalid
 * variant and a stored null alike as no value. optionalOf then checks the exact meta type, and
 * requiredOf turns no value into a failure. The list and map readers also accept a generic list or
 * map and check each element, throwing on the first one that does not fit.
 */
#include "RecordFields.h"

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxMap.h"
#include "data/box_store/StoredText.h"

using namespace Qt::StringLiterals;

RecordFields::RecordFields(QString recordName, QMap<int, QVariant> fields)
    : m_recordName(std::move(recordName))
    , m_fields(std::move(fields))
{
}

void RecordFields::fail(int number, const QString &what) const
{
    // The message reads, for instance, "Cannot read Playlist: field 1 is missing."
    throw BoxError(u"Cannot read %1: field %2 %3."_s.arg(m_recordName).arg(number).arg(what));
}

std::optional<QVariant> RecordFields::present(int number) const
{
    const auto it = m_fields.constFind(number);
    // A field written as null (valueOrNull) counts as absent, so optional readers give none and
    // required ones fail as missing rather than as mistyped.
    if (it == m_fields.cend() || !it->isValid()
        || it->metaType() == QMetaType::fromType<std::nullptr_t>())
        return std::nullopt;
    return *it;
}

template <class T>
std::optional<T> RecordFields::optionalOf(int number, const char *typeName) const
{
    const std::optional<QVariant> value = present(number);
    if (!value)
        return std::nullopt;
    // The type must match exactly with no conversion: a qint64 stored where a double is wanted
    // fails here even though QVariant could convert it.
    if (value->metaType() != QMetaType::fromType<T>())
        fail(number, u"is not %1"_s.arg(QLatin1StringView(typeName)));
    return value->value<T>();
}

template <class T>
T RecordFields::requiredOf(int number, const char *typeName) const
{
    const std::optional<T> value = optionalOf<T>(number, typeName);
    // Missing and null both end up here; a present value of the wrong type has already thrown in
    // optionalOf.
    if (!value)
        fail(number, u"is missing"_s);
    return *value;
}

QString RecordFields::requiredString(int number) const
{
    return requiredOf<QString>(number, "a string");
}

qint64 RecordFields::requiredInteger(int number) const
{
    return requiredOf<qint64>(number, "an integer");
}

double RecordFields::requiredDouble(int number) const
{
    return requiredOf<double>(number, "a double");
}

bool RecordFields::requiredBool(int number) const
{
    return requiredOf<bool>(number, "a boolean");
}

QList<double> RecordFields::requiredDoubleList(int number) const
{
    const std::optional<QVariant> value = present(number);
    if (!value)
        fail(number, u"is missing"_s);
    // Accepts either a typed list of doubles or a generic list whose elements are each a double; a
    // single integer element fails the whole field.
    if (value->metaType() == QMetaType::fromType<QList<double>>())
        return value->value<QList<double>>();
    if (value->metaType() == QMetaType::fromType<QVariantList>()) {
        QList<double> list;
        for (const QVariant &element : value->toList()) {
            if (element.metaType() != QMetaType::fromType<double>())
                fail(number, u"is not a list of doubles"_s);
            list.append(element.toDouble());
        }
        return list;
    }
    // Any other type throws; fail never returns, so no value is needed after it.
    fail(number, u"is not a list of doubles"_s);
}

std::optional<QString> RecordFields::optionalString(int number) const
{
    return optionalOf<QString>(number, "a string");
}

std::optional<qint64> RecordFields::optionalInteger(int number) const
{
    return optionalOf<qint64>(number, "an integer");
}

std::optional<bool> RecordFields::optionalBool(int number) const
{
    return optionalOf<bool>(number, "a boolean");
}

std::optional<QDateTime> RecordFields::optionalDateTime(int number) const
{
    return optionalOf<QDateTime>(number, "a date-time");
}

std::optional<QStringList> RecordFields::optionalStringList(int number) const
{
    const std::optional<QVariant> value = present(number);
    if (!value)
        return std::nullopt;
    if (value->metaType() == QMetaType::fromType<QStringList>())
        return value->toStringList();
    if (value->metaType() == QMetaType::fromType<QVariantList>()) {
        QStringList list;
        for (const QVariant &element : value->toList()) {
            // An empty generic list passes this loop and gives an empty list.
            if (element.metaType() != QMetaType::fromType<QString>())
                fail(number, u"is not a list of strings"_s);
            list.append(element.toString());
        }
        return list;
    }
    fail(number, u"is not a list of strings"_s);
}

std::optional<OrderedStringMap> RecordFields::optionalStringMap(int number) const
{
    const std::optional<QVariant> value = present(number);
    if (!value)
        return std::nullopt;
    // Keys and values are checked in stored order; the first bad entry throws, so no partial map
    // is ever returned.
    if (value->metaType() != QMetaType::fromType<BoxMap>())
        fail(number, u"is not a map"_s);
    OrderedStringMap map;
    for (const auto &[key, entry] : value->value<BoxMap>()) {
        if (key.metaType() != QMetaType::fromType<QString>())
            fail(number, u"is not a map of strings to strings"_s);
        // A text the reader kept as stored (ValueReader::readFields with
        // text fields) is a string all the same, checked and not decoded.
        if (entry.metaType() == QMetaType::fromType<StoredText>())
            map.insertStored(key.toString(), entry.value<StoredText>());
        else if (entry.metaType() == QMetaType::fromType<QString>())
            map.insert(key.toString(), entry.toString());
        else
            fail(number, u"is not a map of strings to strings"_s);
    }
    return map;
}

std::optional<QMap<QString, qint64>> RecordFields::optionalIntegerMap(int number) const
{
    const std::optional<QVariant> value = present(number);
    if (!value)
        return std::nullopt;
    if (value->metaType() != QMetaType::fromType<BoxMap>())
        fail(number, u"is not a map"_s);
    QMap<QString, qint64> map;
    for (const auto &[key, entry] : value->value<BoxMap>()) {
        // Only exact qint64 values pass, so a double or a string value throws. Duplicates
        // overwrite through QMap::insert, and the result is sorted by key, not kept in stored
        // order.
        if (key.metaType() != QMetaType::fromType<QString>()
            || entry.metaType() != QMetaType::fromType<qint64>())
            fail(number, u"is not a map of strings to integers"_s);
        map.insert(key.toString(), entry.value<qint64>());
    }
    return map;
}

std::optional<QVariantList> RecordFields::optionalList(int number) const
{
    // Elements come back unchecked, and a typed string list fails here because only QVariantList
    // matches exactly.
    return optionalOf<QVariantList>(number, "a list");
}
