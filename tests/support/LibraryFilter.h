#pragma once

#include "data/records/Song.h"
#include "state/library/LibrarySort.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What the library shows of a song list: the search, the tag filter and the
// sort, as one pure function. It is the reference for SongSearchIndex,
// which gives the same answer faster, and it serves callers that filter a
// list once.
//
// Search: the query is lower-cased as a whole and not trimmed; a song
// passes when the query is empty or is a plain substring of its lower-cased
// title, artist or one of its lower-cased tag ids (ids, not names: that is
// what a song holds). Tag filter: the song's tags hold the id exactly.
// Order: by UTF-16 code units, case-sensitive and without locale, so an
// empty artist comes first, capitals before small letters and Latin before
// Hebrew; the sort is stable, songs with equal keys keep the input order.
class LibraryFilter
{
public:
    static QList<std::shared_ptr<const Song>> apply(const QList<std::shared_ptr<const Song>> &songs,
                                                    const QString &query,
                                                    const std::optional<QString> &tagFilter,
                                                    SortMode mode);

    // The search test alone; lowerQuery is the query already lower-cased.
    static bool matchesSearch(const Song &song, const QString &lowerQuery);
    static bool passesTagFilter(const Song &song, const std::optional<QString> &tagFilter);
    // The order of two songs in the given mode: negative, zero for equal
    // keys, positive.
    static int compare(const Song &a, const Song &b, SortMode mode);
    static bool lessThan(const Song &a, const Song &b, SortMode mode)
    {
        return compare(a, b, mode) < 0;
    }
};
