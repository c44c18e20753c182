#include "Playlist.h"

Playlist::Playlist(QString playlistId, QString playlistName)
    : Playlist(std::move(playlistId), std::move(playlistName), Options{})
{
}

Playlist::Playlist(QString playlistId, QString playlistName, const Options &options)
    : id(std::move(playlistId))
    , name(std::move(playlistName))
    , songIds(options.songIds.value_or(QStringList()))
    , createdAt(options.createdAt ? *options.createdAt : QDateTime::currentDateTime())
    , songVersions(options.songVersions.value_or(OrderedStringMap()))
{
}

Playlist Playlist::copyWith(const Changes &changes) const
{
    return Playlist(id, changes.name.value_or(name),
                    {
                        .songIds = changes.songIds.value_or(songIds),
                        .createdAt = createdAt,
                        .songVersions = changes.songVersions.value_or(songVersions),
                    });
}
