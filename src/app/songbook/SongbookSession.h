#pragma once

#include "BackgroundRender.h"
#include "SongbookRenderer.h"
#include "data/records/BookTemplate.h"
#include "songbook/SongbookContent.h"

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class BookTemplateLibrary;
struct SongbookPreviewRenderer;
struct SongbookPreviewResult;
class BookTemplateListModel;
class PlaylistLibrary;

// Everything the songbook screen knows and does, apart from drawing: which
// songs go into the book, the template being edited (a working copy of a
// stored one), the preview page, and writing the PDF. One per screen,
// created by it and gone with it; a book still being written when the
// screen closes is cancelled.
//
// The songs come from one of three places: the library's selection (the
// screen hands it over), a playlist, or every song; SongbookSongs holds the
// order. Templates are read and written through BookTemplateRepository; a
// refused write is reported to the user and the working copy stays as it
// was. The preview is drawn again a short while after the last change, off
// the interface thread, and a newer change cancels a preview still being
// drawn. The PDF is written off the interface thread too, into a temporary
// file beside the target that takes the target's name only once the book is
// whole: a cancel or a failure leaves whatever was at the target before.
class SongbookSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Where the songs come from.
    Q_PROPERTY(Source source READ source WRITE setSource NOTIFY sourceChanged)
    /// The library's selection, for Source.Selection.
    Q_PROPERTY(QStringList selectedIds READ selectedIds WRITE setSelectedIds NOTIFY sourceChanged)
    /// The playlist, for Source.Playlist.
    Q_PROPERTY(QString playlistId READ playlistId WRITE setPlaylistId NOTIFY sourceChanged)
    /// Every playlist as {playlistId, name, songCount}, for the source choice.
    Q_PROPERTY(QVariantList playlistChoices READ playlistChoices NOTIFY playlistChoicesChanged)
    /// The ids of the songs the book prints, in book order.
    Q_PROPERTY(QStringList songIds READ songIds NOTIFY contentsChanged)
    Q_PROPERTY(int songCount READ songCount NOTIFY contentsChanged)

    /// The stored templates, the built-in default first.
    Q_PROPERTY(BookTemplateListModel *templates READ templates CONSTANT)
    /// The id of the template the working copy was taken from.
    Q_PROPERTY(QString templateId READ templateId NOTIFY templateChanged)
    /// The default template. Saved, it takes the built-in one's place;
    /// deleted, the built-in one comes back.
    Q_PROPERTY(bool builtInTemplate READ isBuiltInTemplate NOTIFY templateChanged)
    /// There is a stored template to delete: any but the default, and the
    /// default once it was saved with changes.
    Q_PROPERTY(bool canDeleteTemplate READ canDeleteTemplate NOTIFY templateChanged)
    /// The working copy's fields, as BookTemplateFieldMap gives them.
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY fieldsChanged)
    /// The working copy differs from the stored template.
    Q_PROPERTY(bool modified READ isModified NOTIFY fieldsChanged)

    /// The page the preview shows, counted from 0, and how many the book has.
    Q_PROPERTY(int previewPage READ previewPage WRITE setPreviewPage NOTIFY previewChanged)
    Q_PROPERTY(int previewPageCount READ previewPageCount NOTIFY previewChanged)
    Q_PROPERTY(QImage previewImage READ previewImage NOTIFY previewChanged)
    /// Why the book cannot be laid out (margins wider than the page...);
    /// "" when it can.
    Q_PROPERTY(QString previewProblem READ previewProblem NOTIFY previewChanged)
    /// A preview is being drawn (or waits for typing to pause).
    Q_PROPERTY(bool previewPending READ isPreviewPending NOTIFY previewPendingChanged)

    Q_PROPERTY(bool exporting READ isExporting NOTIFY exportingChanged)
    /// 0 to 1 while exporting.
    Q_PROPERTY(double exportProgress READ exportProgress NOTIFY exportProgressChanged)

public:
    enum class Source {
        Selection,
        Playlist,
        AllSongs,
    };
    Q_ENUM(Source)

    // How long the preview waits after a change before drawing, so typing
    // a title does not draw a page per letter.
    static constexpr int kPreviewDelayMs = 350;

    explicit SongbookSession(QObject *parent = nullptr);
    SongbookSession(PlaylistLibrary &playlists, BookTemplateLibrary &templates,
                    QObject *parent = nullptr);
    ~SongbookSession() override;

    Source source() const { return m_source; }
    void setSource(Source source);
    QStringList selectedIds() const { return m_selectedIds; }
    void setSelectedIds(const QStringList &ids);
    QString playlistId() const { return m_playlistId; }
    void setPlaylistId(const QString &id);
    QVariantList playlistChoices() const;
    QStringList songIds() const;
    int songCount() const { return m_content.songCount(); }

    BookTemplateListModel *templates() const { return m_templates; }
    QString templateId() const { return m_draft.id; }
    bool isBuiltInTemplate() const;
    bool canDeleteTemplate() const;
    QVariantMap fields() const;
    bool isModified() const;
    // The working copy, as drawn.
    const BookTemplate &draft() const { return m_draft; }
    const SongbookContent &content() const { return m_content; }

    int previewPage() const { return m_previewPage; }
    void setPreviewPage(int page);
    int previewPageCount() const { return m_previewPageCount; }
    QImage previewImage() const { return m_previewImage; }
    QString previewProblem() const { return m_previewProblem; }
    bool isPreviewPending() const;

    bool isExporting() const { return m_export->isRunning(); }
    double exportProgress() const { return m_export->progress(); }

    /// Makes the stored template with this id the working copy; changes
    /// not saved are dropped.
    Q_INVOKABLE void chooseTemplate(const QString &templateId);
    /// One field of the working copy; false when the key is unknown or the
    /// value does not fit it (nothing changes then).
    Q_INVOKABLE bool setField(const QString &key, const QVariant &value);
    /// Stores the working copy under its template's id. False when the
    /// store refused.
    Q_INVOKABLE bool saveTemplate();
    /// Stores the working copy as a new template named `name` and makes it
    /// the current one. An empty name (after trimming) does nothing.
    Q_INVOKABLE bool saveTemplateAs(const QString &name);
    /// Deletes the current template and goes on with the default one (for
    /// a saved default: the built-in one again).
    Q_INVOKABLE bool deleteTemplate();
    /// Drops the changes not saved.
    Q_INVOKABLE void revertTemplate();

    /// A file name for the book: the playlist's or the template's name.
    Q_INVOKABLE QString suggestedFileName() const;
    /// Writes the book to `path` ("" does nothing: the dialog was
    /// cancelled). The end is told through exportFinished and, for a
    /// failure, UserMessages.
    Q_INVOKABLE void exportTo(const QString &path);
    Q_INVOKABLE void cancelExport();

    // Waits for the book being written; for tests.
    void waitForExport();
    // Draws the preview now, waiting for it; for tests and the screenshot tool.
    Q_INVOKABLE void refreshPreviewNow();

Q_SIGNALS:
    void sourceChanged();
    void playlistChoicesChanged();
    void contentsChanged();
    void templateChanged();
    void fieldsChanged();
    void previewChanged();
    void previewPendingChanged();
    void exportingChanged();
    void exportProgressChanged();
    /// The book is written (`ok`), or was cancelled or failed (then `path`
    /// is the target that was not written).
    void exportFinished(bool ok, const QString &path);

private:
    void reloadTemplates();
    void rebuildContents();
    void schedulePreview();
    void startPreview();
    void onPreviewFinished(BackgroundRender::Outcome outcome, const QString &error);
    void onExportFinished(BackgroundRender::Outcome outcome, const QString &error);
    void setDraft(const BookTemplate &draft);
    // Stores the template and makes it the working copy; false (and the
    // user told why) when the store refused.
    bool store(const BookTemplate &bookTemplate);
    std::shared_ptr<const BookTemplate> storedTemplate() const;

    PlaylistLibrary &m_playlists;
    BookTemplateLibrary &m_templateLibrary;
    Source m_source = Source::AllSongs;
    QStringList m_selectedIds;
    QString m_playlistId;
    SongbookContent m_content;

    BookTemplateListModel *m_templates;
    BookTemplate m_draft;

    QTimer m_previewDelay;
    BackgroundRender *m_preview;
    int m_previewPage = 0;
    int m_previewPageCount = 0;
    QImage m_previewImage;
    QString m_previewProblem;
    std::shared_ptr<SongbookPreviewRenderer> m_previewRenderer;
    std::shared_ptr<SongbookPreviewResult> m_previewResult;

    BackgroundRender *m_export;
    QString m_exportPath;
    std::shared_ptr<SongbookRenderer::Result> m_exportResult;
};
