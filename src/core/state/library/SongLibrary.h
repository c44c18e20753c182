#pragma once

#include "data/records/CustomChord.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"
#include "exchange/SongExchange.h"
#include "state/library/SongSearchIndex.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Box;

// The library as the program holds it: every song, tag and custom chord,
// loaded once from the store and kept in step with it. All writes of songs,
// tags and custom chords go through here, so no screen can store a change
// and forget to tell the others: each write reaches the store first (an
// exception leaves the lists as they were) and then updates the lists and
// emits.
//
// Who emits what:
//  - songsReset: the whole song list is new (a load, an import);
//  - songChanged(id): one song was saved, added or removed; song(id) tells
//    which. A keystroke in the editor costs one of these, never a reload;
//  - songsAboutToBeRemoved(ids): a removal of these songs is starting,
//    and the songs and playlists still hold them (DeletedSongs keeps a copy
//    to put back);
//  - songsRemoved(ids): these songs left the store, one or many, before the
//    songChanged or songsReset that says so to the screens. PlaylistLibrary
//    takes them out of the playlists on it;
//  - tagsChanged, customChordsChanged: the list is new or one entry changed.
//
// Lists are in the store's key order (ids by UTF-16 code units; custom
// chords by their order field). Records are immutable values shared with
// whoever reads them.
class SongFileImport;
class SongRepository;

class SongLibrary : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    Q_PROPERTY(int songCount READ songCount NOTIFY songCountChanged)
    Q_PROPERTY(bool storageLost READ isStorageLost NOTIFY storageLostChanged)

public:
    enum class Status {
        // Nothing read yet: the lists are empty.
        Loading,
        Ready,
        // The last read failed: the lists are empty (a stale list would look
        // like the truth) and error() says why.
        Error,
    };
    Q_ENUM(Status)

    explicit SongLibrary(QObject *parent = nullptr);
    ~SongLibrary() override;

    Status status() const { return m_status; }
    QString error() const { return m_error; }
    bool isReady() const { return m_status == Status::Ready; }

    // Reads the three lists from the store now.
    void load();
    // Reads them on the next turn of the event loop, so the caller's window
    // can draw first; several requests in one turn cost one read.
    void loadLater();
    // loadLater(), unless the lists are read or about to be.
    void ensureLoaded();
    // Starts reading the songs box on another thread and, there, turns it
    // into the song list and its search index, so that the load() that
    // follows finds them made (when the box has not changed meanwhile). For
    // the start of the program, while its window is being built.
    void prepareInBackground();
    // The search index of songs(), when the load that is emitting
    // songsReset found it made; none otherwise, or once taken. Valid only
    // while songsReset is being emitted.
    std::optional<SongSearchIndex> takePreparedIndex();

    const QList<std::shared_ptr<const Song>> &songs() const { return m_songs; }
    // By a search of the id-ordered list.
    int songCount() const { return static_cast<int>(m_songs.size()); }
    // The song with this id, or null.
    std::shared_ptr<const Song> song(const QString &id) const;
    const QList<std::shared_ptr<const Tag>> &tags() const { return m_tags; }
    std::shared_ptr<const Tag> tag(const QString &id) const;
    const QList<std::shared_ptr<const CustomChord>> &customChords() const { return m_customChords; }

    // Writes. Each throws the store's error and then changes nothing here,
    // but for one case: when the songs box's files are no longer its own
    // (the data folder was removed or renamed under the program), a saved
    // song is kept here as if stored, among unsavedSongs(), and the library
    // says once that its storage was lost. The user's edit then survives in
    // memory for saving elsewhere, instead of being refused keystroke by
    // keystroke.
    void saveSong(const Song &song);
    // Removes the song; songsRemoved has the playlists follow.
    void removeSong(const QString &id);
    // Removes a song nobody changed since it was made (the editor's new
    // song, left untouched): nothing of the user's goes, so it is not
    // announced as a deletion that could be undone.
    void discardUntouchedSong(const QString &id);
    // Many songs at once, in the given order, then one songsReset rather
    // than a signal per song (each of which would rebuild the library's
    // search index). A failure part-way keeps what was written before it,
    // the lists showing exactly that, and is thrown on.
    void saveSongs(const QList<Song> &songs);
    void removeSongs(const QStringList &ids);
    void saveTag(const Tag &tag);
    void removeTag(const QString &id);
    // Takes the tag off every song that carries it.
    void removeTagFromAllSongs(const QString &tagId);
    void saveCustomChord(const CustomChord &chord);
    void reorderCustomChords(const QStringList &ids);
    void removeCustomChord(const QString &id);
    // Whether writes of songs no longer reach the data folder (see saveSong);
    // storageLostReason() says why.
    bool isStorageLost() const { return !m_storageLost.isEmpty(); }
    QString storageLostReason() const { return m_storageLost; }
    // The songs saved since the storage was lost, as they are now, by id.
    QList<std::shared_ptr<const Song>> unsavedSongs() const;

    // Adds the songs of a song file (SongExchange's rules) and reads the
    // lists again. Throws SongExchange::InvalidFile before changing anything
    // for a file that is not a song file.
    SongExchange::ImportResult importSongs(const QByteArray &bytes);
    // The same for a song file of any kind, read and checked beforehand.
    SongExchange::ImportResult importSongFile(const SongFileImport &file);
    // Stores a song file's songs without reading the lists again: a run over
    // many files reads them once, at its end, through load(). Reading a
    // large library after every small file made a folder import crawl.
    SongExchange::ImportResult storeSongFile(const SongFileImport &file);

Q_SIGNALS:
    void statusChanged();
    void songCountChanged();
    void songsReset();
    void songChanged(const QString &id);
    // Before any of these songs leaves the store: whoever must remember
    // them reads them now.
    void songsAboutToBeRemoved(const QStringList &ids);
    // The songs the store no longer has, in the order they were removed;
    // on a batch refused part-way, those removed before the refusal.
    void songsRemoved(const QStringList &ids);
    void tagsChanged();
    void customChordsChanged();
    void storageLostChanged();
    void unsavedSongsChanged();

private:
    void setStatus(Status status, const QString &error);
    void replaceSongs(QList<std::shared_ptr<const Song>> songs);
    // The list part of saveSong and removeSong, without a signal.
    void putSong(const Song &song);
    // Stores the song, or notes it as unsaved when the storage is lost and
    // returns why (the caller keeps it in the lists, then announces it).
    QString storeSong(const SongRepository &repository, const Song &song);
    void announceUnsaved(const QString &lost);
    void dropSong(const QString &id);
    void reloadTags();
    void reloadCustomChords();
    // Where a song with this id is, or belongs, in the key-ordered list.
    qsizetype songPosition(const QString &id) const;

    Status m_status = Status::Loading;
    QString m_error;
    bool m_loadPending = false;
    QList<std::shared_ptr<const Song>> m_songs;
    // What prepareInBackground() made, for load() to take.
    struct Prepared
    {
        std::weak_ptr<const Box> box;
        qint64 writeOffset = -1;
        QList<std::shared_ptr<const Song>> songs;
        SongSearchIndex index;
    };
    std::shared_ptr<Prepared> m_prepared;
    std::optional<SongSearchIndex> m_preparedIndex;
    QList<std::shared_ptr<const Tag>> m_tags;
    QList<std::shared_ptr<const CustomChord>> m_customChords;
    // Why the songs box stopped writing; "" while it writes.
    QString m_storageLost;
    QStringList m_unsavedIds;
};
