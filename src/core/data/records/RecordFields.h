#pragma once

#include "OrderedStringMap.h"
#include "data/box_store/BoxRecord.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// Typed access to the fields of one record body as ValueReader::readFields
// gives them, for the record encodings' readers.
//
// A required field that is missing, null or of another type throws BoxError,
// which fails the opening of the box: a record the program cannot hold
// whole must not be half-read. An optional field that is missing or null
// gives none; one of another type throws as well. Types are exact: a double
// stored as an integer is refused, and so is the reverse.
class RecordFields
{
public:
    RecordFields(QString recordName, QMap<int, QVariant> fields);

    QString requiredString(int number) const;
    qint64 requiredInteger(int number) const;
    double requiredDouble(int number) const;
    bool requiredBool(int number) const;
    // A list of doubles (type 7, or a type-10 list holding only doubles).
    QList<double> requiredDoubleList(int number) const;

    std::optional<QString> optionalString(int number) const;
    std::optional<qint64> optionalInteger(int number) const;
    std::optional<bool> optionalBool(int number) const;
    std::optional<QDateTime> optionalDateTime(int number) const;
    // A list of strings: type 9, or a type-10 list holding only strings.
    std::optional<QStringList> optionalStringList(int number) const;
    // A map whose keys and values are all strings, in stored order. A key
    // that occurs twice keeps its first place and its last value.
    std::optional<OrderedStringMap> optionalStringMap(int number) const;
    // A map whose keys are strings and whose values are integers (type 1);
    // a key that occurs twice keeps its last value.
    std::optional<QMap<QString, qint64>> optionalIntegerMap(int number) const;
    // A type-10 list, elements untyped.
    std::optional<QVariantList> optionalList(int number) const;
    // A record of kind Record (a nested record's value).
    template <class Record>
    std::shared_ptr<const Record> optionalRecord(int number) const;

    // Throws BoxError naming the record and the field.
    [[noreturn]] void fail(int number, const QString &what) const;

private:
    // The field's value, or none when it is missing or null.
    std::optional<QVariant> present(int number) const;
    template <class T>
    std::optional<T> optionalOf(int number, const char *typeName) const;
    template <class T>
    T requiredOf(int number, const char *typeName) const;

    QString m_recordName;
    QMap<int, QVariant> m_fields;
};

template <class Record>
std::shared_ptr<const Record> RecordFields::optionalRecord(int number) const
{
    const std::optional<QVariant> value = present(number);
    if (!value)
        return nullptr;
    std::shared_ptr<const Record> record;
    if (value->metaType() == QMetaType::fromType<BoxRecordPtr>())
        record = std::dynamic_pointer_cast<const Record>(value->value<BoxRecordPtr>());
    if (!record)
        fail(number, QStringLiteral("is not a record of the expected kind"));
    return record;
}
