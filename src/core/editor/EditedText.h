#pragma once

#include <QString>

// A text after an edit and where its caret goes: what a text field is given
// back after a chord is inserted or moved.
struct EditedText
{
    QString text;
    qsizetype caret = 0; // UTF-16 offset into text

    friend bool operator==(const EditedText &, const EditedText &) = default;
};
