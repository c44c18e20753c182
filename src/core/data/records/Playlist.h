#pragma once

#include "OrderedStringMap.h"
#include "data/box_store/BoxRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// A named set list: songs in playing order, and for some of them the
// version to play. Stored in the box "playlists" under its id.
//
// Playlists have no value equality: screens tell them apart by id.
class Playlist : public BoxRecord
{
public:
    struct Options
    {
        std::optional<QStringList> songIds = {};
        // Default: the current local time.
        std::optional<QDateTime> createdAt = {};
        std::optional<OrderedStringMap> songVersions = {};
    };

    // The id and creation time are always carried over.
    struct Changes
    {
        std::optional<QString> name = {};
        std::optional<QStringList> songIds = {};
        std::optional<OrderedStringMap> songVersions = {};
    };

    Playlist(QString id, QString name);
    Playlist(QString id, QString name, const Options &options);

    Playlist copyWith(const Changes &changes) const;

    QString id;
    QString name;
    // Song ids in playing order. The program's ways of adding songs never
    // add an id twice, but a stored list may hold one twice.
    QStringList songIds;
    QDateTime createdAt;
    // Song id to the name of the version this playlist plays for it.
    OrderedStringMap songVersions;
};
