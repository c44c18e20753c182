#pragma once

#include <QString>

// One line of a songbook's contents or of one of its indexes: a heading (a
// divider's title, an index letter, an artist or a tag), a song's title, or
// a song's first line, with the page it points to.
struct SongbookLine
{
    enum class Kind { Heading, Entry, FirstLine };
    Kind kind = Kind::Entry;
    QString text;
    QString detail; // an entry's artist, shown after its title
    int page = 0;   // 0: none shown

    friend bool operator==(const SongbookLine &, const SongbookLine &) = default;
};
