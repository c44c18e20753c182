/*
 * The controller behind the library screen. It builds on LibraryView's selection, filter and shown
 * songs, owns the song and tag list models, and turns user actions into navigation, tagging,
 * import, export and deletion. Nothing is connected to the song store until start(); before that,
 * status reads Loading and error reads empty. There is one instance, made by instance() and handed
 * to QML with C++ ownership. Store failures thrown as std::exception are caught here and reported
 * through UserMessages.
 */
#include "LibraryController.h"

#include "SongExchangeUi.h"
#include "SongListModel.h"
#include "UserMessages.h"
#include "router/AppRouter.h"
#include "router/PerformanceExtras.h"
#include "shell/LanguageController.h"
#include "state/AppState.h"
#include "state/library/SongImportExport.h"
#include "text/BidiText.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

LibraryController::LibraryController(SongLibrary &library, QObject *parent)
    : LibraryView(library, parent)
    , m_songs(new SongListModel(this))
    , m_tags(new TagListModel(this))
{
    // The view state is plain values: watched from the start. Only what
    // comes from the store waits for start().
    m_songs->setSelectionTest([this](const QString &id) { return isSelected(id); });
    // The chips go by name in the interface language's order.
    connect(LanguageController::instance(), &LanguageController::languageChanged, this, [this] {
        // Before start() the tags have not been read, so a language change has nothing to re-sort.
        if (m_started)
            m_tags->setEntries(TagListModel::entriesOfAll(this->library().tags()));
    });
    // Passes selection changes to the song model, so rows re-read their selected state.
    connect(this, &LibraryView::selectionChanged, m_songs, &SongListModel::selectionChanged);
}

void LibraryController::start()
{
    // A second call does nothing, so the connections below are never doubled.
    if (m_started)
        return;
    m_started = true;
    SongLibrary &songs = library();
    connect(this, &LibraryView::shownSongsChanged, this, &LibraryController::refreshList);
    connect(&songs, &SongLibrary::statusChanged, this, &LibraryController::statusChanged);
    // Chips only from loaded tags: while loading or after a failure, none.
    const auto readTags = [this] {
        m_songs->setTags(library().tags());
        m_tags->setEntries(TagListModel::entriesOfAll(library().tags()));
    };
    connect(&songs, &SongLibrary::tagsChanged, this, readTags);
    // Read now as well as on each later change, so the chips show whatever tags exist at start.
    readTags();
    refreshList();
    Q_EMIT statusChanged();
    // Loading is asked for last, after the connections, so the signals it causes are caught.
    songs.ensureLoaded();
}

LibraryController *LibraryController::instance()
{
    // Created on first use and parented to the application object, which deletes it on exit.
    static LibraryController *controller =
        new LibraryController(AppState::instance().library(), QCoreApplication::instance());
    return controller;
}

LibraryController *LibraryController::create(QQmlEngine *, QJSEngine *)
{
    LibraryController *controller = instance();
    // C++ ownership stops the QML engine from deleting an object that C++ code also holds.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void LibraryController::refreshList()
{
    m_songs->setSongs(shownSongs());
    // The select-all rule compares counts, and the shown count may have
    // just changed.
    Q_EMIT selectionChanged();
}

SongLibrary::Status LibraryController::status() const
{
    return m_started ? library().status() : SongLibrary::Status::Loading;
}

QString LibraryController::error() const
{
    return m_started ? library().error() : QString();
}

QString LibraryController::errorLine() const
{
    // The message is isolated, so text written in the other direction cannot reorder the line
    // around it.
    return QCoreApplication::translate("LibraryController", "שגיאה: ") + BidiText::isolate(error());
}

bool LibraryController::allShownSelected() const
{
    const int shown = m_songs->count();
    // An empty list never counts as all selected; toggleSelectAll then selects the (empty) shown
    // list.
    return shown > 0 && selectedCount() == shown;
}

QStringList LibraryController::shownIds() const
{
    QStringList ids;
    ids.reserve(m_songs->count());
    // The ids follow the model's order, which is the order shown on screen.
    for (const auto &song : m_songs->songs())
        ids.append(song->id);
    return ids;
}

void LibraryController::tapSong(const QString &songId)
{
    if (selectionMode()) {
        toggleSelection(songId);
        return;
    }
    const QStringList ids = shownIds();
    // A song that is not shown gives -1 from indexOf, which is clamped to 0.
    const int index = std::max<int>(0, static_cast<int>(ids.indexOf(songId)));
    PerformanceExtras extras;
    extras.songIds = ids;
    extras.currentIndex = index;
    AppRouter::instance()->openPerformance(songId, extras);
}

void LibraryController::toggleSelection(const QString &songId)
{
    QStringList ids = selectedIds();
    // removeOne returns false when the id is absent, and then the id is added: tapping twice
    // restores the selection.
    if (!ids.removeOne(songId))
        ids.append(songId);
    setSelectedIds(ids);
}

void LibraryController::toggleSelectAll()
{
    setSelectedIds(allShownSelected() ? QStringList() : shownIds());
}

void LibraryController::toggleTagFilter(const QString &tagId)
{
    // Tapping the active tag clears the filter.
    setTagFilter(tagFilter() == tagId ? QString() : tagId);
}

void LibraryController::createSong()
{
    // The song is stored before any editor opens; if saving throws, nothing opens.
    const Song song = Song::createNew();
    try {
        library().saveSong(song);
    } catch (const std::exception &e) {
        // Nothing was stored; say so rather than open an editor on nothing.
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("LibraryController", "שגיאה ביצירת שיר: "), e);
        return;
    }
    AppRouter::instance()->openEditor(song.id, true);
}

void LibraryController::randomPlay()
{
    QStringList ids = shownIds();
    if (ids.isEmpty()) {
        // A button that does nothing reads as broken: say why.
        UserMessages::instance()->report(tr("אין שירים לניגון אקראי"));
        return;
    }
    // The whole shown list is shuffled, and playback starts at its new first song.
    std::shuffle(ids.begin(), ids.end(), *QRandomGenerator::global());
    PerformanceExtras extras;
    extras.songIds = ids;
    extras.currentIndex = 0;
    extras.isShuffleMode = true;
    extras.autoStart = true;
    AppRouter::instance()->openPerformance(ids.first(), extras);
}

void LibraryController::importSongs(SongExchangeUi *ui)
{
    if (!ui)
        return;
    // A null ui does nothing.
    SongImportExport::importSongFiles(*ui, library(), ui);
}

void LibraryController::importFiles(SongExchangeUi *ui, const QStringList &paths)
{
    if (!ui)
        return;
    SongImportExport::importChosenFiles(paths, *ui, library(), ui);
}

bool LibraryController::startTagging()
{
    // Outside selection mode nothing is tagged; false tells the caller that no tag chooser should
    // open.
    if (!selectionMode())
        return false;
    // Tags still loading count as none.
    if (!m_started || library().tags().isEmpty()) {
        UserMessages::instance()->report(
            QCoreApplication::translate("LibraryController", "אין תגיות. צור תגיות בהגדרות."));
        return false;
    }
    // The ticks start from the tags the selected songs share.
    m_tagChoices = TagChoices(commonTagsOfSelection());
    Q_EMIT tagChoicesChanged();
    return true;
}

void LibraryController::setTagTicked(const QString &tagId, bool ticked)
{
    // This changes only the pending choices; nothing is stored until applyTagging.
    m_tagChoices.setTicked(tagId, ticked);
    Q_EMIT tagChoicesChanged();
}

void LibraryController::applyTagging()
{
    try {
        // On failure the error is reported, and the choices made stay as they are.
        retagSelected(m_tagChoices);
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("LibraryController", "שגיאה בשמירת התגיות: "), e);
    }
}

void LibraryController::exportSelected(SongExchangeUi *ui)
{
    const QList<std::shared_ptr<const Song>> songs = selectedSongs();
    // With no ui or no selected songs the export quietly does nothing.
    if (!ui || songs.isEmpty())
        return;
    try {
        // The result is not used: a written file needs no message, and a
        // failure is reported by the flow itself.
        SongImportExport::exportSongsToJson(songs, *ui, [](bool) {});
    } catch (const std::exception &e) {
        // Reading the tags' names failed before any file was asked for.
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("LibraryController", "שגיאה בייצוא: "), e);
    }
}

void LibraryController::deleteSelected()
{
    try {
        // On failure the error is reported to the user.
        removeSelected();
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("LibraryController", "שגיאה במחיקת השירים: "), e);
    }
}
