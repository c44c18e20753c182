#pragma once

#include "data/records/Playlist.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <memory>

// The playlists, one row each, in the store's order: what a playlist's row
// in the list screen and in the "add to playlist" dialog shows.
class PlaylistListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The playlists are Playlists.model")

    /// Number of rows.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        /// The playlist's id.
        PlaylistIdRole = Qt::UserRole + 1,
        NameRole,
        /// Entries of the playlist, missing songs included.
        SongCountRole,
    };
    Q_ENUM(Role)

    explicit PlaylistListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_playlists.size()); }
    // Replaces the rows; a list of the same playlists in the same order is
    // updated in place, so the list keeps its scroll position.
    void setPlaylists(const QList<std::shared_ptr<const Playlist>> &playlists);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<std::shared_ptr<const Playlist>> m_playlists;
};
