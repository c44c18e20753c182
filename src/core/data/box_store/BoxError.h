#pragma once

#include <QString>

#include <stdexcept>

// Every failure of the store: a damaged frame that cannot be decoded, a
// lock held elsewhere, an I/O error, a closed box. The message is what the
// user is shown after the screen's own prefix.
class BoxError : public std::runtime_error
{
public:
    explicit BoxError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

// A value of a record type this version has no encoding for: written by a
// newer Tunevault (or another program). Its frame is sound; it is only
// unreadable here.
class UnknownRecordTypeError : public BoxError
{
public:
    using BoxError::BoxError;
};

// A box whose files are no longer the ones it wrote: its data folder was
// removed or renamed, its file replaced, or its lock file deleted so that
// another program may write it. Nothing more can be written there in this
// run; what the program holds in memory is all there is of the changes
// since, and callers may keep them for saving elsewhere.
class StoreLostError : public BoxError
{
public:
    using BoxError::BoxError;
};
