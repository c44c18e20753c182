#pragma once

#include "SongExchangeUi.h"
#include "SongListModel.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

class ProviderContainer;

// The library as its screen sees it (QML singleton `Library`): the shown
// list, the search, tag filter, sort and selection of the application's
// state container, and the screen's actions. Every rule lives here or in the
// providers beneath; the QML only draws and forwards taps.
//
// The view state belongs to the container, not to this object or the
// screen, so it outlives the screen: coming back to the library finds the
// same filter and selection.
class LibraryController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Library)
    QML_SINGLETON

    /// The shown songs (filtered and sorted), one row per card.
    Q_PROPERTY(SongListModel *songs READ songs CONSTANT)
    /// Loading only until the songs were first loaded; Error when that
    /// failed (see error). A reload keeps the shown list and Data.
    Q_PROPERTY(ListStatus status READ status NOTIFY listChanged)
    /// The failure's own description while status is Error.
    Q_PROPERTY(QString error READ error NOTIFY listChanged)
    /// The search text as typed (not trimmed); setting it filters at once.
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(SortMode sortMode READ sortMode WRITE setSortMode NOTIFY sortModeChanged)
    /// The id of the tag that filters the list; "" for none.
    Q_PROPERTY(QString tagFilter READ tagFilter NOTIFY tagFilterChanged)
    /// The loaded tags as maps with "id", "name" and "color"; empty while
    /// they load or when loading failed.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY tagsChanged)
    /// Number of selected song ids.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    /// The library is selecting: at least one song is selected.
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    /// The select-all rule: as many ids selected as songs shown, and some
    /// shown. Only the counts are compared.
    Q_PROPERTY(bool allShownSelected READ allShownSelected NOTIFY selectionChanged)

public:
    enum class ListStatus { Loading, Data, Error };
    Q_ENUM(ListStatus)
    enum class SortMode { Title, Artist };
    Q_ENUM(SortMode)

    // No default argument: Qt 6.4 would prefer a default constructor over
    // create() and build a second library.
    LibraryController(ProviderContainer &container, QObject *parent);

    static LibraryController *instance();
    static LibraryController *create(QQmlEngine *, QJSEngine *);

    // Connects to the application's state and starts loading the songs.
    // Until then the library reads as loading (placeholders). The frame
    // calls it once its first frame is on screen, so a big library never
    // holds back the window; calling it again does nothing.
    void start();
    bool isStarted() const { return m_started; }

    SongListModel *songs() const { return m_songs; }
    ListStatus status() const;
    QString error() const;
    QString searchQuery() const;
    void setSearchQuery(const QString &query);
    SortMode sortMode() const;
    void setSortMode(SortMode mode);
    QString tagFilter() const;
    QVariantList tags() const;
    int selectedCount() const;
    bool selectionMode() const { return selectedCount() > 0; }
    bool allShownSelected() const;

    /// A tap on a card: toggles the song in selection mode, otherwise opens
    /// it in the performance view with the shown list to step through.
    Q_INVOKABLE void tapSong(const QString &songId);
    /// Adds the song to the selection or takes it out.
    Q_INVOKABLE void toggleSelection(const QString &songId);
    /// Selects every shown song, or nothing when all shown count as selected.
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void clearSelection();
    /// A tag chip: filters by the tag, or stops filtering when it already does.
    Q_INVOKABLE void toggleTagFilter(const QString &tagId);
    /// Stores a new song "שיר חדש" and opens it in the editor.
    Q_INVOKABLE void createSong();
    /// Plays the shown songs in a fresh random order, scrolling by itself.
    Q_INVOKABLE void randomPlay();
    /// Asks for a song file through `ui` and imports it; the songs and tags
    /// reload afterwards.
    Q_INVOKABLE void importSongs(SongExchangeUi *ui);

Q_SIGNALS:
    void listChanged();
    void searchQueryChanged();
    void sortModeChanged();
    void tagFilterChanged();
    void tagsChanged();
    void selectionChanged();
    /// A short message for the snack bar (a failed write).
    void notice(const QString &message);

private:
    void refreshList();
    void refreshTags();
    QStringList shownIds() const;

    ProviderContainer &m_container;
    SongListModel *m_songs;
    bool m_started = false;
};
