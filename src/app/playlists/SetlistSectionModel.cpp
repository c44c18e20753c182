/*
 * Serves the set-list sections to QML as a flat list. setSections swaps the whole list inside a
 * model reset and then announces the new count. data maps each role to one field of the row's
 * Section, while the number is derived from the row itself.
 */
#include "SetlistSectionModel.h"

SetlistSectionModel::SetlistSectionModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SetlistSectionModel::setSections(const QList<Section> &sections)
{
    // The reset makes attached views drop every row and read the list again; countChanged follows
    // so the count property reflects the new size.
    beginResetModel();
    m_sections = sections;
    endResetModel();
    Q_EMIT countChanged();
}

int SetlistSectionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows, so any valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant SetlistSectionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Section &section = m_sections.at(index.row());
    switch (role) {
    case SongIdRole:
        return section.songId;
    case NumberRole:
        // The number is not stored: row 0 reads as 1, row 4 as 5.
        return index.row() + 1;
    case TitleRole:
        return section.title;
    case TextRole:
        return section.text;
    case KeyRole:
        return section.key;
    case TranspositionRole:
        return section.transposition;
    case NoteRole:
        return section.note;
    default:
        return {};
    }
}

QHash<int, QByteArray> SetlistSectionModel::roleNames() const
{
    return {{SongIdRole, "songId"}, {NumberRole, "number"}, {TitleRole, "title"},
            {TextRole, "text"},     {KeyRole, "songKey"},   {TranspositionRole, "transposition"},
            {NoteRole, "note"}};
}
