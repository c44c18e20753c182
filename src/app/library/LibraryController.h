#pragma once

#include "SongExchangeUi.h"
#include "SongListModel.h"
#include "TagListModel.h"
#include "state/library/LibraryView.h"
#include "state/library/SongLibrary.h"
#include "state/library/TagChoices.h"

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
    /// The line the list shows for it: "שגיאה: " and the description,
    /// isolated so an English one keeps its punctuation in place.
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY statusChanged)
    /// The loaded tags by name; empty while they load or when loading
    /// failed.
    Q_PROPERTY(TagListModel *tags READ tags CONSTANT)
    /// Number of selected song ids.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    /// The library is selecting: at least one song is selected.
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    /// The select-all rule: as many ids selected as songs shown, and some
    /// shown. Only the counts are compared.
    Q_PROPERTY(bool allShownSelected READ allShownSelected NOTIFY selectionChanged)
    /// The tags ticked in the open tag dialog (see startTagging).
    Q_PROPERTY(QStringList tickedTagIds READ tickedTagIds NOTIFY tagChoicesChanged)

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
    QString errorLine() const;
    TagListModel *tags() const { return m_tags; }
    int selectedCount() const { return static_cast<int>(selectedIds().size()); }
    bool selectionMode() const { return selectedCount() > 0; }
    bool allShownSelected() const;
    QStringList tickedTagIds() const { return m_tagChoices.tickedIds(); }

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
    /// Asks for song files and folders through `ui` and imports them.
    Q_INVOKABLE void importSongs(SongExchangeUi *ui);
    /// The same import of files opened with Tunevault from outside, once
    /// the user said yes to them.
    Q_INVOKABLE void importFiles(SongExchangeUi *ui, const QStringList &paths);

    // The selection bar. Each does nothing without a selection; a store
    // failure is reported, never thrown.

    /// Starts the tag dialog with the tags common to the selected songs
    /// ticked. False when there is nothing to tag with: no selection, or no
    /// tag at all (which the snack bar then says).
    Q_INVOKABLE bool startTagging();
    /// A row of the tag dialog was toggled.
    Q_INVOKABLE void setTagTicked(const QString &tagId, bool ticked);
    /// "החל": the dialog's choices applied to every selected song.
    Q_INVOKABLE void applyTagging();
    /// Exports the selected songs the library has loaded, in its order,
    /// asking for the file through `ui`.
    Q_INVOKABLE void exportSelected(SongExchangeUi *ui);
    /// Deletes the selected songs (the screen has asked) and leaves
    /// selection mode.
    Q_INVOKABLE void deleteSelected();

Q_SIGNALS:
    void statusChanged();
    void tagChoicesChanged();

private:
    void refreshList();
    QStringList shownIds() const;

    SongListModel *m_songs;
    TagListModel *m_tags;
    bool m_started = false;
    TagChoices m_tagChoices;
};
