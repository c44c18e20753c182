/*
 * Holds the songbook screen's state: which songs go into the book, the template being edited as a
 * draft beside its stored library copy, and the preview and export runs. A change to the song
 * source or to the libraries rebuilds the contents. Any change to the contents or the draft drops
 * the cached preview renderer and restarts the delay timer, whose timeout draws one page in the
 * background. Export copies the draft, contents and options into its own run, so later edits do
 * not reach a book being written. Each run's results come back through a shared result object,
 * read on the interface thread once its finished signal arrives.
 */
#include "SongbookSession.h"

#include "BookTemplateFieldMap.h"
#include "BookTemplateListModel.h"
#include "SongbookRenderer.h"
#include "SongbookSongs.h"
#include "UserMessages.h"
#include "data/repositories/BookTemplateRepository.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"
#include "state/settings/Settings.h"
#include "state/songbooks/BookTemplateLibrary.h"
#include "text/HebrewCount.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Preview pixels per point: a page fills a full-height pane of a large
// screen without looking soft, and an A4 page is still only ~1.9 MB.
constexpr qreal kPreviewPixelsPerPoint = 1.5;

// Built on the interface thread and copied into each run, so the worker threads never reach the
// settings or the song library themselves.
SongbookRenderer::Options renderOptions(const SongLibrary &library)
{
    SongbookRenderer::Options options;
    options.spelling = AppState::instance().settings().chordSpelling();
    for (const auto &tag : library.tags())
        options.tagNames.insert(tag->id, tag->name);
    return options;
}

} // namespace

// The preview's renderer, kept from one page turn to the next while the
// book stays the same (laying out a whole book again for each turn would be
// slow for a long one). A renderer takes one call at a time; a replaced
// preview run may still be drawing when the next starts, hence the lock.
struct SongbookPreviewRenderer
{
    // Held for the whole of a run's work, so a replaced run finishes its call before the next run
    // touches the renderer.
    std::mutex lock;
    SongbookRenderer renderer;

    SongbookPreviewRenderer(BookTemplate bookTemplate, SongbookContent content,
                            SongbookRenderer::Options options)
        : renderer(std::move(bookTemplate), std::move(content), std::move(options))
    {
    }
};

// What a preview run hands back to the interface thread.
struct SongbookPreviewResult
{
    QImage image;
    // The page actually drawn, after clamping to the book's range, which may differ from the page
    // asked for.
    int page = 0;
    int pageCount = 0;
    QString problem;
};

// Uses the application-wide libraries; the other constructor lets a caller pass in its own.
SongbookSession::SongbookSession(QObject *parent)
    : SongbookSession(AppState::instance().playlists(), AppState::instance().bookTemplates(),
                      parent)
{
}

SongbookSession::SongbookSession(PlaylistLibrary &playlists, BookTemplateLibrary &templates,
                                 QObject *parent)
    : QObject(parent)
    , m_playlists(playlists)
    , m_templateLibrary(templates)
    , m_templates(new BookTemplateListModel(this))
    , m_draft(BookTemplateRepository::defaultTemplate())
    , m_preview(new BackgroundRender(this))
    , m_export(new BackgroundRender(this))
{
    SongLibrary &songs = m_playlists.songs();
    // Each of these song signals rebuilds the contents, which also schedules a new preview.
    const auto contentsMayHaveChanged = [this] { rebuildContents(); };
    connect(&songs, &SongLibrary::songsReset, this, contentsMayHaveChanged);
    connect(&songs, &SongLibrary::statusChanged, this, contentsMayHaveChanged);
    connect(&songs, &SongLibrary::songChanged, this, contentsMayHaveChanged);
    connect(&m_playlists, &PlaylistLibrary::playlistsChanged, this, [this] {
        Q_EMIT playlistChoicesChanged();
        rebuildContents();
    });
    connect(&m_templateLibrary, &BookTemplateLibrary::templatesChanged, this,
            &SongbookSession::reloadTemplates);

    // Single-shot: each restart in schedulePreview pushes the draw back, so a burst of edits draws
    // once, kPreviewDelayMs after the last one.
    m_previewDelay.setSingleShot(true);
    m_previewDelay.setInterval(kPreviewDelayMs);
    connect(&m_previewDelay, &QTimer::timeout, this, &SongbookSession::startPreview);
    connect(m_preview, &BackgroundRender::runningChanged, this,
            &SongbookSession::previewPendingChanged);
    connect(m_preview, &BackgroundRender::finished, this, &SongbookSession::onPreviewFinished);
    connect(m_export, &BackgroundRender::runningChanged, this, &SongbookSession::exportingChanged);
    connect(m_export, &BackgroundRender::finished, this, &SongbookSession::onExportFinished);
    connect(m_export, &BackgroundRender::progressChanged, this,
            &SongbookSession::exportProgressChanged);

    // The libraries load and the template list fills before the first stored template becomes the
    // draft; rebuildContents then schedules the first preview.
    songs.ensureLoaded();
    m_playlists.ensureLoaded();
    reloadTemplates();
    // With no stored templates, the draft stays the repository's default template.
    if (const auto first = m_templateLibrary.templates().value(0))
        m_draft = *first;
    rebuildContents();
}

SongbookSession::~SongbookSession() = default;

// ---- The songs -------------------------------------------------------------

void SongbookSession::setSource(Source source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    rebuildContents();
}

void SongbookSession::setSelectedIds(const QStringList &ids)
{
    if (ids == m_selectedIds)
        return;
    m_selectedIds = ids;
    Q_EMIT sourceChanged();
    rebuildContents();
}

void SongbookSession::setPlaylistId(const QString &id)
{
    if (id == m_playlistId)
        return;
    m_playlistId = id;
    Q_EMIT sourceChanged();
    rebuildContents();
}

QVariantList SongbookSession::playlistChoices() const
{
    QVariantList choices;
    for (const auto &playlist : m_playlists.playlists()) {
        choices.append(QVariantMap{
            {u"playlistId"_s, playlist->id},
            {u"name"_s, playlist->name},
            {u"songCount"_s, static_cast<int>(playlist->songIds.size())},
        });
    }
    return choices;
}

QStringList SongbookSession::songIds() const
{
    return SongbookSongs::songIds(m_content);
}

void SongbookSession::rebuildContents()
{
    const SongbookSongs::SongList &library = m_playlists.songs().songs();
    SongbookContent content;
    switch (m_source) {
    case Source::Selection:
        // Selection follows m_selectedIds, as SongbookSongs::selection reads them.
        content = SongbookSongs::selection(library, m_selectedIds);
        break;
    case Source::Playlist:
        // A playlist id the library does not know leaves the contents empty.
        if (const auto playlist = m_playlists.playlist(m_playlistId))
            content = SongbookSongs::playlist(library, *playlist);
        break;
    case Source::AllSongs:
        content = SongbookSongs::allSongs(library);
        break;
    }
    // The ids are read before the move, so contentsChanged fires only when the list of songs
    // itself differs.
    const QStringList before = songIds();
    m_content = std::move(content);
    // A song saved elsewhere may change its pages even when the list is
    // the same, so the preview is drawn again either way.
    if (songIds() != before)
        Q_EMIT contentsChanged();
    schedulePreview();
}

// ---- Templates -------------------------------------------------------------

void SongbookSession::reloadTemplates()
{
    m_templates->setTemplates(m_templateLibrary.templates(),
                              BookTemplateRepository::defaultTemplateId());
    // The choice's row may have moved.
    Q_EMIT templateChanged();
}

std::shared_ptr<const BookTemplate> SongbookSession::storedTemplate() const
{
    return m_templateLibrary.byId(m_draft.id);
}

bool SongbookSession::isBuiltInTemplate() const
{
    return m_draft.id == BookTemplateRepository::defaultTemplateId();
}

bool SongbookSession::canDeleteTemplate() const
{
    // A template that is not built in can always be deleted.
    if (!isBuiltInTemplate())
        return true;
    const auto stored = storedTemplate();
    // The built-in id can be deleted only when a stored copy differs from the default in some
    // mapped field. Ids and sections are not in the map, so they do not count.
    return stored
        && BookTemplateFieldMap::toMap(*stored)
               != BookTemplateFieldMap::toMap(BookTemplateRepository::defaultTemplate());
}

QVariantMap SongbookSession::fields() const
{
    return BookTemplateFieldMap::toMap(m_draft);
}

bool SongbookSession::isModified() const
{
    const auto stored = storedTemplate();
    // A draft whose id the library does not hold counts as modified.
    return !stored || BookTemplateFieldMap::toMap(*stored) != fields();
}

void SongbookSession::setDraft(const BookTemplate &draft)
{
    // Worked out before the assignment: templateChanged is emitted only when the record switches,
    // while fieldsChanged fires for any edit.
    const bool otherTemplate = draft.id != m_draft.id;
    m_draft = draft;
    if (otherTemplate)
        Q_EMIT templateChanged();
    Q_EMIT fieldsChanged();
    schedulePreview();
}

void SongbookSession::chooseTemplate(const QString &templateId)
{
    if (const auto chosen = m_templateLibrary.byId(templateId))
        setDraft(*chosen);
}

bool SongbookSession::setField(const QString &key, const QVariant &value)
{
    const std::optional<BookTemplate> changed =
        BookTemplateFieldMap::withField(m_draft, key, value);
    if (!changed)
        return false;
    // A write that clamps to the value already held, such as typing 80 into a size already at 72,
    // returns true without emitting anything or rescheduling the preview.
    if (BookTemplateFieldMap::toMap(*changed) != fields())
        setDraft(*changed);
    return true;
}

bool SongbookSession::store(const BookTemplate &bookTemplate)
{
    QString id;
    try {
        // save gives back the id the record was stored under; for a record with no id, that is a
        // new one.
        id = m_templateLibrary.save(bookTemplate);
    } catch (const std::exception &error) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongbookSession", "שגיאה בשמירת התבנית: "), error);
        return false;
    }
    reloadTemplates();
    // The draft becomes the stored copy, so it carries the stored id and isModified compares
    // against what was saved.
    if (const auto stored = m_templateLibrary.byId(id))
        setDraft(*stored);
    // Saving the default changes whether it can be deleted.
    Q_EMIT templateChanged();
    return true;
}

bool SongbookSession::saveTemplate()
{
    return store(m_draft);
}

bool SongbookSession::saveTemplateAs(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    // A new record: no id (the library gives one), and none of the stored
    // record's place in the box.
    BookTemplateFields fields = m_draft;
    // Clearing the id makes the library treat the record as new instead of overwriting the draft's
    // source.
    fields.id.clear();
    fields.name = trimmed;
    return store(BookTemplate(std::move(fields)));
}

bool SongbookSession::deleteTemplate()
{
    const QString id = m_draft.id;
    try {
        m_templateLibrary.remove(id);
    } catch (const std::exception &error) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongbookSession", "שגיאה במחיקת התבנית: "), error);
        return false;
    }
    reloadTemplates();
    // Removing a stored default brings the built-in one back under its id.
    const auto next = m_templateLibrary.byId(id);
    // Otherwise the draft falls back to the built-in template's id.
    chooseTemplate(next ? id : BookTemplateRepository::defaultTemplateId());
    return true;
}

void SongbookSession::revertTemplate()
{
    if (const auto stored = storedTemplate())
        setDraft(*stored);
}

// ---- Preview ---------------------------------------------------------------

bool SongbookSession::isPreviewPending() const
{
    // Pending lasts from the first edit until the run ends: the timer covers the wait and the run
    // covers the drawing.
    return m_previewDelay.isActive() || m_preview->isRunning();
}

void SongbookSession::setPreviewPage(int page)
{
    // A negative page becomes 0; the upper bound is only known after layout, so the run clamps it.
    page = std::max(0, page);
    if (page == m_previewPage)
        return;
    m_previewPage = page;
    Q_EMIT previewChanged();
    // A page turn draws at once: nothing is being typed.
    m_previewDelay.stop();
    startPreview();
}

void SongbookSession::schedulePreview()
{
    // The cached renderer holds the old template and contents, so it is dropped here and the next
    // run lays out the book again.
    m_previewRenderer.reset();
    // Read before the timer starts, because afterwards isPreviewPending is always true; the signal
    // fires only on the change from idle to pending.
    const bool wasPending = isPreviewPending();
    m_previewDelay.start();
    if (!wasPending)
        Q_EMIT previewPendingChanged();
}

void SongbookSession::startPreview()
{
    // Only made when missing, so page turns reuse the layout until schedulePreview clears it.
    if (!m_previewRenderer) {
        m_previewRenderer = std::make_shared<SongbookPreviewRenderer>(
            m_draft, m_content, renderOptions(m_playlists.songs()));
    }
    const auto renderer = m_previewRenderer;
    const auto result = std::make_shared<SongbookPreviewResult>();
    // Each run gets its own result object; the member always names the newest one, and
    // onPreviewFinished takes it from there.
    m_previewResult = result;
    const int page = m_previewPage;
    m_preview->start([renderer, result, page](const BackgroundRender::Progress &progress) {
        // Taking the lock may wait for a replaced run, so the cancel check comes after it and
        // drops a run that was itself replaced while waiting.
        const std::scoped_lock lock(renderer->lock);
        if (progress.cancelled())
            return;
        SongbookRenderer &book = renderer->renderer;
        result->problem = book.problem();
        result->pageCount = book.pageCount();
        // With 10 pages, a request for page 14 draws page 9; an empty book clamps to page 0 and
        // draws nothing.
        result->page = std::clamp(page, 0, std::max(0, result->pageCount - 1));
        if (progress.cancelled() || result->pageCount == 0)
            return;
        result->image = book.renderPage(result->page, kPreviewPixelsPerPoint);
    });
}

void SongbookSession::onPreviewFinished(BackgroundRender::Outcome outcome, const QString &error)
{
    // BackgroundRender never reports the end of a replaced run, so this result belongs to the
    // current run; the exchange leaves nothing for a second report.
    const auto result = std::exchange(m_previewResult, nullptr);
    if (!result || outcome == BackgroundRender::Outcome::Cancelled)
        return;
    if (outcome == BackgroundRender::Outcome::Failed) {
        // When the work throws, the exception text becomes the problem and the image is cleared.
        m_previewProblem = error;
        m_previewImage = {};
        m_previewPageCount = 0;
    } else {
        m_previewProblem = result->problem;
        m_previewImage = result->image;
        // At ratio 1.5 the image's device-independent size equals the page size in points, which
        // PagePreviewItem fits into its rectangle.
        m_previewImage.setDevicePixelRatio(kPreviewPixelsPerPoint);
        m_previewPageCount = result->pageCount;
        // The clamped page replaces the requested one without starting a new run, so a turn past
        // the end settles on the last page.
        m_previewPage = result->page;
    }
    Q_EMIT previewChanged();
}

void SongbookSession::refreshPreviewNow()
{
    m_previewDelay.stop();
    startPreview();
    // Returns only after the run has ended and its finish has been handled, so the preview fields
    // are current.
    m_preview->waitForFinished();
}

// ---- The PDF ---------------------------------------------------------------

QString SongbookSession::suggestedFileName() const
{
    if (m_source == Source::Playlist) {
        if (const auto playlist = m_playlists.playlist(m_playlistId))
            return playlist->name;
    }
    return QCoreApplication::translate("SongbookSession", "ספר שירים");
}

void SongbookSession::exportTo(const QString &path)
{
    // An empty path, or a call while an export is running, is ignored; a second export never
    // replaces the first.
    if (path.isEmpty() || isExporting())
        return;
    if (m_content.songCount() == 0) {
        UserMessages::instance()->report(
            QCoreApplication::translate("SongbookSession", "אין שירים בספר"));
        return;
    }
    m_exportPath = path;
    // Written by the worker and read only in onExportFinished, after the thread has ended.
    auto result = std::make_shared<SongbookRenderer::Result>();
    m_exportResult = result;
    // The lambda holds its own copies of the draft, contents, options and path, so edits made
    // during the export do not reach the book, and the renderer it builds is never shared with the
    // preview.
    m_export->start([bookTemplate = m_draft, content = m_content,
                     options = renderOptions(m_playlists.songs()), path,
                     result](const BackgroundRender::Progress &progress) {
        // Each writePdf step passes through progress.step, and its false return after a cancel is
        // what tells writePdf to stop.
        SongbookRenderer renderer(bookTemplate, content, options);
        *result = renderer.writePdf(
            path, [&progress](int done, int total) { return progress.step(done, total); });
    });
}

void SongbookSession::cancelExport()
{
    m_export->cancel();
}

void SongbookSession::waitForExport()
{
    m_export->waitForFinished();
}

void SongbookSession::onExportFinished(BackgroundRender::Outcome outcome, const QString &error)
{
    // A cancelled run shows no message; the path is read here so exportFinished names the file
    // this run wrote.
    const auto result = std::exchange(m_exportResult, nullptr);
    const QString path = m_exportPath;
    bool written = false;
    if (outcome == BackgroundRender::Outcome::Failed) {
        UserMessages::instance()->report(
            QCoreApplication::translate("SongbookSession", "שגיאה בשמירת ספר השירים: ") + error);
    } else if (outcome == BackgroundRender::Outcome::Done && result) {
        using Status = SongbookRenderer::Result::Status;
        // Only Written shows the saved message, with the renderer's warnings joined after it; a
        // Failed status shows the renderer's own error text.
        if (result->status == Status::Written) {
            written = true;
            // What the book left out (a song without versions...) is said
            // with the news, so a short book is no surprise.
            QString message = HebrewCount::form(
                result->pageCount,
                QCoreApplication::translate("SongbookSession", "ספר השירים נשמר (עמוד אחד)"),
                QCoreApplication::translate("SongbookSession", "ספר השירים נשמר (%1 עמודים)"));
            if (!result->warnings.isEmpty())
                message += u" · "_s + result->warnings.join(u" · "_s);
            UserMessages::instance()->report(message);
        } else if (result->status == Status::Failed)
            UserMessages::instance()->report(
                QCoreApplication::translate("SongbookSession", "שגיאה בשמירת ספר השירים: ")
                + result->error);
    }
    // Emitted for every outcome, cancelled included; written is true only when the renderer
    // reported Written.
    Q_EMIT exportFinished(written, path);
}
