#pragma once

#include "data/records/BookSection.h"
#include "data/records/OrderedStringMap.h"
#include "data/records/Playlist.h"
#include "data/records/SectionDivider.h"
#include "data/records/Song.h"
#include "data/records/SongEntry.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What goes into a songbook, in book order: songs (each a SongEntry with its
// own version and transposition, and the song it names) and dividers. The
// template says how the book looks; the content says what is in it. A
// template's own `sections` are a saved content (toSections/fromSections).
//
// A plain value: the songs are the library's shared, immutable records, so
// a content may be handed to a renderer on another thread.
class SongbookContent
{
public:
    using SongLookup = std::function<std::shared_ptr<const Song>(const QString &songId)>;

    struct Item
    {
        // A SongEntry or a SectionDivider (any other kind is left out when
        // a content is built).
        BookSectionPtr section;
        // The song a SongEntry names; null for a divider, and for an entry
        // whose song is not in the library (it is left out of the book).
        std::shared_ptr<const Song> song;

        const SongEntry *entry() const;
        const SectionDivider *divider() const;
    };

    QList<Item> items;

    // Each song as an entry, in the order given; `versions` (song id to
    // version name, as a playlist keeps them) chooses versions.
    static SongbookContent fromSongs(const QList<std::shared_ptr<const Song>> &songs,
                                     const OrderedStringMap &versions = {});
    // A set list: its songs in playing order, each in the version it plays.
    // Songs the lookup does not find are left out.
    static SongbookContent fromPlaylist(const Playlist &playlist, const SongLookup &lookup);
    // A saved content: sections of unknown kinds are left out; entries keep
    // their songs even when the lookup does not find them (song null).
    static SongbookContent fromSections(const QList<BookSectionPtr> &sections,
                                        const SongLookup &lookup);

    QList<BookSectionPtr> toSections() const;

    // Songs with a song to print.
    int songCount() const;
    bool isEmpty() const { return items.isEmpty(); }
};
