/*
 * Holds the shown songs as shared pointers and serves each card's roles. setSongs either updates
 * changed rows in place or resets the whole model. Tag and selection changes refresh one role over
 * all rows. Tags are looked up in an id map and the selection is asked of the owner's test
 * function, each only when a row is read.
 */
#include "SongListModel.h"

using namespace Qt::StringLiterals;

SongListModel::SongListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SongListModel::setSongs(const QList<std::shared_ptr<const Song>> &songs)
{
    // Rows count as the same when each position holds the same pointer or a song with the same id.
    // A song edited into a new pointer that keeps its id still matches.
    const bool sameRows =
        songs.size() == m_songs.size()
        && std::equal(songs.begin(), songs.end(), m_songs.begin(),
                      [](const auto &a, const auto &b) { return a == b || a->id == b->id; });
    if (sameRows) {
        // Songs edited in place (a keystroke in the editor changes one): only
        // their rows are told, so the list keeps its place and its cards.
        qsizetype first = -1;
        qsizetype last = -1;
        // Only the span from the first to the last row whose pointer changed is signalled; edits
        // at rows 3 and 7 report rows 3 through 7.
        for (qsizetype row = 0; row < songs.size(); ++row) {
            if (songs.at(row) != m_songs.at(row)) {
                if (first < 0)
                    first = row;
                last = row;
            }
        }
        m_songs = songs;
        if (first >= 0)
            Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)));
        return;
    }
    // Any other change (other ids, order or length) resets the model; count is signalled only when
    // the length differs.
    const bool countChanges = songs.size() != m_songs.size();
    beginResetModel();
    m_songs = songs;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void SongListModel::setTags(const QList<std::shared_ptr<const Tag>> &tags)
{
    // Rows read tags from this map when drawn, so only the tags role needs refreshing.
    m_tagsById = TagValues::byId(tags);
    allRowsChanged({TagsRole});
}

void SongListModel::selectionChanged()
{
    allRowsChanged({SelectedRole});
}

void SongListModel::allRowsChanged(const QList<int> &roles)
{
    // One signal for the whole range: views refresh only the rows they have
    // built, so this costs the same for 20 songs or 20,000.
    if (!m_songs.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), roles);
}

int SongListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SongListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Song &song = *m_songs.at(index.row());
    switch (role) {
    case SongIdRole:
        return song.id;
    case TitleRole:
        return song.title;
    case ArtistRole:
        return song.artist;
    case TagsRole:
        return TagValues::ofSong(song, m_tagsById);
    case VersionNamesRole:
        return song.versions.keys();
    case SelectedRole:
        // With no selection test set, every song reads as unselected.
        return m_isSelected ? m_isSelected(song.id) : false;
    default:
        return {};
    }
}

QHash<int, QByteArray> SongListModel::roleNames() const
{
    return {{SongIdRole, "songId"},
            {TitleRole, "title"},
            {ArtistRole, "artist"},
            {TagsRole, "tags"},
            {VersionNamesRole, "versionNames"},
            {SelectedRole, "selected"}};
}
