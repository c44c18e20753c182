#pragma once

#include <QString>

#include <stdexcept>

// A JSON object that cannot be read as a record: a required key missing, or
// a value of the wrong type. The whole object is refused; the song import
// counts it as skipped and goes on with the next one.
class JsonFormatError : public std::runtime_error
{
public:
    explicit JsonFormatError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
