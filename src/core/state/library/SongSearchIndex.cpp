#include "SongSearchIndex.h"

#include <algorithm>
#include <numeric>

namespace {

// Ends each title in the joined text. A query without it cannot match
// across the end of a title, so a match in the joined text is a match in
// one title; a query with it (a line break cannot be typed into the search
// field, but may be pasted) is tested title by title.
constexpr QChar kTitleEnd = u'\n';

// A title for sorting. Most titles differ within their first eight code
// units, so those are packed into two integers that compare in the same
// order (padding with 0, the smallest code unit, keeps a shorter title
// first); only titles equal that far are compared as texts. Ties go by
// position.
struct TitleKey
{
    quint64 head[2];
    QStringView text;
    int position;

    static TitleKey of(QStringView text, int position)
    {
        TitleKey key{{0, 0}, text, position};
        for (qsizetype i = 0; i < 8; ++i) {
            const quint64 unit = i < text.size() ? text[i].unicode() : 0;
            key.head[i / 4] |= unit << (48 - 16 * (i % 4));
        }
        return key;
    }

    bool operator<(const TitleKey &other) const
    {
        if (head[0] != other.head[0])
            return head[0] < other.head[0];
        if (head[1] != other.head[1])
            return head[1] < other.head[1];
        const int byText = text.compare(other.text, Qt::CaseSensitive);
        return byText != 0 ? byText < 0 : position < other.position;
    }
};

} // namespace

SongSearchIndex::SongSearchIndex(QList<std::shared_ptr<const Song>> songs)
    : m_songs(std::move(songs))
{
    const auto n = static_cast<size_t>(m_songs.size());
    m_titleStart.reserve(n + 1);
    m_artistOf.reserve(n);
    m_tagsBegin.reserve(n + 1);
    // Artists as stored, each once; a library has far fewer artists than
    // songs, so lowering and ranking them is done per distinct artist.
    QHash<QString, int> rawArtistIndex;
    std::vector<QString> rawArtists;
    std::vector<int> rawArtistOf;
    rawArtistOf.reserve(n);
    for (const auto &song : std::as_const(m_songs)) {
        m_titleStart.push_back(m_titles.size());
        m_titles += song->title.toLower();
        m_titles += kTitleEnd;

        auto artist = rawArtistIndex.constFind(song->artist);
        if (artist == rawArtistIndex.cend()) {
            artist = rawArtistIndex.insert(song->artist, static_cast<int>(rawArtists.size()));
            rawArtists.push_back(song->artist);
        }
        rawArtistOf.push_back(*artist);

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
    m_titleStart.push_back(m_titles.size());
    m_titles.squeeze();

    // Artists that differ only in case lower to one entry: their search
    // answer is the same.
    QHash<QString, int> lowerArtistIndex;
    std::vector<int> lowerOfRaw;
    lowerOfRaw.reserve(rawArtists.size());
    for (const QString &artist : rawArtists) {
        const QString lower = artist.toLower();
        auto found = lowerArtistIndex.constFind(lower);
        if (found == lowerArtistIndex.cend()) {
            found = lowerArtistIndex.insert(lower, static_cast<int>(m_lowerArtists.size()));
            m_lowerArtists.push_back(lower);
        }
        lowerOfRaw.push_back(*found);
    }
    for (const int raw : rawArtistOf)
        m_artistOf.push_back(lowerOfRaw[static_cast<size_t>(raw)]);

    // The one sort of many texts: the titles, ties by position (as the
    // stable sort of LibraryFilter leaves them).
    std::vector<TitleKey> titles;
    titles.reserve(n);
    for (const auto &song : std::as_const(m_songs))
        titles.push_back(TitleKey::of(song->title, static_cast<int>(titles.size())));
    std::sort(titles.begin(), titles.end());
    m_byTitle.reserve(n);
    for (const TitleKey &title : titles)
        m_byTitle.push_back(title.position);

    // The artist order without a second sort: the distinct artists ranked,
    // then the title order dealt out into one run per artist, which keeps
    // it within each run.
    std::vector<int> artistByText(rawArtists.size());
    std::iota(artistByText.begin(), artistByText.end(), 0);
    std::sort(artistByText.begin(), artistByText.end(), [&rawArtists](int a, int b) {
        return QString::compare(rawArtists[static_cast<size_t>(a)],
                                rawArtists[static_cast<size_t>(b)], Qt::CaseSensitive)
             < 0;
    });
    std::vector<size_t> songsOf(rawArtists.size(), 0);
    for (const int raw : rawArtistOf)
        ++songsOf[static_cast<size_t>(raw)];
    // Where the next song of each artist goes.
    std::vector<size_t> slot(rawArtists.size());
    size_t runStart = 0;
    for (const int raw : artistByText) {
        slot[static_cast<size_t>(raw)] = runStart;
        runStart += songsOf[static_cast<size_t>(raw)];
    }
    m_byArtist.resize(n);
    for (const int song : m_byTitle)
        m_byArtist[slot[static_cast<size_t>(rawArtistOf[static_cast<size_t>(song)])]++] = song;
}

bool SongSearchIndex::replaceIfSameKeys(qsizetype position, const std::shared_ptr<const Song> &song)
{
    if (position < 0 || position >= m_songs.size() || !song)
        return false;
    const Song &old = *m_songs.at(position);
    if (old.id != song->id || old.title != song->title || old.artist != song->artist
        || old.tags != song->tags)
        return false;
    m_songs[position] = song;
    return true;
}

QList<std::shared_ptr<const Song>> SongSearchIndex::filter(const QString &query,
                                                           const std::optional<QString> &tagFilter,
                                                           SortMode mode) const
{
    const size_t n = m_artistOf.size();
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
    std::vector<char> titleHit;
    if (searching) {
        markTitleHits(lowerQuery, titleHit);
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
            && !titleHit[i]) {
            continue;
        }
        passes[i] = 1;
        ++count;
    }

    if (count == 0)
        return {};
    QList<std::shared_ptr<const Song>> out;
    out.reserve(count);
    for (const int i : mode == SortMode::Artist ? m_byArtist : m_byTitle) {
        if (passes[static_cast<size_t>(i)])
            out.append(m_songs.at(i));
    }
    return out;
}

void SongSearchIndex::markTitleHits(const QString &lowerQuery, std::vector<char> &hits) const
{
    const size_t n = m_artistOf.size();
    hits.assign(n, 0);
    const QStringView titles(m_titles);
    if (lowerQuery.contains(kTitleEnd)) {
        for (size_t i = 0; i < n; ++i) {
            const qsizetype start = m_titleStart[i];
            const QStringView title = titles.sliced(start, m_titleStart[i + 1] - start - 1);
            hits[i] = title.contains(lowerQuery) ? 1 : 0;
        }
        return;
    }
    size_t song = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = titles.indexOf(lowerQuery, from);
        if (at < 0)
            return;
        // Matches come in text order, so the song index only moves on.
        while (m_titleStart[song + 1] <= at)
            ++song;
        hits[song] = 1;
        // One match is enough for a song: go on from the next title.
        from = m_titleStart[song + 1];
    }
}
