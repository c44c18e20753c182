#pragma once

#include <QString>

#include <variant>

// A key of a box: an unsigned 32-bit integer or a string. Keys sort integers
// first (ascending), then strings by their UTF-16 code units, with no locale,
// so listing a box gives the same order on every machine.
class BoxKey
{
public:
    BoxKey(quint32 integer) // NOLINT: keys are written as plain values
        : m_key(integer)
    {
    }
    BoxKey(QString string) // NOLINT
        : m_key(std::move(string))
    {
    }
    BoxKey(const char16_t *string) // NOLINT
        : m_key(QString::fromUtf16(string))
    {
    }

    bool isInteger() const { return std::holds_alternative<quint32>(m_key); }
    quint32 integer() const { return std::get<quint32>(m_key); }
    const QString &string() const { return std::get<QString>(m_key); }
    QString toString() const;

    friend bool operator==(const BoxKey &a, const BoxKey &b) { return a.m_key == b.m_key; }
    friend bool operator<(const BoxKey &a, const BoxKey &b)
    {
        if (a.isInteger() != b.isInteger())
            return a.isInteger();
        if (a.isInteger())
            return a.integer() < b.integer();
        // QString's operator< compares UTF-16 code units.
        return a.string() < b.string();
    }

private:
    std::variant<quint32, QString> m_key;
};
