#pragma once

#include "PlaylistEntryModel.h"
#include "domain/ChordSpelling.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

class AppRouter;
class PlaylistLibrary;

// Everything one playlist screen knows and does, apart from drawing: the
// playlist, its entries resolved against the library, and the moves of the
// screen (drag, version choice, removal, adding songs, perform, open one
// song). One per screen, created by it and gone with it. It follows the
// playlists and the songs, so a song renamed or deleted elsewhere shows at
// once. Every write goes through PlaylistLibrary; a refused one is reported
// to the user and the list stays as stored.
class PlaylistSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistIdChanged)
    /// The playlist and the songs are read; until then (and for good when
    /// the id names no playlist) the screen shows a progress indicator.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY playlistChanged)
    Q_PROPERTY(QString name READ name NOTIFY playlistChanged)
    Q_PROPERTY(PlaylistEntryModel *entries READ entries CONSTANT)
    /// The ids of the entries, in set order.
    Q_PROPERTY(QStringList songIds READ songIds NOTIFY playlistChanged)

public:
    explicit PlaylistSession(QObject *parent = nullptr);
    PlaylistSession(PlaylistLibrary &playlists, AppRouter &router, QObject *parent = nullptr);
    ~PlaylistSession() override;

    QString playlistId() const { return m_playlistId; }
    void setPlaylistId(const QString &id);
    bool isLoaded() const;
    QString name() const;
    PlaylistEntryModel *entries() const { return m_entries; }
    QStringList songIds() const;

    /// A drop: the entry at `from` to the gap `to`, counted before the
    /// entry was taken out.
    Q_INVOKABLE void reorder(int from, int to);
    Q_INVOKABLE void chooseVersion(const QString &songId, const QString &versionName);
    Q_INVOKABLE void removeSong(const QString &songId);
    /// Moves the entry at `index` to the top or the bottom of the set, or
    /// one place up (-1) or down (1); beyond the ends nothing moves.
    Q_INVOKABLE void moveToTop(int index);
    Q_INVOKABLE void moveToBottom(int index);
    Q_INVOKABLE void moveBy(int index, int places);
    /// The song's key in this set, in semitones (held to an octave either
    /// way; 0 plays it as written).
    Q_INVOKABLE void setTransposition(const QString &songId, int semitones);
    /// The song's note in this set; "" takes it away.
    Q_INVOKABLE void setNote(const QString &songId, const QString &note);
    /// What a set key reads as: the written key moved and spelled by the
    /// chord-spelling setting ("Bm"), or the semitones ("+2") for a song
    /// without a key; "" at 0. `spelling` is a ChordSpelling::Choice
    /// (Settings.chordSpelling), passed as a number from QML.
    Q_INVOKABLE static QString setKeyLabel(const QString &writtenKey, int semitones, int spelling);
    /// The songs of the library that a search finds, as the library's own
    /// search finds and orders them (its sort, no tag filter), as {songId,
    /// title, artist, held} maps, `held` when the set has the song: the rows
    /// of the add-songs dialog.
    Q_INVOKABLE QVariantList songChoices(const QString &query = {}) const;
    /// The add-songs dialog's "add": the ticked ids the playlist lacks are
    /// appended in the order they were ticked; unticked ones stay.
    Q_INVOKABLE void addSongs(const QStringList &tickedIds);
    /// The whole set as one page.
    Q_INVOKABLE void perform();
    /// One song in the stage view, with no list to step through.
    Q_INVOKABLE void openSong(const QString &songId);

Q_SIGNALS:
    void playlistIdChanged();
    void playlistChanged();

private:
    void rebuild();
    // Runs a write; a refusal is reported with `prefix`.
    template <class Write>
    void write(const QString &prefix, Write &&write);

    PlaylistLibrary &m_playlists;
    QPointer<AppRouter> m_router;
    PlaylistEntryModel *m_entries;
    QString m_playlistId;
};
