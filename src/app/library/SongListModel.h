#pragma once

#include "TagValues.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QAbstractListModel>
#include <QHash>
#include <QQmlEngine>

#include <functional>
#include <memory>

// The songs the library shows, one row per song card, in the shown order.
//
// The rows are whatever list the owner hands over (the filtered and sorted
// library); the model adds only what a card needs to draw itself. Tags are
// looked up by id when a row is drawn, so a new tag list costs one map and
// no walk over 20,000 songs; the same holds for the selection.
class SongListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The library's list is Library.songs")

    /// Number of rows.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        /// The song's id (text).
        SongIdRole = Qt::UserRole + 1,
        /// The title as stored.
        TitleRole,
        /// The artist; "" for none.
        ArtistRole,
        /// The song's tags that exist, in the song's order, as maps with
        /// "id", "name" and "color" (the stored colour text); empty while
        /// the tags are not loaded.
        TagsRole,
        /// Every version name, in stored order.
        VersionNamesRole,
        /// Whether the song is among the selected ones.
        SelectedRole,
    };
    Q_ENUM(Role)

    using SelectionTest = std::function<bool(const QString &songId)>;

    explicit SongListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_songs.size()); }
    const QList<std::shared_ptr<const Song>> &songs() const { return m_songs; }

    // Replaces the rows. When the new list holds the same songs in the same
    // order (a song was edited in place) the rows are updated rather than
    // reset, so the list keeps its scroll position.
    void setSongs(const QList<std::shared_ptr<const Song>> &songs);
    // The loaded tags; an empty list while they are not loaded.
    void setTags(const QList<std::shared_ptr<const Tag>> &tags);
    // How to tell a selected song; call selectionChanged() when its answers
    // change.
    void setSelectionTest(SelectionTest test) { m_isSelected = std::move(test); }
    void selectionChanged();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void allRowsChanged(const QList<int> &roles);

    QList<std::shared_ptr<const Song>> m_songs;
    TagValues::TagsById m_tagsById;
    SelectionTest m_isSelected;
};
