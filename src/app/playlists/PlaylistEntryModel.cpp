/*
 * Holds one playlist's entries as list rows and, when handed a new list, works out whether it
 * differs from the old one by an append, a single removal or a single move, so views get that
 * change rather than a reset. ids() gives the song ids in row order, and setEntries compares the
 * old and new id lists case by case, falling back to a full reset. After every change short of a
 * reset, all rows are also marked changed, because titles, notes and numbers may differ. data()
 * reads the row's Entry field for each role.
 */
#include "PlaylistEntryModel.h"

PlaylistEntryModel::PlaylistEntryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QStringList PlaylistEntryModel::ids() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        out.append(entry.song->id);
    return out;
}

void PlaylistEntryModel::setEntries(const QList<Entry> &entries)
{
    // Taken before m_entries is replaced. Rows are matched by song id only, so an entry whose song
    // was renamed still counts as the same row.
    const QStringList before = ids();
    QStringList after;
    after.reserve(entries.size());
    for (const Entry &entry : entries)
        after.append(entry.song->id);

    // A structural signal alone does not tell views that the kept rows' fields changed. The empty
    // check avoids building index(-1) for the last row.
    const auto refreshAll = [this] {
        if (!m_entries.isEmpty())
            Q_EMIT dataChanged(index(0), index(count() - 1));
    };
    // Same ids in the same order means nothing was inserted, removed or moved, and the count is
    // unchanged, so countChanged is not emitted.
    if (after == before) {
        m_entries = entries;
        refreshAll();
        return;
    }
    const qsizetype n = before.size();
    // An append is when the old ids are a prefix of the new ones: before [a,b] and after [a,b,c,d]
    // insert rows 2 to 3.
    if (after.size() > n && after.mid(0, n) == before) {
        // The begin call must come before m_entries changes, so views see the old rows until the
        // insert is announced.
        beginInsertRows({}, static_cast<int>(n), static_cast<int>(after.size() - 1));
        m_entries = entries;
        endInsertRows();
        refreshAll();
        Q_EMIT countChanged();
        return;
    }
    // Exactly one fewer: each position is dropped in turn and compared. Before [a,b,c] and after
    // [a,c] match at i=1. With duplicates, [a,a] to [a] matches at i=0, and the rows are the same
    // either way.
    if (after.size() == n - 1) {
        for (qsizetype i = 0; i < n; ++i) {
            QStringList without = before;
            without.removeAt(i);
            if (without != after)
                continue;
            beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
            m_entries = entries;
            endRemoveRows();
            refreshAll(); // the numbers after it changed
            Q_EMIT countChanged();
            return;
        }
    }
    // Same length in a different order: every single move is tried, which is n² candidate lists of
    // n ids each. Anything needing two moves falls through to the reset.
    if (after.size() == n) {
        for (qsizetype from = 0; from < n; ++from) {
            for (qsizetype to = 0; to < n; ++to) {
                if (from == to)
                    continue;
                QStringList moved = before;
                // QList::move puts the element at index `to` of the list after it is taken out, so
                // [a,b,c] with move(0,2) gives [b,c,a].
                moved.move(from, to);
                if (moved != after)
                    continue;
                // Qt counts the destination before the row is taken out.
                const int destination = static_cast<int>(from < to ? to + 1 : to);
                // [a,b,c] to [b,c,a] is from=0 and to=2, announced as destination 3. [a,b,c] to
                // [c,a,b] is from=2 and to=0, destination 0. Skipping from==to keeps the
                // destination out of from and from+1, which beginMoveRows refuses.
                beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {}, destination);
                m_entries = entries;
                endMoveRows();
                refreshAll();
                return;
            }
        }
    }
    // Reached by any other change, such as a swap of two entries or an edit plus a removal. Views
    // then lose their scroll position.
    beginResetModel();
    m_entries = entries;
    endResetModel();
    Q_EMIT countChanged();
}

int PlaylistEntryModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistEntryModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and rows outside m_entries, so at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case SongIdRole:
        return entry.song->id;
    case NumberRole:
        // Derived from the row rather than stored, which is why a removal or move refreshes every
        // row.
        return index.row() + 1;
    case TitleRole:
        return entry.song->title;
    case ArtistRole:
        return entry.song->artist;
    case VersionNamesRole:
        // The names are the keys of the song's versions container, in that container's order.
        return entry.song->versions.keys();
    case ChosenVersionRole:
        return entry.chosenVersion;
    case MissingRole:
        return entry.missing;
    case TranspositionRole:
        return entry.transposition;
    case WrittenKeyRole:
        return entry.writtenKey;
    case NoteRole:
        return entry.note;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistEntryModel::roleNames() const
{
    return {{SongIdRole, "songId"},
            {NumberRole, "number"},
            {TitleRole, "title"},
            {ArtistRole, "artist"},
            {VersionNamesRole, "versionNames"},
            {ChosenVersionRole, "chosenVersion"},
            {MissingRole, "missing"},
            {TranspositionRole, "transposition"},
            {WrittenKeyRole, "writtenKey"},
            {NoteRole, "note"}};
}
