/*
 * Builds a songbook's index pages as lists of lines: a table of contents in book order, an
 * alphabetical index under letter headings, and indexes grouped by artist or by tag. startPages
 * runs parallel to content.items; a page of 0, or one missing past the list's end (value() then
 * gives 0), marks an item as not printed, which keeps it out of every index but the contents.
 * Sorting uses SongbookRules::titleLess with a stable sort, so equal texts keep book order.
 */
#include "SongbookIndexes.h"

#include "SongbookRules.h"

#include <QMap>

#include <algorithm>
#include <functional>

namespace SongbookIndexesEntries {

// One index line before sorting: the text sorted on, the artist or nothing as detail, and the
// song's start page.
struct Entry
{
    QString text;
    SongbookLine::Kind kind;
    QString detail;
    int page;
};

void sortByText(QList<Entry> &entries)
{
    // Stable, so entries with equal text keep the order they were added in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return SongbookRules::titleLess(a.text, b.text);
    });
}

// The items an index lists: song entries with a song, printed.
bool isIndexed(const SongbookContent::Item &item, int startPage)
{
    return item.entry() && item.song && startPage != 0;
}

// Songs grouped under names, the names in collation order, each group's
// songs by title.
QList<SongbookLine> grouped(const SongbookContent &content, const QList<int> &startPages,
                            const std::function<QStringList(const Song &)> &groupsOf)
{
    // QMap orders its keys by plain string comparison, so the names are sorted again by titleLess
    // below.
    QMap<QString, QList<Entry>> groups;
    for (qsizetype i = 0; i < content.items.size(); ++i) {
        const auto &item = content.items[i];
        if (!isIndexed(item, startPages.value(i)))
            continue;
        // A song in several groups, e.g. two named tags, is listed under each; a song with no
        // groups is not listed at all.
        for (const QString &group : groupsOf(*item.song))
            groups[group].append(
                {item.song->title, SongbookLine::Kind::Entry, {}, startPages.value(i)});
    }
    QStringList names = groups.keys();
    std::stable_sort(names.begin(), names.end(), SongbookRules::titleLess);
    QList<SongbookLine> lines;
    for (const QString &name : names) {
        // Headings carry page 0, and grouped entries drop the artist detail.
        lines.append({SongbookLine::Kind::Heading, name, {}, 0});
        QList<Entry> entries = groups.value(name);
        sortByText(entries);
        for (const Entry &entry : entries)
            lines.append({entry.kind, entry.text, {}, entry.page});
    }
    return lines;
}

} // namespace SongbookIndexesEntries

QList<SongbookLine> SongbookIndexes::contents(const SongbookContent &content,
                                              const QList<int> &startPages)
{
    QList<SongbookLine> lines;
    for (qsizetype i = 0; i < content.items.size(); ++i) {
        const auto &item = content.items[i];
        // A divider becomes a heading with its own page; an entry whose song is null is left out,
        // and songs are listed even when unprinted.
        if (const auto *divider = item.divider())
            lines.append({SongbookLine::Kind::Heading, divider->title, {}, startPages.value(i)});
        else if (item.song)
            lines.append({SongbookLine::Kind::Entry, item.song->title, item.song->artist,
                          startPages.value(i)});
    }
    return lines;
}

QList<SongbookLine> SongbookIndexes::alphabetical(const SongbookContent &content,
                                                  const QList<int> &startPages,
                                                  const BookTemplate &bookTemplate)
{
    using SongbookIndexesEntries::Entry;
    QList<Entry> entries;
    for (qsizetype i = 0; i < content.items.size(); ++i) {
        const auto &item = content.items[i];
        const int page = startPages.value(i);
        if (!SongbookIndexesEntries::isIndexed(item, page))
            continue;
        entries.append({item.song->title, SongbookLine::Kind::Entry, item.song->artist, page});
        // With first lines on, a song may add a second entry under the first line of the version
        // it prints.
        if (bookTemplate.indexOptions.firstLinesInIndex) {
            const QString version =
                SongbookRules::versionToPrint(*item.song, item.entry(), bookTemplate);
            const QString first = SongbookRules::firstLine(item.song->versions.value(version));
            // A first line that repeats the title, compared case-insensitively against the
            // simplified title, adds nothing, so a song is not listed twice under one text.
            if (!first.isEmpty()
                && first.compare(item.song->title.simplified(), Qt::CaseInsensitive) != 0)
                entries.append({first, SongbookLine::Kind::FirstLine, {}, page});
        }
    }
    SongbookIndexesEntries::sortByText(entries);
    QList<SongbookLine> lines;
    QString letter;
    // Entries arrive sorted, so a heading is added each time the index letter changes; if
    // indexLetter gives "A" for two entries and then "B" for a third, the lines are A, two
    // entries, B, one entry.
    for (const Entry &entry : entries) {
        const QString next = SongbookRules::indexLetter(entry.text);
        if (next != letter) {
            letter = next;
            lines.append({SongbookLine::Kind::Heading, letter, {}, 0});
        }
        lines.append({entry.kind, entry.text, entry.detail, entry.page});
    }
    return lines;
}

QList<SongbookLine> SongbookIndexes::byArtist(const SongbookContent &content,
                                              const QList<int> &startPages)
{
    return SongbookIndexesEntries::grouped(content, startPages, [](const Song &song) {
        // A blank artist puts the song in no group, so it is not in this index.
        const QString artist = song.artist.simplified();
        return artist.isEmpty() ? QStringList() : QStringList{artist};
    });
}

QList<SongbookLine> SongbookIndexes::byTag(const SongbookContent &content,
                                           const QList<int> &startPages,
                                           const BookTemplate &bookTemplate,
                                           const QHash<QString, QString> &tagNames)
{
    const auto &only = bookTemplate.indexOptions.tagsIndexTags;
    return SongbookIndexesEntries::grouped(content, startPages, [&](const Song &song) {
        QStringList names;
        for (const QString &id : song.tags) {
            // Tags without a name in tagNames are skipped.
            const QString name = tagNames.value(id);
            if (name.isEmpty())
                continue;
            // A set, non-empty list limits the index to tags whose id or name it holds; an unset
            // or empty list keeps every named tag.
            if (only && !only->isEmpty() && !only->contains(id) && !only->contains(name))
                continue;
            names.append(name);
        }
        return names;
    });
}
