#pragma once

#include "data/records/Song.h"
#include "data/records/Timestamp.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class SongLibrary;

// The working copy of the song an editor shows. Every part of the editor
// reads the song from here and changes it only through update() and
// updateField(); there is no save step: each change is stamped with the
// time, written through the library (so the library screen and any stage
// view follow) and only then becomes the working copy.
//
// Writes are synchronous, so updates apply in the order they are made and
// each starts from the value the earlier ones left: a transposition that
// stores text and key, followed at once by the text field storing the text
// again, keeps the key.
//
// One per song id while an editor shows it (AppState::editedSong); the
// next opening reads the song afresh from the store.
class EditedSong : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<Timestamp()>;

    // Reads the song with this id from the store at once; a store failure
    // leaves no working copy and its description in readError().
    EditedSong(SongLibrary &library, QString songId, QObject *parent = nullptr);
    ~EditedSong() override;

    const QString &songId() const { return m_songId; }
    // None while there is no song with this id (the editor then shows only
    // its loading state, and updateField does nothing).
    const std::optional<Song> &song() const { return m_song; }
    bool isLoaded() const { return m_song.has_value(); }
    // Why the song could not be read when the store failed; empty when it
    // was read or is simply not there.
    const QString &readError() const { return m_readError; }

    // Stores the whole song stamped with the current time, then makes it
    // the working copy. Throws the store's error, and then nothing changed.
    void update(const Song &song);
    // update() of the working copy with exactly these fields changed; the
    // id, the original key and the creation time never change here, and
    // updatedAt is always the time of the change. Does nothing while there
    // is no working copy.
    void updateField(const Song::Changes &changes);

    // Where the time comes from (tests).
    void setClock(Clock clock) { m_clock = std::move(clock); }

Q_SIGNALS:
    // The working copy is another value.
    void songChanged();

private:
    SongLibrary &m_library;
    QString m_songId;
    std::optional<Song> m_song;
    QString m_readError;
    Clock m_clock;
};
