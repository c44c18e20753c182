#pragma once

#include "data/records/Playlist.h"
#include "data/records/Song.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <memory>

// The entries of one playlist, one row each in set order: the song each id
// resolves to (a placeholder titled "(שיר לא נמצא)" for a missing one) and
// the version chosen for it in this playlist.
class PlaylistEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each playlist screen's session owns its entries")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        SongIdRole = Qt::UserRole + 1,
        /// The position in the set, counted from 1.
        NumberRole,
        TitleRole,
        /// "" for none.
        ArtistRole,
        /// Every version name of the song, in stored order.
        VersionNamesRole,
        /// The version the row's choice shows; "" when the recorded one is
        /// gone (see PlaylistLibrary::versionChoice).
        ChosenVersionRole,
        /// The library has no song with this id.
        MissingRole,
        /// The semitones the set moves the song by; 0 as written.
        TranspositionRole,
        /// The key of the performed version as written; "" when it has
        /// none.
        WrittenKeyRole,
        /// The song's note in this set; "" for none.
        NoteRole,
    };
    Q_ENUM(Role)

    struct Entry
    {
        std::shared_ptr<const Song> song;
        QString chosenVersion;
        bool missing = false;
        int transposition = 0;
        QString writtenKey;
        QString note;
    };

    explicit PlaylistEntryModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_entries.size()); }
    const QList<Entry> &entries() const { return m_entries; }
    // Replaces the rows. A list whose ids are the old ones with one entry
    // moved, one taken out or some appended is told to views as that
    // change, so a drag or a removal keeps the list where it was scrolled.
    void setEntries(const QList<Entry> &entries);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QStringList ids() const;

    QList<Entry> m_entries;
};
