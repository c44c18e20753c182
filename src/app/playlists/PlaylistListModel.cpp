/*
 * Shows the playlists as rows for list views. setPlaylists either keeps the rows and refreshes
 * their data when the same ids come in the same order, or resets the model. data() reads each
 * row's id, name and entry count.
 */
#include "PlaylistListModel.h"

#include <algorithm>

PlaylistListModel::PlaylistListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void PlaylistListModel::setPlaylists(const QList<std::shared_ptr<const Playlist>> &playlists)
{
    // The four-iterator std::equal also compares lengths, so a playlist added, removed or
    // reordered fails the test and leads to a reset.
    const bool sameRows =
        std::equal(playlists.cbegin(), playlists.cend(), m_playlists.cbegin(), m_playlists.cend(),
                   [](const auto &a, const auto &b) { return a->id == b->id; });
    if (sameRows) {
        m_playlists = playlists;
        if (!m_playlists.isEmpty())
            Q_EMIT dataChanged(index(0), index(count() - 1));
        return;
    }
    beginResetModel();
    m_playlists = playlists;
    endResetModel();
    Q_EMIT countChanged();
}

int PlaylistListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Playlist &playlist = *m_playlists.at(index.row());
    switch (role) {
    case PlaylistIdRole:
        return playlist.id;
    case NameRole:
        return playlist.name;
    case SongCountRole:
        // Counts every stored id, including those whose song the library lacks.
        return static_cast<int>(playlist.songIds.size());
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistListModel::roleNames() const
{
    return {{PlaylistIdRole, "playlistId"}, {NameRole, "name"}, {SongCountRole, "songCount"}};
}
