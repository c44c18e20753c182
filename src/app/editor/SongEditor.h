#pragma once

#include "TagPicker.h"
#include "data/records/Song.h"
#include "editor/EditHistory.h"
#include "library/TagListModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AppRouter;
class AppState;
class EditedSong;
class SongLibrary;

// Everything the song editor screen knows and does, apart from drawing: the
// working copy of the song (the shared EditedSong of its id), what the
// header, the version tabs and the chord bar show, and every change the user
// makes, each stored at once. The tag picker is its own object (tagPicker),
// whose confirmed selection the editor stores.
//
// One per screen, created by the screen and gone with it.
//
// The raw text field and the working copy. The field holds the current
// version's text as the user types it; every change of its text or caret
// comes here through editText() and is stored at once. The field is never
// given the working copy's text while the user types, so the caret and the
// typing are undisturbed. It takes a new text only through textReplaced:
// when the current version becomes another one (the song loaded, another
// tab chosen, the versions changed) and when an operation here rewrote the
// text (a chord inserted or nudged, a transposition). Those operations store
// their text themselves; the field loads it without reporting it back.
//
// The history. Each version has its own undo history while the screen is
// open (EditHistory): typing in word-sized steps, each chord-bar edit,
// transposition and paste a step of its own. An undo or redo is an edit
// like any other: stored at once and handed to the field.
//
// Failures: a write the store refuses leaves the working copy as it was and
// is reported to the user (UserMessages); nothing throws out of here.
class SongEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // From the route.
    Q_PROPERTY(QString songId READ songId WRITE setSongId NOTIFY songIdChanged)
    /// The screen is the page on show; a deletion goes home only then.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    /// The song was made for this editor by the library's "+" (see
    /// discardIfUnchanged).
    Q_PROPERTY(bool isNewSong MEMBER m_isNewSong NOTIFY isNewSongChanged)

    /// A song with this id is there; until then the screen shows only a
    /// progress indicator (for good, for an id that names no song).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY songChanged)
    /// The app bar's title: the song's title, "שיר חדש" while it is empty.
    Q_PROPERTY(QString appBarTitle READ appBarTitle NOTIFY songChanged)
    /// The stored title and artist, for the header fields' first fill only.
    Q_PROPERTY(QString title READ title NOTIFY songChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY songChanged)
    /// The slider's position: the scroll speed held to 1 ... 10.
    Q_PROPERTY(qreal scrollSpeedPosition READ scrollSpeedPosition NOTIFY songChanged)
    /// The scroll speed rounded to a whole number ("13" for 12.5).
    Q_PROPERTY(QString scrollSpeedLabel READ scrollSpeedLabel NOTIFY songChanged)

    // Versions.
    Q_PROPERTY(QStringList versionNames READ versionNames NOTIFY songChanged)
    /// The selected tab, as chosen; the current version is the one at this
    /// index held to the versions there are.
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentVersionChanged)
    /// Whether there is a current version (not for a song without versions).
    Q_PROPERTY(bool hasCurrentVersion READ hasCurrentVersion NOTIFY currentVersionChanged)
    /// The current version's name; "" when there is none.
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY currentVersionChanged)
    /// The current version's text as stored.
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionDataChanged)
    /// A version may be deleted only while another remains.
    Q_PROPERTY(bool canDeleteVersion READ canDeleteVersion NOTIFY songChanged)

    // The key.
    /// The 24 keys of the drop-down, majors then minors.
    Q_PROPERTY(QStringList keys READ keys CONSTANT)
    /// The drop-down's choice among keys; -1 for none (the hint "סולם").
    Q_PROPERTY(int keyIndex READ keyIndex NOTIFY versionDataChanged)
    /// The key the chord bar plays in, or "?" for none.
    Q_PROPERTY(QString keyLabel READ keyLabel NOTIFY versionDataChanged)

    // The chord bar's chords, in button order: the diatonic chords of the
    // current version's key (without a key, the chords its text uses), then
    // the user's custom chords.
    Q_PROPERTY(QStringList leadingChords READ leadingChords NOTIFY versionDataChanged)
    Q_PROPERTY(QStringList customChords READ customChords NOTIFY customChordsChanged)

    // Tags.
    /// The song's tags in its order; an id that names no tag is shown by
    /// the id itself.
    Q_PROPERTY(TagListModel *tags READ tags CONSTANT)
    /// The tag picker's rows and working selection.
    Q_PROPERTY(TagPicker *tagPicker READ tagPicker CONSTANT)

    /// A keyboard shortcut's action waits for the next frame.
    Q_PROPERTY(bool hasPendingActions READ hasPendingActions NOTIFY pendingActionsChanged)

    /// Whether the current version's history has a step to take back or to
    /// make again.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)

    /// The caret of the raw field, as the field shows it: the field reports
    /// every move and every text it is given. -1 only before a field has
    /// shown the version (chords are then appended to the text).
    Q_PROPERTY(
        int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)

public:
    // The screen's editor: the application's state and router.
    explicit SongEditor(QObject *parent = nullptr);
    SongEditor(AppState &state, AppRouter &router, QObject *parent = nullptr);
    ~SongEditor() override;

    QString songId() const { return m_songId; }
    void setSongId(const QString &songId);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    bool isLoaded() const;
    QString appBarTitle() const;
    QString title() const;
    QString artist() const;
    qreal scrollSpeedPosition() const;
    QString scrollSpeedLabel() const;

    QStringList versionNames() const;
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);
    bool hasCurrentVersion() const { return currentVersionName().has_value(); }
    QString currentVersion() const { return currentVersionName().value_or(QString()); }
    QString versionText() const;
    bool canDeleteVersion() const { return versionNames().size() >= 2; }

    static QStringList keys();
    int keyIndex() const;
    QString keyLabel() const;
    QStringList leadingChords() const;
    QStringList customChords() const;

    TagListModel *tags() const { return m_tags; }
    TagPicker *tagPicker() const { return m_tagPicker; }

    int cursorPosition() const { return m_cursorPosition; }
    void setCursorPosition(int position);

    // Header fields, each change stored at once.
    Q_INVOKABLE void changeTitle(const QString &title);
    Q_INVOKABLE void changeArtist(const QString &artist);
    // Stored as given; the slider gives whole steps.
    Q_INVOKABLE void changeScrollSpeed(qreal speed);
    // Sets the current version's own key to keys()[index]; other versions
    // and the song's original key stay.
    Q_INVOKABLE void chooseKey(int index);

    // The raw field's text or caret changed (a keystroke, a paste, a caret
    // move alike): the caret is reported and the whole text stored as the
    // current version's. A repeat of the last report (one keystroke is both
    // a text and a caret change) stores nothing more.
    Q_INVOKABLE void editText(const QString &text, int caret);

    // The chord bar. Each stores the new text and hands it to the field
    // (textReplaced).
    Q_INVOKABLE void insertChord(const QString &name);
    // -1 moves the chord mark at the caret one character towards the start
    // of the text, +1 towards its end.
    Q_INVOKABLE void nudgeChord(int direction);
    // The current version's text and key, by semitones, in one write; the
    // field gets the new text with the caret at its end.
    Q_INVOKABLE void transpose(int semitones);

    // Nudges by where the mark moves on screen: left is towards the end of
    // a Hebrew line and towards the start of an English one.
    Q_INVOKABLE void nudgeChordLeft();
    Q_INVOKABLE void nudgeChordRight();

    bool canUndo() const;
    bool canRedo() const;
    // One step of the current version's history back or forth; the field
    // gets the text with the caret after what the step touched.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    // The clipboard's text in place of the stored range start ... end of
    // the current version (a caret when they are equal), as one step. A
    // sheet of chords over lyrics goes in with its chords inline
    // (ChordsOverLyricsReader) and sheetPasted tells the screen, which
    // offers pasteAsPlainText instead.
    Q_INVOKABLE void paste(int start, int end);
    void pasteText(const QString &text, int start, int end);
    // Puts the clipboard's text as it was written in place of the sheet
    // just pasted, still one step back from the text before the paste.
    // Nothing once anything else was edited since.
    Q_INVOKABLE void pasteAsPlainText();

    // Pending actions: what the editor's keyboard shortcuts ask for. Each
    // request only notes the action; it is carried out once the frame that
    // shows the request has been drawn (runPendingActionsAfterNextFrame),
    // through nudgeChord and insertChord, and then forgotten.
    // The chord mark at the caret to the left or the right on screen
    // (nudgeChordLeft, nudgeChordRight).
    Q_INVOKABLE void requestNudgeLeft();
    Q_INVOKABLE void requestNudgeRight();
    // The chord at this index of the bar's chords (diatonic, then custom);
    // an index outside them inserts nothing when it runs.
    Q_INVOKABLE void requestChordAt(int index);
    // The custom chord with this id, by its place on the bar; nothing when
    // no custom chord has the id.
    Q_INVOKABLE void requestCustomChord(const QString &chordId);
    bool hasPendingActions() const
    {
        return m_pendingNudge != PendingNudge::None || m_pendingChordIndex >= 0;
    }
    int pendingChordIndex() const { return m_pendingChordIndex; }
    // Carries out the pending actions now, nudge first, and clears them.
    Q_INVOKABLE void runPendingActions();
    // runPendingActions once `window` has drawn its next frame.
    Q_INVOKABLE void runPendingActionsAfterNextFrame(QQuickWindow *window);

    // Deletes the song (the screen has asked first); home when the screen is
    // still shown. A failure is reported and the song stays.
    Q_INVOKABLE void deleteSong();
    // The screen is leaving. A new song nobody changed since it was opened
    // is not kept: it goes the way deleteSong removes a song, without a
    // question, since it holds nothing the user gave it.
    Q_INVOKABLE void discardIfUnchanged();

    // Versions. A refused name (blank, taken, unchanged) is dropped without
    // a word: the dialog that asked for it has closed already.
    /// Adds `name` at the end, empty or with the text of the version at
    /// `copyFromIndex` (-1 for none); the selected tab stays where it was.
    Q_INVOKABLE void addVersion(const QString &name, int copyFromIndex);
    /// Gives the version at `index` a new name, in its place.
    Q_INVOKABLE void renameVersion(int index, const QString &name);
    /// Deletes the version at `index` (after the user confirmed); the tab
    /// keeps its position, held to the versions that remain.
    Q_INVOKABLE void deleteVersion(int index);

Q_SIGNALS:
    void songIdChanged();
    void shownChanged();
    void isNewSongChanged();
    void songChanged();
    void currentVersionChanged();
    // What is shown of the current version (its text, its key, its chords)
    // may be another: the song changed or another version became current.
    void versionDataChanged();
    void customChordsChanged();
    void cursorPositionChanged();
    // The field is to hold this text with its caret here (-1: the field's
    // own choice). What it holds is then this version's text as stored.
    void textReplaced(const QString &text, int caret);
    // A pending action was requested or carried out.
    void pendingActionsChanged();
    void historyChanged();
    // A sheet of chords over lyrics went in with its chords inline.
    void sheetPasted();

private:
    const Song *song() const;
    std::optional<QString> currentVersionName() const;
    void songUpdated();
    void reportUnreadableSong();
    // Gives the field the current version's text when the field holds
    // another version's; whether it did (and currentVersionChanged went out).
    bool syncField();
    void replaceFieldText(const QString &text, int caret);
    void rebuildTags();
    // Stores the change; false (reported to the user) when the store refused.
    bool store(const Song::Changes &changes);
    bool storeVersionText(const QString &text);
    // The current version's history; none without a version in the field.
    EditHistory *history();
    // The field's text becomes `text` as one step of its own, stored, the
    // caret at `caret`; false when the store refused (nothing changed).
    bool replaceAsStep(const QString &text, int caret);
    void takeStep(bool back);

    AppState &m_state;
    SongLibrary &m_library;
    QPointer<AppRouter> m_router;

    QString m_songId;
    bool m_shown = false;
    bool m_isNewSong = false;
    std::shared_ptr<EditedSong> m_edited;
    // The song's stamp when it was first there; every write changes it.
    std::optional<Timestamp> m_openedStamp;
    // Deleted from here: nothing is stored any more.
    bool m_deleted = false;

    int m_currentTab = 0;
    // The version whose text the field holds, and that text and caret as the
    // field last reported or was given them.
    std::optional<QString> m_fieldVersion;
    QString m_fieldText;
    int m_cursorPosition = -1;

    TagListModel *m_tags;
    TagPicker *m_tagPicker;
    QHash<QString, EditHistory> m_histories;
    // The sheet just pasted: the plain text it came from, the stretch it
    // replaced, and the field's text right after it.
    struct SheetPaste
    {
        QString plain;
        int start = 0;
        int end = 0;
        QString after;
    };
    std::optional<SheetPaste> m_sheetPaste;
    enum class PendingNudge { None, Left, Right };
    PendingNudge m_pendingNudge = PendingNudge::None;
    int m_pendingChordIndex = -1;
};
