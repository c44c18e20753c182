/*
 * Runs the song editor screen on the shared working copy of one song. setSongId binds the
 * EditedSong for an id, and each song change lands in songUpdated, which clamps the tab, tells the
 * screen what to refresh and, through syncField, hands the field a new text only when the current
 * version becomes another one. Every user change goes through store(), which reports a refused
 * write and returns false instead of throwing; callers that also touch the field or the history
 * check that result first. Each version has its own EditHistory in m_histories: editText records
 * typing, while replaceAsStep, transpose and takeStep handle whole-text steps, and takeStep can
 * also restore a version's key. Keyboard shortcuts only note an action, which runPendingActions
 * carries out after the next frame.
 */
#include "SongEditor.h"

#include "ChordMarkIsolates.h"
#include "TagPicker.h"
#include "UserMessages.h"
#include "editor/ChordBarChords.h"
#include "editor/ChordMarkEdits.h"
#include "editor/SongKeys.h"
#include "editor/SongVersions.h"
#include "editor/VersionTransposition.h"
#include "exchange/ChordsOverLyricsReader.h"
#include "library/TagListModel.h"
#include "library/TagValues.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/editor/EditedSong.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Looked up when used, so the texts follow the translator installed at start.
QString songSaveFailedText()
{
    return QCoreApplication::translate("SongEditor", "שגיאה בשמירת השיר: ");
}
QString newSongTitle()
{
    return QCoreApplication::translate("SongEditor", "שיר חדש");
}
// Bounds of the scroll-speed slider: scrollSpeedPosition clamps the stored speed into them, and a
// NaN maps to the lower one.
constexpr qreal kMinScrollSpeed = 1;
constexpr qreal kMaxScrollSpeed = 10;
} // namespace

// Delegates to the full constructor with the application-wide AppState and AppRouter, so QML can
// create the editor without arguments.
SongEditor::SongEditor(QObject *parent)
    : SongEditor(AppState::instance(), *AppRouter::instance(), parent)
{
}

SongEditor::SongEditor(AppState &state, AppRouter &router, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_library(state.library())
    , m_router(&router)
    , m_tags(new TagListModel(this))
    , m_tagPicker(new TagPicker(
          m_library, [this] { return song() ? song()->tags : QStringList(); },
          [this](const QStringList &tags) { store({.tags = tags}); }, this))
{
    // Tags and custom chords come from the library's lists; the song itself
    // is read from the store by its working copy.
    connect(&m_library, &SongLibrary::tagsChanged, this, &SongEditor::rebuildTags);
    connect(&m_library, &SongLibrary::customChordsChanged, this, &SongEditor::customChordsChanged);
    // The connections are made first, so any change this load signals reaches rebuildTags and
    // customChordsChanged.
    m_library.ensureLoaded();
}

SongEditor::~SongEditor() = default;

void SongEditor::setSongId(const QString &songId)
{
    // Repeating the id is ignored only once a working copy is bound; the first call binds even
    // when the id equals m_songId.
    if (songId == m_songId && m_edited)
        return;
    if (m_edited)
        m_edited->disconnect(this);
    m_songId = songId;
    m_edited = m_state.editedSong(songId);
    connect(m_edited.get(), &EditedSong::songChanged, this, &SongEditor::songUpdated);
    // With the field's version forgotten, the syncField inside songUpdated treats the current
    // version as new and hands the field its text; the tab restarts at the first version.
    m_fieldVersion.reset();
    m_currentTab = 0;
    m_deleted = false;
    // Cleared so that songUpdated keeps the new song's stamp, which discardIfUnchanged later
    // compares against.
    m_openedStamp.reset();
    Q_EMIT songIdChanged();
    // Called directly rather than waiting for songChanged, so the screen at once shows whatever
    // the working copy already holds.
    songUpdated();
    if (!m_edited->readError().isEmpty())
        reportUnreadableSong();
}

// The song's box failed: say so and leave, rather than show the progress
// indicator for good. The leaving waits a turn, so that the screen is not
// taken off the stack while the stack is still putting it on.
void SongEditor::reportUnreadableSong()
{
    UserMessages::instance()->reportFailure(tr("שגיאה בקריאת השיר: "), m_edited->readError());
    const QString path = m_router->currentPath();
    // The deferred leave happens only if the router still shows the path captured here; if the
    // user has moved on, or the QPointer router is gone, nothing happens.
    QTimer::singleShot(0, this, [this, path] {
        if (m_router && m_router->currentPath() == path)
            m_router->leave();
    });
}

void SongEditor::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

const Song *SongEditor::song() const
{
    if (!m_edited || !m_edited->song())
        return nullptr;
    return &*m_edited->song();
}

bool SongEditor::isLoaded() const
{
    return song() != nullptr;
}

void SongEditor::songUpdated()
{
    // Only the first stamp seen is kept; later updates leave it, so discardIfUnchanged can tell
    // whether anything was written since opening.
    if (!m_openedStamp && song())
        m_openedStamp = song()->updatedAt;
    // The tab stays where it was while that position still exists.
    const int count = static_cast<int>(versionNames().size());
    // Example: with 3 versions and tab 2, deleting one leaves count 2 and tab 1; with no versions
    // the range is 0 ... 0, so the tab becomes 0.
    const int tab = std::clamp(m_currentTab, 0, std::max(0, count - 1));
    const bool tabMoved = tab != m_currentTab;
    m_currentTab = tab;
    Q_EMIT songChanged();
    // syncField emits currentVersionChanged itself when the field gets another version. This
    // covers a tab index that moved while still naming the version already in the field, such as
    // after deleting a version before it.
    if (!syncField() && tabMoved)
        Q_EMIT currentVersionChanged();
    Q_EMIT versionDataChanged();
    // Rebuilt on every song update, since the song's tag ids may have changed.
    rebuildTags();
}

QString SongEditor::appBarTitle() const
{
    const QString stored = title();
    return stored.isEmpty() ? newSongTitle() : stored;
}

QString SongEditor::title() const
{
    return song() ? song()->title : QString();
}

QString SongEditor::artist() const
{
    return song() ? song()->artist : QString();
}

qreal SongEditor::scrollSpeedPosition() const
{
    const qreal speed = song() ? song()->scrollSpeed : Song::kDefaultScrollSpeed;
    // A NaN from a damaged import sits at the slow end rather than nowhere.
    if (std::isnan(speed))
        return kMinScrollSpeed;
    // A stored 12.5 shows at 10 and 0.3 at 1; an infinite speed lands at the matching end.
    return std::clamp(speed, kMinScrollSpeed, kMaxScrollSpeed);
}

QString SongEditor::scrollSpeedLabel() const
{
    const qreal speed = song() ? song()->scrollSpeed : Song::kDefaultScrollSpeed;
    // NaN and infinities take the slider's label instead: NaN reads "1", +inf reads "10".
    if (!std::isfinite(speed))
        return QString::number(scrollSpeedPosition(), 'f', 0);
    // Halves away from zero: 12.5 reads "13".
    return QString::number(std::round(speed), 'f', 0);
}

QStringList SongEditor::versionNames() const
{
    // The ordered map's keys give the tab order; every tab index is an index into this list.
    return song() ? song()->versions.keys() : QStringList();
}

void SongEditor::setCurrentTab(int index)
{
    const int count = static_cast<int>(versionNames().size());
    // Example: with 2 versions, index 5 clamps to 1 and -1 to 0; a request that clamps to the tab
    // already selected changes nothing.
    const int clamped = std::clamp(index, 0, std::max(0, count - 1));
    if (clamped == m_currentTab)
        return;
    m_currentTab = clamped;
    // A tab change that leaves the same version in the field still has to announce currentTab.
    if (!syncField())
        Q_EMIT currentVersionChanged();
    Q_EMIT versionDataChanged();
}

std::optional<QString> SongEditor::currentVersionName() const
{
    const QStringList names = versionNames();
    if (names.isEmpty())
        return std::nullopt;
    // Clamped so that an index left over from a longer list still names a version: the last one.
    return names.at(std::clamp(m_currentTab, 0, static_cast<int>(names.size()) - 1));
}

QString SongEditor::versionText() const
{
    const auto version = currentVersionName();
    // A version name implies a song, since versionNames is empty without one.
    return version ? song()->versions.value(*version) : QString();
}

bool SongEditor::syncField()
{
    // Only another version reaches the field from the working copy; the
    // version being typed in keeps the field's own text and caret.
    const auto version = currentVersionName();
    // Two empty optionals compare equal, so a song without versions never reaches
    // replaceFieldText.
    if (version == m_fieldVersion)
        return false;
    m_fieldVersion = version;
    // An offer to re-paste as plain text belongs to the previous version's text, so it is dropped.
    m_sheetPaste.reset();
    Q_EMIT currentVersionChanged();
    // canUndo and canRedo now read another version's history.
    Q_EMIT historyChanged();
    // A caret of another version means nothing here; the field reports
    // where it shows the caret once it holds the text.
    setCursorPosition(-1);
    replaceFieldText(versionText(), -1);
    return true;
}

void SongEditor::replaceFieldText(const QString &text, int caret)
{
    // Set before the signal, so when the field reports the same text back through editText, it is
    // not recorded as an edit.
    m_fieldText = text;
    Q_EMIT textReplaced(text, caret);
}

QStringList SongEditor::keys()
{
    return SongKeys::pickerKeys();
}

int SongEditor::keyIndex() const
{
    if (!song())
        return -1;
    const QString key = SongKeys::pickerValue(*song(), currentVersionName());
    // A picker value not among the picker keys gives indexOf's -1, the same as no key.
    return key.isEmpty() ? -1 : static_cast<int>(SongKeys::pickerKeys().indexOf(key));
}

QString SongEditor::keyLabel() const
{
    return SongKeys::label(song() ? SongKeys::keyOfVersion(*song(), currentVersionName())
                                  : QString());
}

QStringList SongEditor::leadingChords() const
{
    if (!song())
        return {};
    return ChordBarChords::leadingChords(SongKeys::keyOfVersion(*song(), currentVersionName()),
                                         versionText());
}

QStringList SongEditor::customChords() const
{
    QStringList names;
    // Kept in the library's order, which is the order custom chords follow the leading ones on the
    // bar and in requestChordAt's index.
    for (const auto &chord : m_library.customChords())
        names.append(chord->name);
    return names;
}

void SongEditor::rebuildTags()
{
    QList<TagListModel::Entry> tags;
    if (const Song *current = song()) {
        const TagValues::TagsById byId = TagValues::byId(m_library.tags());
        for (const QString &id : current->tags) {
            const auto found = byId.constFind(id);
            // A tag deleted elsewhere (or not read yet) still belongs to the
            // song; it shows as its id, and the picker keeps it.
            tags.append(found != byId.constEnd() ? TagListModel::entryOf(**found)
                                                 : TagListModel::Entry{id, id, QString()});
        }
    }
    m_tags->setEntries(tags);
}

void SongEditor::setCursorPosition(int position)
{
    if (position == m_cursorPosition)
        return;
    // Equal positions are ignored so cursorPositionChanged fires only on a real move.
    m_cursorPosition = position;
    Q_EMIT cursorPositionChanged();
}

bool SongEditor::store(const Song::Changes &changes)
{
    // Nothing is written before the song is there or after this editor deleted it, so a late edit
    // from a closing page cannot bring the song back.
    if (!isLoaded() || m_deleted)
        return false;
    try {
        // updateField can throw on a failed write; the exception is turned into a user message and
        // a false return.
        m_edited->updateField(changes);
    } catch (const std::exception &e) {
        // A keystroke lost to a full disk must not pass unnoticed.
        UserMessages::instance()->reportFailure(songSaveFailedText(), e);
        return false;
    }
    return true;
}

bool SongEditor::storeVersionText(const QString &text)
{
    // Writes to the version the field holds, which is the version its text belongs to.
    if (!m_fieldVersion || !song())
        return false;
    // Changes carries the whole version map, so the map is copied with this one entry replaced.
    OrderedStringMap versions = song()->versions;
    versions.insert(*m_fieldVersion, text);
    return store({.versions = versions});
}

void SongEditor::changeTitle(const QString &title)
{
    store({.title = title});
}

void SongEditor::changeArtist(const QString &artist)
{
    store({.artist = artist});
}

void SongEditor::changeScrollSpeed(qreal speed)
{
    store({.scrollSpeed = speed});
}

void SongEditor::chooseKey(int index)
{
    const auto version = currentVersionName();
    // Index checked against the picker list: -1 (the drop-down's "none") or an out-of-range index
    // changes nothing.
    if (!version || index < 0 || index >= SongKeys::pickerKeys().size())
        return;
    OrderedStringMap versionKeys = song()->versionKeys;
    versionKeys.insert(*version, SongKeys::pickerKeys().at(index));
    store({.versionKeys = versionKeys});
}

void SongEditor::editText(const QString &text, int caret)
{
    // One keystroke tells both of its changes, text and caret; the second
    // telling is the same state and costs no second write.
    if (text == m_fieldText && caret == m_cursorPosition)
        return;
    // A changed text becomes a typing step from the last known text, and a caret-only report goes
    // to caretMoved. Without a version in the field there is no history; the text is still noted,
    // but storeVersionText refuses it.
    if (EditHistory *steps = history()) {
        if (text != m_fieldText)
            steps->record(m_fieldText, text, EditHistory::Kind::Typing);
        else
            steps->caretMoved(caret);
        Q_EMIT historyChanged();
    }
    m_fieldText = text;
    setCursorPosition(caret);
    storeVersionText(text);
}

EditHistory *SongEditor::history()
{
    // operator[] creates an empty history for a version the first time it is needed.
    return m_fieldVersion ? &m_histories[*m_fieldVersion] : nullptr;
}

bool SongEditor::canUndo() const
{
    // constFind is used so that asking canUndo never creates a history.
    const auto found = m_fieldVersion ? m_histories.constFind(*m_fieldVersion) : m_histories.cend();
    return found != m_histories.cend() && found->canUndo();
}

bool SongEditor::canRedo() const
{
    const auto found = m_fieldVersion ? m_histories.constFind(*m_fieldVersion) : m_histories.cend();
    return found != m_histories.cend() && found->canRedo();
}

bool SongEditor::replaceAsStep(const QString &text, int caret)
{
    // Stored first: if the store refuses, neither the history nor the field changes.
    if (!m_fieldVersion || !storeVersionText(text))
        return false;
    // Recorded as a Whole step from the previous field text, so one undo brings the whole earlier
    // text back.
    history()->record(m_fieldText, text, EditHistory::Kind::Whole);
    m_sheetPaste.reset();
    setCursorPosition(caret);
    replaceFieldText(text, caret);
    Q_EMIT historyChanged();
    return true;
}

void SongEditor::undo()
{
    takeStep(true);
}

void SongEditor::redo()
{
    takeStep(false);
}

void SongEditor::takeStep(bool back)
{
    EditHistory *steps = history();
    if (!steps || !song())
        return;
    // Empty when there is no step that way; historyChanged still goes out so the buttons match the
    // history.
    const auto restored = back ? steps->undo(m_fieldText) : steps->redo(m_fieldText);
    if (!restored) {
        Q_EMIT historyChanged();
        return;
    }
    Song::Changes changes;
    OrderedStringMap versions = song()->versions;
    versions.insert(*m_fieldVersion, restored->text);
    changes.versions = versions;
    // A key is present only on steps that changed it, as transpose records them. An inner empty
    // value means the version had no key of its own, so its entry is removed.
    if (restored->key) {
        OrderedStringMap keys = song()->versionKeys;
        if (*restored->key)
            keys.insert(*m_fieldVersion, **restored->key);
        else
            keys.remove(*m_fieldVersion);
        changes.versionKeys = keys;
    }
    // On refusal, the opposite call with the restored text moves the step back, so the history is
    // as it was before the attempt.
    if (!store(changes)) {
        // Not taken after all: the step waits where it was.
        if (back)
            steps->redo(restored->text);
        else
            steps->undo(restored->text);
        Q_EMIT historyChanged();
        return;
    }
    m_sheetPaste.reset();
    const int caret = static_cast<int>(restored->caret);
    setCursorPosition(caret);
    replaceFieldText(restored->text, caret);
    Q_EMIT historyChanged();
}

void SongEditor::paste(int start, int end)
{
    pasteText(QGuiApplication::clipboard()->text(), start, end);
}

void SongEditor::pasteText(const QString &clipboard, int start, int end)
{
    if (!m_fieldVersion)
        return;
    // Only the stored text's own characters: no isolates from a copy out
    // of a right-to-left page, no carriage returns.
    QString plain = ChordMarkIsolates::storedText(clipboard);
    // "\r\n" is replaced before a lone "\r", so each pair becomes one "\n" rather than two.
    plain.replace(u"\r\n"_s, u"\n"_s);
    plain.replace(u'\r', u'\n');
    if (plain.isEmpty())
        return;
    const int size = static_cast<int>(m_fieldText.size());
    // Example: start 8 and end 3 on a 5-character text give from 3 and to 5; a selection made
    // backwards covers the same range.
    const int from = std::clamp(std::min(start, end), 0, size);
    const int to = std::clamp(std::max(start, end), 0, size);

    const bool sheet = ChordsOverLyricsReader::looksLikeSheet(plain);
    QString pasted = plain;
    if (sheet) {
        pasted = ChordsOverLyricsReader::chordMarkedText(plain);
        if (plain.endsWith(u'\n'))
            pasted += u'\n';
    }
    QString text = m_fieldText;
    text.replace(from, to - from, pasted);
    // The caret lands after the pasted text: "[Am]la" pasted over 3 ... 5 puts it at 3 + 6 = 9.
    if (!replaceAsStep(text, from + static_cast<int>(pasted.size())))
        return;
    if (sheet) {
        // `after` holds the field's text right after this paste, so pasteAsPlainText can tell that
        // nothing was edited since.
        m_sheetPaste = SheetPaste{plain, from, to, text};
        Q_EMIT sheetPasted();
    }
}

void SongEditor::pasteAsPlainText()
{
    if (!m_sheetPaste || m_sheetPaste->after != m_fieldText)
        return;
    // Taken out before undoing, because takeStep clears m_sheetPaste when it succeeds.
    const SheetPaste paste = *std::exchange(m_sheetPaste, std::nullopt);
    // Back to the text before the sheet, then the sheet as it was written
    // as the one step in its place.
    takeStep(true);
    // The range recorded for the paste must still lie within the restored text.
    if (m_fieldText.size() < paste.end)
        return;
    QString text = m_fieldText;
    text.replace(paste.start, paste.end - paste.start, paste.plain);
    replaceAsStep(text, paste.start + static_cast<int>(paste.plain.size()));
}

void SongEditor::requestNudgeLeft()
{
    m_pendingNudge = PendingNudge::Left;
    Q_EMIT pendingActionsChanged();
}

void SongEditor::requestNudgeRight()
{
    m_pendingNudge = PendingNudge::Right;
    Q_EMIT pendingActionsChanged();
}

void SongEditor::requestChordAt(int index)
{
    // Anything below -1 becomes -1, which means no chord is pending.
    m_pendingChordIndex = std::max(-1, index);
    Q_EMIT pendingActionsChanged();
}

void SongEditor::requestCustomChord(const QString &chordId)
{
    const auto &chords = m_library.customChords();
    for (qsizetype at = 0; at < chords.size(); ++at) {
        if (chords.at(at)->id == chordId) {
            // The custom chords follow the leading ones on the bar.
            requestChordAt(static_cast<int>(leadingChords().size() + at));
            return;
        }
    }
}

void SongEditor::runPendingActions()
{
    if (!hasPendingActions())
        return;
    // Both requests are cleared before they run, so requests made while they run wait for the next
    // run.
    const PendingNudge nudge = std::exchange(m_pendingNudge, PendingNudge::None);
    const int index = std::exchange(m_pendingChordIndex, -1);
    if (nudge == PendingNudge::Left)
        nudgeChordLeft();
    else if (nudge == PendingNudge::Right)
        nudgeChordRight();
    if (index >= 0) {
        // Read after the nudge, so the index refers to the bar as it stands when the action runs.
        const QStringList chords = leadingChords() + customChords();
        if (index < chords.size())
            insertChord(chords.at(index));
    }
    Q_EMIT pendingActionsChanged();
}

void SongEditor::runPendingActionsAfterNextFrame(QQuickWindow *window)
{
    if (!window) {
        // Without a window the actions run at once.
        runPendingActions();
        return;
    }
    // frameSwapped comes from the render thread; queue it over to this one.
    connect(window, &QQuickWindow::frameSwapped, this, &SongEditor::runPendingActions,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Asks for a frame, so frameSwapped arrives even when nothing else changed.
    window->update();
}

void SongEditor::insertChord(const QString &name)
{
    if (!m_fieldVersion)
        return;
    // With m_cursorPosition still -1 (no caret reported yet), the header's rule applies and the
    // chord is appended.
    const EditedText edited = ChordMarkEdits::insertChord(m_fieldText, m_cursorPosition, name);
    replaceAsStep(edited.text, static_cast<int>(edited.caret));
}

void SongEditor::nudgeChord(int direction)
{
    if (!m_fieldVersion)
        return;
    const auto edited = ChordMarkEdits::nudgeChord(m_fieldText, m_cursorPosition, direction);
    // Nothing is stored or recorded when there is no mark to move.
    if (edited)
        replaceAsStep(edited->text, static_cast<int>(edited->caret));
}

void SongEditor::nudgeChordLeft()
{
    // Turns the screen side into a text direction for the caret's line: on a Hebrew line, left
    // means towards the text's end.
    nudgeChord(ChordMarkEdits::directionOnScreen(m_fieldText, m_cursorPosition, true));
}

void SongEditor::nudgeChordRight()
{
    nudgeChord(ChordMarkEdits::directionOnScreen(m_fieldText, m_cursorPosition, false));
}

void SongEditor::transpose(int semitones)
{
    const auto version = currentVersionName();
    if (!version || !song())
        return;
    const VersionTransposition moved =
        VersionTransposition::of(*song(), *version, semitones, m_state.settings().chordSpelling());
    const QString before = versionText();
    // Taken before the store, because afterwards song() holds the transposed key.
    const EditHistory::KeyEntry keyBefore = song()->versionKeys.find(*version);
    // Text and key go in one write, and the history step with both keys is recorded only if that
    // write succeeds.
    if (!store({.versions = moved.versions, .versionKeys = moved.versionKeys}))
        return;
    m_histories[*version].recordWithKey(before, moved.text, keyBefore,
                                        moved.versionKeys.find(*version));
    m_sheetPaste.reset();
    // The caret goes to the end of the new text, since offsets in a transposed text need not match
    // the old ones.
    const int end = static_cast<int>(moved.text.size());
    setCursorPosition(end);
    replaceFieldText(moved.text, end);
    Q_EMIT historyChanged();
}

void SongEditor::deleteSong()
{
    if (!isLoaded() || m_deleted)
        return;
    try {
        m_library.removeSong(m_songId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongEditor", "שגיאה במחיקת השיר: "), e);
        return;
    }
    // Whatever the page still does on its way out must not store the song
    // again.
    m_deleted = true;
    // Goes home only while the page is on show; a page already leaving is left to the router.
    if (m_shown && m_router)
        m_router->goHome();
}

void SongEditor::discardIfUnchanged()
{
    // Discarded only if it was made as new, is there, was not already removed, and its stamp still
    // equals the first one seen, meaning nothing was written since opening.
    if (!m_isNewSong || !isLoaded() || m_deleted || song()->updatedAt != m_openedStamp)
        return;
    try {
        m_library.discardUntouchedSong(m_songId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongEditor", "שגיאה במחיקת השיר: "), e);
        return;
    }
    // Set so that edits from the leaving page are not stored and do not bring the song back.
    m_deleted = true;
}

void SongEditor::addVersion(const QString &name, int copyFromIndex)
{
    if (!isLoaded())
        return;
    const QStringList names = versionNames();
    // An index outside the list, such as -1, means the new version starts empty.
    const auto source = copyFromIndex >= 0 && copyFromIndex < names.size()
                          ? std::optional(names.at(copyFromIndex))
                          : std::nullopt;
    // A refused name gives nothing back, and nothing is stored.
    if (const auto versions = SongVersions::add(song()->versions, name, source)) {
        store({.versions = *versions,
               .versionKeys = SongVersions::keysAfterAdd(song()->versionKeys, name, source)});
    }
}

void SongEditor::renameVersion(int index, const QString &name)
{
    const QStringList names = versionNames();
    if (index < 0 || index >= names.size())
        return;
    const auto versions = SongVersions::rename(song()->versions, names.at(index), name);
    if (!versions)
        return;
    // The field already shows this version's text; under its new name it
    // keeps that text and the caret instead of being filled afresh.
    const QString oldName = names.at(index);
    // Read at the same index, since rename keeps the version in its place.
    const QString newName = versions->keys().at(index);
    const std::optional<QString> fieldVersion = m_fieldVersion;
    const bool renamingField = m_fieldVersion == oldName;
    // Switched before storing, so a songUpdated that follows the write finds the field's version
    // unchanged and does not reload it.
    if (renamingField)
        m_fieldVersion = newName;
    // The key entry goes with the version to its new name.
    if (!store({.versions = *versions,
                .versionKeys =
                    SongVersions::keysAfterRename(song()->versionKeys, oldName, newName)})) {
        // The store refused, so the field keeps the version it had.
        m_fieldVersion = fieldVersion;
        return;
    }
    // The history moves to the new name; QHash::take yields an empty history when the old name had
    // none.
    m_histories.insert(newName, m_histories.take(oldName));
    if (renamingField)
        Q_EMIT currentVersionChanged();
}

void SongEditor::deleteVersion(int index)
{
    const QStringList names = versionNames();
    if (index < 0 || index >= names.size())
        return;
    // The tab keeps its position, which now holds the version that
    // followed; songUpdated() holds it to the versions that remain, so
    // deleting the last tab selects the one before.
    const QString name = names.at(index);
    if (const auto versions = SongVersions::remove(song()->versions, name)) {
        // The history is dropped only once the store has taken the removal.
        if (store({.versions = *versions,
                   .versionKeys = SongVersions::keysAfterRemove(song()->versionKeys, name)}))
            m_histories.remove(name);
    }
}
