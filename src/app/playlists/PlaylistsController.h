#pragma once

#include "PlaylistListModel.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The playlists as screens see them (QML singleton `Playlists`): the list
// of every playlist in the order the user reads it (PlaylistLibrary::listOrder), its loading state,
// and the actions of the list screen and of the library's "add to playlist". Every action catches
// the store's error and reports it to the user; what the user is told after adding songs is decided
// here too, so the rules are tested in C++.
class PlaylistsController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Playlists)
    QML_SINGLETON

    Q_PROPERTY(PlaylistListModel *model READ model CONSTANT)
    Q_PROPERTY(PlaylistLibrary::Status status READ status NOTIFY statusChanged)
    /// The failure's own description while status is Error.
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    /// The list's order: by name in the Hebrew collation (false, the
    /// default) or the newest first. Kept for the run.
    Q_PROPERTY(bool newestFirst READ newestFirst WRITE setNewestFirst NOTIFY newestFirstChanged)

public:
    // No default argument: Qt 6.4 would prefer a default constructor over
    // create() and build a second controller.
    PlaylistsController(PlaylistLibrary &playlists, QObject *parent);

    static PlaylistsController *instance();
    static PlaylistsController *create(QQmlEngine *, QJSEngine *);

    PlaylistListModel *model() const { return m_model; }
    PlaylistLibrary::Status status() const { return m_playlists.status(); }
    QString error() const { return m_playlists.error(); }
    bool newestFirst() const { return m_newestFirst; }
    void setNewestFirst(bool newestFirst);

    /// Stores a new, empty playlist; an empty name (after trimming) does
    /// nothing. Returns the new id, or "".
    Q_INVOKABLE QString create(const QString &name);
    /// Renames; an empty name does nothing.
    Q_INVOKABLE void rename(const QString &playlistId, const QString &name);
    Q_INVOKABLE void remove(const QString &playlistId);
    /// The name of a playlist, "" when there is none.
    Q_INVOKABLE QString nameOf(const QString &playlistId) const;

    /// The start of "add the selected songs to a playlist": whether to ask
    /// which playlist. Nothing to add gives false; no playlist tells the
    /// user to create one first and gives false.
    Q_INVOKABLE bool prepareAddToPlaylist(const QStringList &songIds);
    /// Adds the songs the playlist lacks, in the given order, and tells the
    /// user how many songs were added: all that were given, those it
    /// already held included.
    Q_INVOKABLE void addToPlaylist(const QString &playlistId, const QStringList &songIds);

Q_SIGNALS:
    void statusChanged();
    void newestFirstChanged();

private:
    PlaylistLibrary &m_playlists;
    PlaylistListModel *m_model;
    bool m_newestFirst = false;

    void refreshModel();
};
