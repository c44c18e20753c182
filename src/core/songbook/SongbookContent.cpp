/*
 * Builds songbook contents from song lists, playlists or saved sections, and turns them back into
 * sections. Each item pairs a section with the song it resolves to; entry() and divider() tell the
 * kinds apart by dynamic_cast, so no kind is stored beside the section.
 */
#include "SongbookContent.h"

const SongEntry *SongbookContent::Item::entry() const
{
    return dynamic_cast<const SongEntry *>(section.get());
}

const SectionDivider *SongbookContent::Item::divider() const
{
    return dynamic_cast<const SectionDivider *>(section.get());
}

SongbookContent SongbookContent::fromSongs(const QList<std::shared_ptr<const Song>> &songs,
                                           const OrderedStringMap &versions)
{
    SongbookContent content;
    content.items.reserve(songs.size());
    // Null songs are skipped; each other song gets a fresh SongEntry, with the version name that
    // versions keeps for its id, if any.
    for (const auto &song : songs) {
        if (!song)
            continue;
        SongEntry entry(song->id);
        if (const auto version = versions.find(song->id))
            entry.versionName = *version;
        content.items.append({std::make_shared<const SongEntry>(std::move(entry)), song});
    }
    return content;
}

SongbookContent SongbookContent::fromPlaylist(const Playlist &playlist, const SongLookup &lookup)
{
    QList<std::shared_ptr<const Song>> songs;
    // Without a lookup nothing is found, so every song is dropped and the content comes out empty.
    for (const QString &id : playlist.songIds) {
        if (auto song = lookup ? lookup(id) : nullptr)
            songs.append(std::move(song));
    }
    return fromSongs(songs, playlist.songVersions);
}

SongbookContent SongbookContent::fromSections(const QList<BookSectionPtr> &sections,
                                              const SongLookup &lookup)
{
    SongbookContent content;
    // Unlike fromPlaylist, an entry whose song is not found stays, with a null song; sections of
    // neither kind are dropped.
    for (const BookSectionPtr &section : sections) {
        if (const auto *entry = dynamic_cast<const SongEntry *>(section.get()))
            content.items.append({section, lookup ? lookup(entry->songId) : nullptr});
        else if (dynamic_cast<const SectionDivider *>(section.get()))
            content.items.append({section, nullptr});
    }
    return content;
}

QList<BookSectionPtr> SongbookContent::toSections() const
{
    QList<BookSectionPtr> sections;
    sections.reserve(items.size());
    for (const Item &item : items)
        sections.append(item.section);
    return sections;
}

int SongbookContent::songCount() const
{
    int count = 0;
    // Dividers and entries whose song is null are not counted.
    for (const Item &item : items)
        count += item.entry() && item.song ? 1 : 0;
    return count;
}
