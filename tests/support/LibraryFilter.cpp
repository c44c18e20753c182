/*
 * Filters a song list by tag and search, then sorts what is left: apply lower-cases the query
 * once, keeps each song that passes both tests, and stable-sorts the result with compare. compare
 * orders by artist only in Artist mode, and falls back to the title for artist ties or in any
 * other mode.
 */
#include "LibraryFilter.h"

#include <algorithm>

QList<std::shared_ptr<const Song>>
LibraryFilter::apply(const QList<std::shared_ptr<const Song>> &songs, const QString &query,
                     const std::optional<QString> &tagFilter, SortMode mode)
{
    const QString lowerQuery = query.toLower();
    QList<std::shared_ptr<const Song>> out;
    for (const auto &song : songs) {
        if (passesTagFilter(*song, tagFilter) && matchesSearch(*song, lowerQuery))
            out.append(song);
    }
    // stable_sort keeps songs with equal keys in their input order, so two songs with the same
    // title in Title mode stay as they were given.
    std::stable_sort(out.begin(), out.end(),
                     [mode](const auto &a, const auto &b) { return compare(*a, *b, mode) < 0; });
    return out;
}

bool LibraryFilter::matchesSearch(const Song &song, const QString &lowerQuery)
{
    if (lowerQuery.isEmpty())
        return true;
    if (song.title.toLower().contains(lowerQuery) || song.artist.toLower().contains(lowerQuery))
        return true;
    return std::any_of(song.tags.cbegin(), song.tags.cend(), [&lowerQuery](const QString &tagId) {
        return tagId.toLower().contains(lowerQuery);
    });
}

bool LibraryFilter::passesTagFilter(const Song &song, const std::optional<QString> &tagFilter)
{
    // With no tag filter every song passes; otherwise the id must be one of the song's tag ids
    // exactly.
    return !tagFilter || song.tags.contains(*tagFilter);
}

int LibraryFilter::compare(const Song &a, const Song &b, SortMode mode)
{
    // QString::compare without a locale compares UTF-16 code units.
    if (mode == SortMode::Artist) {
        const int byArtist = QString::compare(a.artist, b.artist, Qt::CaseSensitive);
        if (byArtist != 0)
            return byArtist;
    }
    return QString::compare(a.title, b.title, Qt::CaseSensitive);
}
