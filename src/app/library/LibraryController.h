#pragma once

#include "SongExchangeUi.h"
#include "SongListModel.h"
#include "state/library/LibraryView.h"
#include "state/library/SongLibrary.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

// The library as its screen sees it (QML singleton `Library`): the view
// state of LibraryView (search, tag filter, sort, selection) as its own
// properties, the shown list as a model, and the screen's actions. Every
// rule lives here or in the core beneath; the QML only draws and forwards
// taps.
//
// One object for the whole run, so the view state outlives the screen:
// coming back to the library finds the same filter and selection.
class LibraryController : public LibraryView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Library)
    QML_SINGLETON

    /// The shown songs (filtered and sorted), one row per card.
    Q_PROPERTY(SongListModel *songs READ songs CONSTANT)
    /// Loading until the songs were first read (and until start()); Error
    /// when that failed (see error).
    Q_PROPERTY(SongLibrary::Status status READ status NOTIFY statusChanged)
    /// The failure's own description while status is Error.
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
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
    // No default argument: Qt 6.4 would prefer a default constructor over
    // create() and build a second library.
    LibraryController(SongLibrary &library, QObject *parent);

    static LibraryController *instance();
    static LibraryController *create(QQmlEngine *, QJSEngine *);

    // Starts reading the songs. Until then the library reads as loading
    // (placeholders). The frame calls it once its first frame is on screen,
    // so a big library never holds back the window; calling it again does
    // nothing.
    void start();
    bool isStarted() const { return m_started; }

    SongListModel *songs() const { return m_songs; }
    SongLibrary::Status status() const;
    QString error() const;
    QVariantList tags() const;
    int selectedCount() const { return static_cast<int>(selectedIds().size()); }
    bool selectionMode() const { return selectedCount() > 0; }
    bool allShownSelected() const;

    /// A tap on a card: toggles the song in selection mode, otherwise opens
    /// it in the performance view with the shown list to step through.
    Q_INVOKABLE void tapSong(const QString &songId);
    /// Adds the song to the selection or takes it out.
    Q_INVOKABLE void toggleSelection(const QString &songId);
    /// Selects every shown song, or nothing when all shown count as selected.
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void clearSelection() { setSelectedIds({}); }
    /// A tag chip: filters by the tag, or stops filtering when it already does.
    Q_INVOKABLE void toggleTagFilter(const QString &tagId);
    /// Stores a new song "שיר חדש" and opens it in the editor.
    Q_INVOKABLE void createSong();
    /// Plays the shown songs in a fresh random order, scrolling by itself.
    Q_INVOKABLE void randomPlay();
    /// Asks for a song file through `ui` and imports it.
    Q_INVOKABLE void importSongs(SongExchangeUi *ui);

Q_SIGNALS:
    void statusChanged();
    void tagsChanged();

private:
    void refreshList();
    QStringList shownIds() const;

    SongListModel *m_songs;
    bool m_started = false;
};
