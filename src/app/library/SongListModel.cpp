#include "SongListModel.h"

using namespace Qt::StringLiterals;

SongListModel::SongListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SongListModel::setSongs(const QList<std::shared_ptr<const Song>> &songs)
{
    const bool sameRows = songs.size() == m_songs.size()
        && std::equal(songs.begin(), songs.end(), m_songs.begin(),
                      [](const auto &a, const auto &b) { return a == b || a->id == b->id; });
    if (sameRows) {
        m_songs = songs;
        allRowsChanged({});
        return;
    }
    const bool countChanges = songs.size() != m_songs.size();
    beginResetModel();
    m_songs = songs;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void SongListModel::setTags(const QList<std::shared_ptr<const Tag>> &tags)
{
    m_tagsById.clear();
    m_tagsById.reserve(tags.size());
    for (const auto &tag : tags)
        m_tagsById.insert(tag->id, tag);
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
        return tagsOf(song);
    case VersionNamesRole:
        return song.versions.keys();
    case SelectedRole:
        return m_isSelected ? m_isSelected(song.id) : false;
    default:
        return {};
    }
}

QVariantList SongListModel::tagsOf(const Song &song) const
{
    QVariantList result;
    for (const QString &id : song.tags) {
        const auto found = m_tagsById.constFind(id);
        if (found == m_tagsById.constEnd())
            continue; // a tag deleted since, or not loaded yet
        const Tag &tag = **found;
        result.append(QVariantMap{{u"id"_s, tag.id},
                                  {u"name"_s, tag.name},
                                  {u"color"_s, tag.color.value_or(QString())}});
    }
    return result;
}

QHash<int, QByteArray> SongListModel::roleNames() const
{
    return {{SongIdRole, "songId"},     {TitleRole, "title"},
            {ArtistRole, "artist"},     {TagsRole, "tags"},
            {VersionNamesRole, "versionNames"}, {SelectedRole, "selected"}};
}
