#pragma once

#include <QString>

// A file name or path as messages print it (the CLI's lines, the store's
// and the backup's reasons): as it is, unless it holds a
// character that would break the one-line-per-file output or hide in it (a
// line break, a tab, any other control character, a Unicode line or
// paragraph separator). Such a name is printed the way a POSIX shell reads
// it back, in $'...' with C escapes ("a\nb" -> $'a\nb'), so a script can
// still split the output on lines and the name can be pasted into a shell.
// Letters of any script, Hebrew included, are data and stay as they are.
class ShellQuote
{
public:
    ShellQuote() = delete;

    static QString name(const QString &text);
};
