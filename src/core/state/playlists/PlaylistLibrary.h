#pragma once

#include "data/records/Playlist.h"
#include "data/records/Song.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class SongLibrary;

// The set lists as the program holds them: every playlist, read from the
// store on first use and kept in step with it. Every write of a playlist
// goes through here, reaches the store first (an exception leaves the list
// as it was) and then replaces the record here and emits, so the list
// screen, an open playlist and the library's "add to playlist" all see one
// truth.
//
// Songs are the SongLibrary's: a playlist names them by id, and
// resolve() turns an id into the song to show, or into a placeholder titled
// "(שיר לא נמצא)" when the library has no such song. The SongLibrary says
// which songs it removed (songsRemoved), one or a whole selection, and this
// object takes them out of every playlist that holds them, through the same
// writes as any other change: no one else writes a playlist, so the records
// held here are always the stored ones and a later edit never brings a
// deleted song back.
//
// Signals: playlistsChanged after any change of the list or of one
// playlist (there are few, and every screen shows at most a handful of
// numbers per playlist, so one signal is enough).
class PlaylistLibrary : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)

public:
    enum class Status {
        // Nothing read yet: the list is empty.
        Loading,
        Ready,
        // The last read failed: the list is empty and error() says why.
        Error,
    };
    Q_ENUM(Status)

    explicit PlaylistLibrary(SongLibrary &songs, QObject *parent = nullptr);
    ~PlaylistLibrary() override;

    Status status() const { return m_status; }
    QString error() const { return m_error; }
    bool isReady() const { return m_status == Status::Ready; }

    // Reads the playlists now.
    void load();
    // load(), unless they have been read (or the read failed: call load()
    // to try again).
    void ensureLoaded();

    // In the store's key order.
    const QList<std::shared_ptr<const Playlist>> &playlists() const { return m_playlists; }
    // The playlist with this id, or null.
    std::shared_ptr<const Playlist> playlist(const QString &id) const;

    // The song an entry of a playlist names: the library's song with that
    // id, or a placeholder carrying the id, titled "(שיר לא נמצא)", with
    // one empty version.
    std::shared_ptr<const Song> resolve(const QString &songId) const;
    SongLibrary &songs() const { return m_songs; }

    // Writes. Each throws the store's error and then changes nothing here.
    // Each one that names a playlist by id does nothing when there is none.

    // Stores a new, empty playlist under a fresh id and returns the id. The
    // name is trimmed; an empty name creates nothing and returns "".
    QString create(const QString &name);
    // Keeps songs, versions and creation time; an empty (trimmed) name
    // renames nothing. Returns whether a write happened.
    bool rename(const QString &playlistId, const QString &name);
    // The playlist only; its songs stay in the library.
    void remove(const QString &playlistId);
    // Moves an entry as a drag reports it (see reordered()).
    void reorder(const QString &playlistId, int oldIndex, int newIndex);
    // Records the version this playlist plays for a song. An empty name is
    // ignored.
    void setSongVersion(const QString &playlistId, const QString &songId,
                        const QString &versionName);
    // Takes out the first entry of the song. Its recorded version stays, so
    // adding the song again brings the choice back.
    void removeSong(const QString &playlistId, const QString &songId);
    // The set key of a song in this playlist: semitones, held to
    // -kMaxTransposition..kMaxTransposition; 0 takes the entry out.
    void setSongTransposition(const QString &playlistId, const QString &songId, int semitones);
    // The song's note in this playlist, trimmed and cut to kMaxNoteLength;
    // an empty one takes the entry out.
    void setSongNote(const QString &playlistId, const QString &songId, const QString &note);
    // Appends the songs the playlist does not hold yet, in the given order,
    // and returns how many were appended. Stores the playlist even when
    // nothing is new (an unchanged copy), as a dialog's "add" does.
    int addSongs(const QString &playlistId, const QStringList &songIds);

    // Puts the entries `before` had of these songs back into the playlist
    // of that id (see withSongsPutBack): the undo of a song deletion. Does
    // nothing when the playlist is gone or already holds them.
    void putBackSongs(const Playlist &before, const QStringList &songIds);

    // The rules behind the writes, for the screens and the tests.

    static constexpr int kMaxNoteLength = 200;

    // The playlist without any entry of these songs, nor their versions,
    // set keys and notes.
    static Playlist withoutSongs(const Playlist &playlist, const QStringList &songIds);
    // `current` with the entries `before` had of these songs back in their
    // places (each at its old index, or at the end when the list has become
    // shorter), and their versions, set keys and notes as they were. Songs
    // `current` still holds are left as they are.
    static Playlist withSongsPutBack(const Playlist &current, const Playlist &before,
                                     const QStringList &songIds);
    // The playlists as their list shows them: by name in the Hebrew
    // collation (numbers by value), ties by creation; or newest first.
    static QList<std::shared_ptr<const Playlist>>
    listOrder(QList<std::shared_ptr<const Playlist>> playlists, bool newestFirst);

    // A drag's move: the id at oldIndex taken out and put back at newIndex,
    // where newIndex counts the list before the dragged entry was taken out
    // (so moving the first of three to the end is (0, 3)). Indexes out of
    // range leave the list as it is.
    static QStringList reordered(const QStringList &ids, int oldIndex, int newIndex);
    // `ids` followed by each of `added` it does not hold yet, in order (an
    // id given twice is added once).
    static QStringList withSongsAdded(const QStringList &ids, const QStringList &added);
    // The version the set list performs for a song: the recorded one when
    // the song still has it, else its first; "" for a song with no versions.
    static QString versionToPerform(const Playlist &playlist, const Song &song);
    // What a playlist row's version choice shows: the recorded name, or the
    // first version when nothing is recorded; "" when the recorded name is
    // no longer one of the song's versions.
    static QString versionChoice(const Playlist &playlist, const Song &song);

Q_SIGNALS:
    void statusChanged();
    void playlistsChanged();

private:
    void setStatus(Status status, const QString &error);
    // Stores the playlist and takes it into the list in place of the old
    // record.
    void store(const Playlist &playlist);
    // Takes songs the library removed out of every playlist that holds
    // them. A refused write is the store's to keep: the playlists are read
    // again, so what is held is what is stored.
    void takeOutSongs(const QStringList &songIds);

    SongLibrary &m_songs;
    Status m_status = Status::Loading;
    QString m_error;
    QList<std::shared_ptr<const Playlist>> m_playlists;
};
