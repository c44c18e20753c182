#pragma once

#include "data/records/Playlist.h"
#include "data/records/Song.h"
#include "songbook/SongbookContent.h"

#include <QList>
#include <QStringList>

#include <memory>

// Which songs a songbook prints, and in which order. Songs the library does
// not hold (a selection made before a delete, a playlist entry whose song is
// gone) are left out: a page for a song that does not exist is no use on
// paper.
//
// - All songs, and the library's selection: in title order (the Hebrew
//   collation of the book's indexes), whatever order they were picked in:
//   a book is looked up by title.
// - A playlist: in its set order, each song in the version the playlist
//   plays it in.
class SongbookSongs
{
public:
    using SongList = QList<std::shared_ptr<const Song>>;

    static SongbookContent allSongs(const SongList &library);
    static SongbookContent selection(const SongList &library, const QStringList &selectedIds);
    static SongbookContent playlist(const SongList &library, const Playlist &playlist);

    // The ids of the songs the content prints, in book order.
    static QStringList songIds(const SongbookContent &content);
};
