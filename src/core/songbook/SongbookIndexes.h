#pragma once

#include "SongbookContent.h"
#include "SongbookLine.h"
#include "data/records/BookTemplate.h"

#include <QHash>
#include <QList>

// The lines of a songbook's contents and indexes, from what it holds and the
// page each item starts on: the pure rules, apart from measuring and
// drawing. `startPages` is per content item, 1-based, 0 for an item that is
// not in the book (it is left out of every list).
class SongbookIndexes
{
public:
    SongbookIndexes() = delete;

    // In book order: a heading per divider, an entry (title, artist) per
    // song printed.
    static QList<SongbookLine> contents(const SongbookContent &content,
                                        const QList<int> &startPages);
    // Every printed song of a song entry by title, and (when the template
    // asks) by its first sung line where that differs from the title, in
    // Hebrew alphabetical order under a heading per letter.
    static QList<SongbookLine> alphabetical(const SongbookContent &content,
                                            const QList<int> &startPages,
                                            const BookTemplate &bookTemplate);
    // Songs under their artist (none: left out), artists in alphabetical
    // order, each artist's songs by title.
    static QList<SongbookLine> byArtist(const SongbookContent &content,
                                        const QList<int> &startPages);
    // Songs under each of their tags, named through `tagNames` (id to name;
    // a tag without a name is left out), limited to the template's
    // tagsIndexTags (ids or names) when it lists any.
    static QList<SongbookLine> byTag(const SongbookContent &content, const QList<int> &startPages,
                                     const BookTemplate &bookTemplate,
                                     const QHash<QString, QString> &tagNames);
};
