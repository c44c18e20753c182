/*
 * Builds tag rows from tag records, either all tags sorted by NameOrder or one song's existing
 * tags in its own order, and serves them as id, name and colour roles. setEntries replaces the
 * rows whole only when they differ from those shown, and append adds one row at the end.
 */
#include "TagListModel.h"

#include "state/library/NameOrder.h"

#include <algorithm>

TagListModel::TagListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

TagListModel::Entry TagListModel::entryOf(const Tag &tag)
{
    // A tag without a colour gives "", never a null variant.
    return {tag.id, tag.name, tag.color.value_or(QString())};
}

QList<TagListModel::Entry> TagListModel::entriesOfAll(const QList<std::shared_ptr<const Tag>> &tags)
{
    QList<Entry> result;
    result.reserve(tags.size());
    for (const auto &tag : NameOrder::tags(tags))
        result.append(entryOf(*tag));
    return result;
}

QList<TagListModel::Entry> TagListModel::entriesOfSong(const Song &song,
                                                       const TagValues::TagsById &tags)
{
    QList<Entry> result;
    // Each id is looked up in the map and missing ones are dropped, so the result can be shorter
    // than song.tags.
    for (const QString &id : song.tags) {
        const auto found = tags.constFind(id);
        if (found != tags.constEnd())
            result.append(entryOf(**found));
    }
    return result;
}

void TagListModel::setEntries(const QList<Entry> &entries)
{
    // Entries compare all three fields, so rows equal to those shown skip the reset and keep the
    // chips.
    if (entries == m_entries)
        return;
    const bool counted = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = entries;
    endResetModel();
    // count is signalled after the reset has finished and only when the length changed.
    if (counted)
        Q_EMIT countChanged();
}

void TagListModel::append(const Entry &entry)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_entries.append(entry);
    endInsertRows();
    // An append always adds one row, so countChanged follows each insert.
    Q_EMIT countChanged();
}

bool TagListModel::containsName(const QString &name) const
{
    return std::ranges::any_of(m_entries,
                               [&name](const Entry &entry) { return entry.name == name; });
}

int TagListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TagListModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes, indexes with a parent and rows out of range all give an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case TagIdRole:
        return entry.id;
    case NameRole:
    // DisplayRole gives the name too, for views that read the default role.
    case Qt::DisplayRole:
        return entry.name;
    case ColorRole:
        return entry.color;
    }
    return {};
}

QHash<int, QByteArray> TagListModel::roleNames() const
{
    return {{TagIdRole, "tagId"}, {NameRole, "name"}, {ColorRole, "color"}};
}
