#pragma once

#include "LibrarySort.h"
#include "SongSearchIndex.h"
#include "data/records/Song.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class SongLibrary;
class TagChoices;

// What the library screen shows of the library: the search, the tag filter,
// the sort and the selection, and the list they give. The view state lives
// as long as this object (the whole run for the screen's), so a search
// survives leaving the screen. Every setter emits only on a real change.
//
// The shown list is recomputed at once, inside the signal of whatever
// changed, so the result of a keystroke is there before the next frame.
// Only a change of the songs rebuilds the search index; a change of the
// search, filter or sort never reads more than memory. The rules are
// LibraryFilter's; SongSearchIndex gives the same answer fast.
class LibraryView : public QObject
{
    Q_OBJECT
    /// The search text as typed (not trimmed).
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    /// The id of the tag that filters the list; "" for none.
    Q_PROPERTY(QString tagFilter READ tagFilter WRITE setTagFilter NOTIFY tagFilterChanged)
    Q_PROPERTY(
        LibrarySort::SortMode sortMode READ sortMode WRITE setSortMode NOTIFY sortModeChanged)
    /// The selected song ids, an insertion-ordered set.
    Q_PROPERTY(
        QStringList selectedIds READ selectedIds WRITE setSelectedIds NOTIFY selectionChanged)

public:
    explicit LibraryView(SongLibrary &library, QObject *parent = nullptr);
    ~LibraryView() override;

    SongLibrary &library() const { return m_library; }

    QString searchQuery() const { return m_query; }
    void setSearchQuery(const QString &query);
    QString tagFilter() const { return m_tagFilter; }
    void setTagFilter(const QString &tagId);
    SortMode sortMode() const { return m_sortMode; }
    void setSortMode(SortMode mode);
    const QStringList &selectedIds() const { return m_selected; }
    // Duplicates are dropped, the first occurrence keeps its place.
    void setSelectedIds(const QStringList &ids);
    bool isSelected(const QString &songId) const { return m_selectedLookup.contains(songId); }

    // The songs a search finds through the same index, in the same sort,
    // with no tag filter: what the library would list for this text.
    QList<std::shared_ptr<const Song>> search(const QString &query) const;
    // The shown songs: filtered and sorted; empty until the library is read.
    const QList<std::shared_ptr<const Song>> &shownSongs() const { return m_shown; }

    // The actions on the selected songs. They act on the songs the library
    // has loaded, in its order (not the shown order): a selected id with no
    // loaded song (right after an import, before the reload) is left out.
    QList<std::shared_ptr<const Song>> selectedSongs() const;
    // The tags every selected song carries, in tag order: where the tag
    // dialog starts.
    QStringList commonTagsOfSelection() const;
    // Gives each selected song the tags the choices make of its own. The
    // songs' dates stay as they were; songs the choices leave unchanged are
    // not written. The songs stay selected.
    void retagSelected(const TagChoices &choices);
    // Deletes every selected song, in selection order (each also leaves
    // every playlist), and leaves selection mode. A store failure part-way
    // is thrown on with the songs not deleted still selected.
    void removeSelected();

Q_SIGNALS:
    void searchQueryChanged();
    void tagFilterChanged();
    void sortModeChanged();
    void selectionChanged();
    void shownSongsChanged();

private:
    void rebuildIndex();
    void followSong(const QString &id);
    void refilter();

    SongLibrary &m_library;
    SongSearchIndex m_index;
    QString m_query;
    QString m_tagFilter;
    SortMode m_sortMode = SortMode::Title;
    QStringList m_selected;
    QSet<QString> m_selectedLookup;
    QList<std::shared_ptr<const Song>> m_shown;
};
