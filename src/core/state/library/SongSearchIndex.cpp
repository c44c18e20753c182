#include "SongSearchIndex.h"

#include "LibraryFilter.h"

#include <algorithm>
#include <numeric>

SongSearchIndex::SongSearchIndex(QList<std::shared_ptr<Song>> songs)
    : m_songs(std::move(songs))
{
    const auto n = static_cast<size_t>(m_songs.size());
    m_lowerTitles.reserve(n);
    m_artistOf.reserve(n);
    m_tagsBegin.reserve(n + 1);
    QHash<QString, int> artistIndex;
    for (const auto &song : std::as_const(m_songs)) {
        m_lowerTitles.push_back(song->title.toLower());

        // Artists that differ only in case lower to one entry: their search
        // answer is the same.
        const QString lowerArtist = song->artist.toLower();
        auto artist = artistIndex.constFind(lowerArtist);
        if (artist == artistIndex.cend()) {
            artist = artistIndex.insert(lowerArtist, static_cast<int>(m_lowerArtists.size()));
            m_lowerArtists.push_back(lowerArtist);
        }
        m_artistOf.push_back(*artist);

        m_tagsBegin.push_back(static_cast<int>(m_tagRefs.size()));
        for (const QString &tagId : song->tags) {
            // Exact ids: the tag filter compares them as stored.
            auto tag = m_tagIndex.constFind(tagId);
            if (tag == m_tagIndex.cend()) {
                tag = m_tagIndex.insert(tagId, static_cast<int>(m_lowerTagIds.size()));
                m_lowerTagIds.push_back(tagId.toLower());
            }
            m_tagRefs.push_back(*tag);
        }
    }
    m_tagsBegin.push_back(static_cast<int>(m_tagRefs.size()));

    const auto orderBy = [this, n](SortMode mode) {
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this, mode](int a, int b) {
            const Song &songA = *m_songs.at(a);
            const Song &songB = *m_songs.at(b);
            if (LibraryFilter::lessThan(songA, songB, mode))
                return true;
            if (LibraryFilter::lessThan(songB, songA, mode))
                return false;
            return a < b;
        });
        return order;
    };
    m_byTitle = orderBy(SortMode::Title);
    m_byArtist = orderBy(SortMode::Artist);
}

QList<std::shared_ptr<Song>> SongSearchIndex::filter(const QString &query,
                                                     const std::optional<QString> &tagFilter,
                                                     SortMode mode) const
{
    const size_t n = m_lowerTitles.size();
    int filterTag = -1;
    if (tagFilter) {
        const auto found = m_tagIndex.constFind(*tagFilter);
        if (found == m_tagIndex.cend())
            return {};
        filterTag = *found;
    }

    const QString lowerQuery = query.toLower();
    const bool searching = !lowerQuery.isEmpty();
    std::vector<char> artistHit;
    std::vector<char> tagHit;
    if (searching) {
        artistHit.reserve(m_lowerArtists.size());
        for (const QString &artist : m_lowerArtists)
            artistHit.push_back(artist.contains(lowerQuery) ? 1 : 0);
        tagHit.reserve(m_lowerTagIds.size());
        for (const QString &tagId : m_lowerTagIds)
            tagHit.push_back(tagId.contains(lowerQuery) ? 1 : 0);
    }

    std::vector<char> passes(n, 0);
    qsizetype count = 0;
    for (size_t i = 0; i < n; ++i) {
        const int *tagsBegin = m_tagRefs.data() + m_tagsBegin[i];
        const int *tagsEnd = m_tagRefs.data() + m_tagsBegin[i + 1];
        if (filterTag >= 0 && std::find(tagsBegin, tagsEnd, filterTag) == tagsEnd)
            continue;
        if (searching && !artistHit[static_cast<size_t>(m_artistOf[i])]
            && std::none_of(tagsBegin, tagsEnd,
                            [&tagHit](int tag) { return tagHit[static_cast<size_t>(tag)] != 0; })
            && !m_lowerTitles[i].contains(lowerQuery)) {
            continue;
        }
        passes[i] = 1;
        ++count;
    }

    if (count == 0)
        return {};
    QList<std::shared_ptr<Song>> out;
    out.reserve(count);
    for (const int i : mode == SortMode::Artist ? m_byArtist : m_byTitle) {
        if (passes[static_cast<size_t>(i)])
            out.append(m_songs.at(i));
    }
    return out;
}
