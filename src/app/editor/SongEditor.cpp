#include "SongEditor.h"

#include "data/records/RecordId.h"
#include "data/records/Tag.h"
#include "domain/TransposeEngine.h"
#include "editor/ChordMarkEdits.h"
#include "editor/SongKeys.h"
#include "editor/SongVersions.h"
#include "editor/VersionTransposition.h"
#include "library/TagValues.h"
#include "router/AppRouter.h"
#include "shell/UserMessages.h"
#include "state/AppState.h"
#include "state/editor/EditedSong.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString kSongSaveFailed = u"שגיאה בשמירת השיר: "_s;
const QString kNewSongTitle = u"שיר חדש"_s;
constexpr qreal kMinScrollSpeed = 1;
constexpr qreal kMaxScrollSpeed = 10;
} // namespace

SongEditor::SongEditor(QObject *parent)
    : SongEditor(AppState::instance(), *AppRouter::instance(), parent)
{
}

SongEditor::SongEditor(AppState &state, AppRouter &router, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_library(state.library())
    , m_router(&router)
{
    // Tags and custom chords come from the library's lists; the song itself
    // is read from the store by its working copy.
    connect(&m_library, &SongLibrary::tagsChanged, this, &SongEditor::rebuildTags);
    connect(&m_library, &SongLibrary::customChordsChanged, this, &SongEditor::customChordsChanged);
    m_library.ensureLoaded();
}

SongEditor::~SongEditor() = default;

void SongEditor::setSongId(const QString &songId)
{
    if (songId == m_songId && m_edited)
        return;
    if (m_edited)
        m_edited->disconnect(this);
    m_songId = songId;
    m_edited = m_state.editedSong(songId);
    connect(m_edited.get(), &EditedSong::songChanged, this, &SongEditor::songUpdated);
    m_fieldVersion.reset();
    m_currentTab = 0;
    m_deleted = false;
    Q_EMIT songIdChanged();
    songUpdated();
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
    // The tab stays where it was while that position still exists.
    const int count = static_cast<int>(versionNames().size());
    const int tab = std::clamp(m_currentTab, 0, std::max(0, count - 1));
    const bool tabMoved = tab != m_currentTab;
    m_currentTab = tab;
    Q_EMIT songChanged();
    if (!syncField() && tabMoved)
        Q_EMIT currentVersionChanged();
    Q_EMIT versionDataChanged();
    rebuildTags();
}

QString SongEditor::appBarTitle() const
{
    const QString stored = title();
    return stored.isEmpty() ? kNewSongTitle : stored;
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
    return std::clamp(speed, kMinScrollSpeed, kMaxScrollSpeed);
}

QString SongEditor::scrollSpeedLabel() const
{
    const qreal speed = song() ? song()->scrollSpeed : Song::kDefaultScrollSpeed;
    if (!std::isfinite(speed))
        return QString::number(scrollSpeedPosition(), 'f', 0);
    // Halves away from zero: 12.5 reads "13".
    return QString::number(std::round(speed), 'f', 0);
}

QStringList SongEditor::versionNames() const
{
    return song() ? song()->versions.keys() : QStringList();
}

void SongEditor::setCurrentTab(int index)
{
    const int count = static_cast<int>(versionNames().size());
    const int clamped = std::clamp(index, 0, std::max(0, count - 1));
    if (clamped == m_currentTab)
        return;
    m_currentTab = clamped;
    if (!syncField())
        Q_EMIT currentVersionChanged();
    Q_EMIT versionDataChanged();
}

std::optional<QString> SongEditor::currentVersionName() const
{
    const QStringList names = versionNames();
    if (names.isEmpty())
        return std::nullopt;
    return names.at(std::clamp(m_currentTab, 0, static_cast<int>(names.size()) - 1));
}

QString SongEditor::versionText() const
{
    const auto version = currentVersionName();
    return version ? song()->versions.value(*version) : QString();
}

bool SongEditor::syncField()
{
    // Only another version reaches the field from the working copy; the
    // version being typed in keeps the field's own text and caret.
    const auto version = currentVersionName();
    if (version == m_fieldVersion)
        return false;
    m_fieldVersion = version;
    Q_EMIT currentVersionChanged();
    // A caret of another version means nothing here: chords go to the end
    // until the field reports one.
    setCursorPosition(-1);
    replaceFieldText(versionText(), -1);
    return true;
}

void SongEditor::replaceFieldText(const QString &text, int caret)
{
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
    return key.isEmpty() ? -1 : static_cast<int>(SongKeys::pickerKeys().indexOf(key));
}

QString SongEditor::keyLabel() const
{
    return SongKeys::label(song() ? SongKeys::keyOfVersion(*song(), currentVersionName())
                                  : QString());
}

QStringList SongEditor::diatonicChords() const
{
    if (!song())
        return {};
    return TransposeEngine::getDiatonicChords(
        SongKeys::keyOfVersion(*song(), currentVersionName()));
}

QStringList SongEditor::customChords() const
{
    QStringList names;
    for (const auto &chord : m_library.customChords())
        names.append(chord->name);
    return names;
}

void SongEditor::rebuildTags()
{
    QVariantList tags;
    if (const Song *current = song()) {
        const TagValues::TagsById byId = TagValues::byId(m_library.tags());
        for (const QString &id : current->tags) {
            const auto found = byId.constFind(id);
            // A tag deleted elsewhere (or not read yet) still belongs to the
            // song; it shows as its id, and the picker keeps it.
            tags.append(found != byId.constEnd()
                            ? TagValues::of(**found)
                            : QVariantMap{{u"id"_s, id}, {u"name"_s, id}, {u"color"_s, QString()}});
        }
    }
    if (tags == m_tags)
        return;
    m_tags = tags;
    Q_EMIT tagsChanged();
}

void SongEditor::setCursorPosition(int position)
{
    if (position == m_cursorPosition)
        return;
    m_cursorPosition = position;
    Q_EMIT cursorPositionChanged();
}

bool SongEditor::store(const Song::Changes &changes)
{
    if (!isLoaded() || m_deleted)
        return false;
    try {
        m_edited->updateField(changes);
    } catch (const std::exception &e) {
        // A keystroke lost to a full disk must not pass unnoticed.
        UserMessages::instance()->reportFailure(kSongSaveFailed, e);
        return false;
    }
    return true;
}

bool SongEditor::storeVersionText(const QString &text)
{
    if (!m_fieldVersion || !song())
        return false;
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
    if (!version || index < 0 || index >= SongKeys::pickerKeys().size())
        return;
    OrderedStringMap versionKeys = song()->versionKeys;
    versionKeys.insert(*version, SongKeys::pickerKeys().at(index));
    store({.versionKeys = versionKeys});
}

void SongEditor::startPickingTags()
{
    m_pickerTags = TagValues::ofAll(m_library.tags());
    m_pickedTagIds = song() ? song()->tags : QStringList();
    Q_EMIT pickerChanged();
}

void SongEditor::setTagPicked(const QString &tagId, bool picked)
{
    if (picked == m_pickedTagIds.contains(tagId))
        return;
    if (picked)
        m_pickedTagIds.append(tagId);
    else
        m_pickedTagIds.removeAll(tagId);
    Q_EMIT pickerChanged();
}

void SongEditor::confirmPickedTags()
{
    store({.tags = m_pickedTagIds});
}

QString SongEditor::createTag(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    const auto named = [&trimmed](const QString &existing) { return existing == trimmed; };
    if (std::ranges::any_of(m_library.tags(), [&](const auto &tag) { return named(tag->name); })
        || std::ranges::any_of(m_pickerTags, [&](const QVariant &tag) {
               return named(tag.toMap().value(u"name"_s).toString());
           }))
        return {};

    const Tag tag(RecordId::generate(), trimmed);
    try {
        m_library.saveTag(tag);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(u"שגיאה ביצירת התגית: "_s, e);
        return {};
    }
    m_pickerTags.append(TagValues::of(tag));
    m_pickedTagIds.append(tag.id);
    Q_EMIT pickerChanged();
    return tag.id;
}

void SongEditor::editText(const QString &text, int caret)
{
    // One keystroke tells both of its changes, text and caret; the second
    // telling is the same state and costs no second write.
    if (text == m_fieldText && caret == m_cursorPosition)
        return;
    m_fieldText = text;
    setCursorPosition(caret);
    storeVersionText(text);
}

void SongEditor::requestNudge(int direction)
{
    if (direction != -1 && direction != 1)
        return;
    m_pendingNudge = direction;
    Q_EMIT pendingActionsChanged();
}

void SongEditor::requestChordAt(int index)
{
    m_pendingChordIndex = std::max(-1, index);
    Q_EMIT pendingActionsChanged();
}

void SongEditor::requestCustomChord(const QString &chordId)
{
    const auto &chords = m_library.customChords();
    for (qsizetype at = 0; at < chords.size(); ++at) {
        if (chords.at(at)->id == chordId) {
            // The custom chords follow the key's own on the bar.
            requestChordAt(static_cast<int>(diatonicChords().size() + at));
            return;
        }
    }
}

void SongEditor::runPendingActions()
{
    if (!hasPendingActions())
        return;
    const int nudge = std::exchange(m_pendingNudge, 0);
    const int index = std::exchange(m_pendingChordIndex, -1);
    if (nudge != 0)
        nudgeChord(nudge);
    if (index >= 0) {
        const QStringList chords = diatonicChords() + customChords();
        if (index < chords.size())
            insertChord(chords.at(index));
    }
    Q_EMIT pendingActionsChanged();
}

void SongEditor::runPendingActionsAfterNextFrame(QQuickWindow *window)
{
    if (!window) {
        runPendingActions();
        return;
    }
    // frameSwapped comes from the render thread; queue it over to this one.
    connect(window, &QQuickWindow::frameSwapped, this, &SongEditor::runPendingActions,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}

void SongEditor::insertChord(const QString &name)
{
    if (!m_fieldVersion)
        return;
    const EditedText edited = ChordMarkEdits::insertChord(m_fieldText, m_cursorPosition, name);
    if (!storeVersionText(edited.text))
        return;
    setCursorPosition(static_cast<int>(edited.caret));
    replaceFieldText(edited.text, static_cast<int>(edited.caret));
}

void SongEditor::nudgeChord(int direction)
{
    if (!m_fieldVersion)
        return;
    const auto edited = ChordMarkEdits::nudgeChord(m_fieldText, m_cursorPosition, direction);
    if (!edited || !storeVersionText(edited->text))
        return;
    setCursorPosition(static_cast<int>(edited->caret));
    replaceFieldText(edited->text, static_cast<int>(edited->caret));
}

void SongEditor::transpose(int semitones)
{
    const auto version = currentVersionName();
    if (!version || !song())
        return;
    const VersionTransposition moved =
        VersionTransposition::of(*song(), *version, semitones, m_state.settings().chordSpelling());
    if (!store({.versions = moved.versions, .versionKeys = moved.versionKeys}))
        return;
    const int end = static_cast<int>(moved.text.size());
    setCursorPosition(end);
    replaceFieldText(moved.text, end);
}

void SongEditor::deleteSong()
{
    if (!isLoaded() || m_deleted)
        return;
    try {
        m_library.removeSong(m_songId);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(u"שגיאה במחיקת השיר: "_s, e);
        return;
    }
    // Whatever the page still does on its way out must not store the song
    // again.
    m_deleted = true;
    if (m_shown && m_router)
        m_router->goHome();
}

void SongEditor::addVersion(const QString &name, int copyFromIndex)
{
    if (!isLoaded())
        return;
    const QStringList names = versionNames();
    const auto source = copyFromIndex >= 0 && copyFromIndex < names.size()
                          ? std::optional(names.at(copyFromIndex))
                          : std::nullopt;
    if (const auto versions = SongVersions::add(song()->versions, name, source))
        store({.versions = *versions});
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
    const std::optional<QString> fieldVersion = m_fieldVersion;
    const bool renamingField = m_fieldVersion == names.at(index);
    if (renamingField)
        m_fieldVersion = versions->keys().at(index);
    if (!store({.versions = *versions})) {
        m_fieldVersion = fieldVersion;
        return;
    }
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
    if (const auto versions = SongVersions::remove(song()->versions, names.at(index)))
        store({.versions = *versions});
}
