#pragma once

#include <QString>

#include <stdexcept>

// Why a file given to the import could not be used. Two tellings of the
// same fault: what() in English, for the command line and the logs, which
// keep their own wording, and userText() in Hebrew, the sentence a dialog
// shows after the file's name.
class FileProblem : public std::runtime_error
{
public:
    FileProblem(const std::string &what, const QString &userText)
        : std::runtime_error(what)
        , m_userText(userText)
    {
    }

    QString userText() const { return m_userText; }

private:
    QString m_userText;
};
