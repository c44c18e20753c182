#pragma once

#include "SortMode.h"
#include "data/records/Song.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// LibraryFilter::apply, fast enough to run on every keystroke of a 20,000-
// song library. Everything that depends only on the song list is worked out
// once, when the list is loaded: the lower-cased titles, laid end to end in
// one text (one search through it costs far less than 20,000 searches of
// short texts, whose set-up would dominate); the distinct lower-cased
// artists and distinct tag ids (a few hundred artists and a few dozen tags
// serve thousands of songs, so each is tested once per keystroke, not once
// per song); and the full order of the list in each sort mode. A keystroke
// then marks the songs that pass and walks the presorted order, which is
// the sorted result without sorting.
//
// The answer is exactly LibraryFilter::apply's, ties included: the orders
// break ties by position in the list, as the stable sort does.
class SongSearchIndex
{
public:
    SongSearchIndex() = default;
    explicit SongSearchIndex(QList<std::shared_ptr<const Song>> songs);

    const QList<std::shared_ptr<const Song>> &songs() const { return m_songs; }

    QList<std::shared_ptr<const Song>>
    filter(const QString &query, const std::optional<QString> &tagFilter, SortMode mode) const;

private:
    // Sets hits[i] for each song whose lower-cased title holds lowerQuery.
    void markTitleHits(const QString &lowerQuery, std::vector<char> &hits) const;

    QList<std::shared_ptr<const Song>> m_songs;
    // Per song, by position in m_songs:
    // the lower-cased titles, each followed by a line break; song i's title
    // starts at m_titleStart[i] and ends one before m_titleStart[i + 1].
    QString m_titles;
    std::vector<qsizetype> m_titleStart;
    std::vector<int> m_artistOf; // into m_lowerArtists
    // Song i's tags are m_tagRefs[m_tagsBegin[i] .. m_tagsBegin[i + 1]),
    // each an index into m_lowerTagIds.
    std::vector<int> m_tagsBegin;
    std::vector<int> m_tagRefs;
    // Distinct values.
    std::vector<QString> m_lowerArtists;
    std::vector<QString> m_lowerTagIds; // parallel to the ids in m_tagIndex
    QHash<QString, int> m_tagIndex;     // tag id as stored -> its index
    // Positions in m_songs, sorted, one list per SortMode.
    std::vector<int> m_byTitle;
    std::vector<int> m_byArtist;
};
