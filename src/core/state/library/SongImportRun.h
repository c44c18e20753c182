#pragma once

#include "exchange/ExchangeUi.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class SongLibrary;

// One import of the files and folders the user chose, from the first file
// to the summary. A folder stands for the song files under it, at any
// depth. Each file is read, checked and imported on a turn of the event
// loop of its own, so the window keeps drawing: past kProgressDelayMs the
// ui shows how far it got and may cancel between two files.
//
// A file that cannot be read or holds no song is noted with its reason and
// the run goes on; a write the store refuses (a full disk), or a library
// that cannot be read, stops it, since every later file would fail alike.
// What was stored stays. The summary comes last, once: the counts, and the
// files that were not imported with why.
//
// The run deletes itself when it ends; it dies with its parent before that
// (the screen that started it), and then shows nothing more.
class SongImportRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int kProgressDelayMs = 300;

    // How one file went. `failure` is the Hebrew reason it was not imported;
    // empty for a file that was.
    struct FileOutcome
    {
        QString name;
        int imported = 0;
        int skipped = 0;
        QString failure;
    };

    enum class Ending {
        Finished,
        Cancelled,
        // The store refused a write, or the library could not be read:
        // `stopReason` says which, and the files after it were not tried.
        Stopped,
    };

    struct Notice
    {
        QString title;
        QString body;
    };

    // The files `chosen` stands for: a file as it is (the user named it,
    // whatever its extension), a folder walked for the kinds the import
    // reads (SongFileImport::extensions()), each folder's files in name
    // order. Hidden entries are left out, links to folders are not followed
    // (a link back up would never end), and a file named twice counts once.
    static QStringList filesOf(const QStringList &chosen);

    // The one notice that ends a run. A run of one file that failed is an
    // error with its reason; anything else is the counts, then the files
    // that failed (at most kListedFailures by name), then what was not
    // tried.
    static constexpr int kListedFailures = 10;
    static Notice summaryOf(const QList<FileOutcome> &outcomes, Ending ending,
                            const QString &stopReason, int notTried);

    // `files` as chosen: paths of files or folders; a file whose contents
    // came with it is not read again.
    SongImportRun(ExchangeUi &ui, SongLibrary &library, const QList<ExchangeUi::OpenedFile> &files,
                  QObject *parent);

    // Starts on the next turn of the event loop.
    void start();
    // Stops before the next file; the one being imported finishes.
    void cancel();

    void setProgressDelay(int ms) { m_progressDelayMs = ms; }

Q_SIGNALS:
    void finished();

private:
    void step();
    void importOne(const ExchangeUi::OpenedFile &file);
    void finish(Ending ending);

    ExchangeUi &m_ui;
    SongLibrary &m_library;
    QList<ExchangeUi::OpenedFile> m_files;
    qsizetype m_next = 0;
    QList<FileOutcome> m_outcomes;
    QString m_stopReason;
    bool m_stopped = false;
    // A file got as far as the store: the lists are read again at the end.
    bool m_reachedStore = false;
    bool m_cancelled = false;
    bool m_progressShown = false;
    int m_progressDelayMs = kProgressDelayMs;
    QElapsedTimer m_clock;
};
