#pragma once

#include <QString>

// A count in a Hebrew sentence. The noun, its number word and the verb all
// agree with the count: one song is "יובא שיר אחד", with "אחד" after the
// noun and the verb in the singular, while "יובאו 1 שירים" is no Hebrew at
// all. So every sentence that shows a count is written whole in each form,
// and this picks the form; the program never builds a plural from pieces.
class HebrewCount
{
public:
    // `one` for 1; `none` for 0 where it is given (a sentence such as
    // "לא יובאו שירים" that names no number); otherwise `many`, whose %1 is
    // the count.
    static QString form(qint64 count, const QString &one, const QString &many,
                        const QString &none = QString());
};
