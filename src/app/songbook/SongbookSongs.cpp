/*
 * Builds the list of songs a songbook prints from the song library, and reads back the ids of the
 * songs it prints. All songs and the selection go through the title sort. A playlist keeps its own
 * order and looks each of its songs up by id.
 */
#include "SongbookSongs.h"

#include "songbook/SongbookRules.h"

#include <QHash>
#include <QSet>

SongbookContent SongbookSongs::allSongs(const SongList &library)
{
    return SongbookContent::fromSongs(SongbookRules::sortedByTitle(library));
}

SongbookContent SongbookSongs::selection(const SongList &library, const QStringList &selectedIds)
{
    // In a set, duplicate ids count only once. Ids that no library song carries match nothing, so
    // those songs drop out.
    const QSet<QString> wanted(selectedIds.cbegin(), selectedIds.cend());
    SongList chosen;
    for (const auto &song : library) {
        if (wanted.contains(song->id))
            chosen.append(song);
    }
    return SongbookContent::fromSongs(SongbookRules::sortedByTitle(chosen));
}

SongbookContent SongbookSongs::playlist(const SongList &library, const Playlist &playlist)
{
    // If an id is missing from this map, value() returns a null pointer. The playlist's content is
    // built with that null pointer.
    QHash<QString, std::shared_ptr<const Song>> byId;
    for (const auto &song : library)
        byId.insert(song->id, song);
    return SongbookContent::fromPlaylist(playlist,
                                         [&byId](const QString &id) { return byId.value(id); });
}

QStringList SongbookSongs::songIds(const SongbookContent &content)
{
    QStringList ids;
    for (const SongbookContent::Item &item : content.items) {
        // Items with no song, or whose entry() tests false, add no id.
        if (item.song && item.entry())
            ids.append(item.song->id);
    }
    return ids;
}
