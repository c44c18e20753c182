/*
 * Imports a chosen list of files and folders, one file per event-loop turn, and ends with a single
 * notice. The constructor expands folders through filesOf. start() arms a clock and queues step(),
 * which takes the next file, may show or update progress, calls importOne and requeues itself
 * until the list ends, a cancel is seen, or a store failure sets m_stopped. importOne turns each
 * file into a FileOutcome. finish() reloads the library if anything reached the store, closes
 * progress, builds the text with summaryOf and deletes the run. The static helpers filesOf and
 * summaryOf keep no state of their own.
 */
#include "SongImportRun.h"

#include "CoreLogging.h"
#include "exchange/SongExchange.h"
#include "exchange/SongFileImport.h"
#include "state/library/SongLibrary.h"
#include "text/BidiText.h"
#include "text/HebrewCount.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Names read the way people count ("2" before "10"), any case.
void sortAsPeopleRead(QStringList &paths)
{
    // The C locale's collator ignores numeric mode: a process without a
    // locale sorts as the Hebrew interface does.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Hebrew, QLocale::Israel);
    QCollator collator(locale);
    // Numeric mode compares runs of digits by value, so track2 sorts before track10; a plain
    // character comparison would put track10 first.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(paths.begin(), paths.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

void addSongFilesUnder(const QString &folder, const QStringList &patterns, QStringList &into)
{
    QStringList files;
    // Without QDirIterator::FollowSymlinks, folders reached through a link are not entered, and
    // only readable regular files matching the patterns are listed.
    QDirIterator it(folder, patterns, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A hidden folder on the way (".git", ".cache") is skipped with all
        // it holds, as the chooser does not show it either.
        const QStringList parts = QDir(folder).relativeFilePath(path).split(u'/');
        const bool hidden = std::any_of(parts.cbegin(), parts.cend(),
                                        [](const QString &part) { return part.startsWith(u'.'); });
        if (!hidden)
            files.append(path);
    }
    // Each chosen folder is sorted on its own before being appended, so several folders keep the
    // order in which they were chosen, while each folder's files read in name order.
    sortAsPeopleRead(files);
    into += files;
}

} // namespace

QStringList SongImportRun::filesOf(const QStringList &chosen)
{
    QStringList patterns;
    // Each extension becomes a glob; for example, json gives *.json.
    for (const QString &extension : SongFileImport::extensions())
        patterns.append(u"*."_s + extension);
    QStringList files;
    for (const QString &path : chosen) {
        if (QFileInfo(path).isDir())
            addSongFilesUnder(QDir::cleanPath(path), patterns, files);
        else
            files.append(path);
    }
    QStringList unique;
    QSet<QString> seen;
    for (const QString &file : std::as_const(files)) {
        const QString key = QFileInfo(file).absoluteFilePath();
        if (!seen.contains(key)) {
            seen.insert(key);
            unique.append(file);
        }
    }
    return unique;
}

SongImportRun::Notice SongImportRun::summaryOf(const QList<FileOutcome> &outcomes, Ending ending,
                                               const QString &stopReason, int notTried)
{
    int imported = 0;
    int skipped = 0;
    QList<const FileOutcome *> failed;
    for (const FileOutcome &outcome : outcomes) {
        imported += outcome.imported;
        skipped += outcome.skipped;
        // A file counts as failed only by a non-empty failure text; a file that was read but
        // imported zero songs is not a failure.
        if (!outcome.failure.isEmpty())
            failed.append(&outcome);
    }
    const QString errorTitle = QCoreApplication::translate("SongImport", "שגיאת ייבוא");

    // Nothing chosen resolved to a file, for example a folder holding no song files, so the result
    // is an error rather than a summary of zero songs.
    if (outcomes.isEmpty() && ending == Ending::Finished && notTried == 0)
        return {errorTitle,
                QCoreApplication::translate("SongImport", "לא נמצאו קבצי שירים לייבוא")};
    // A lone file that failed in a run that reached its end shows just its reason; the same
    // failure in a stopped or cancelled run still gets the full summary.
    if (outcomes.size() == 1 && failed.size() == 1 && ending == Ending::Finished)
        return {errorTitle, failed.first()->failure};

    QStringList lines;
    if (ending == Ending::Stopped)
        lines.append(stopReason);
    // A stopped run reports the imported count with its own set of wordings, separate from those
    // used by finished or cancelled runs.
    QString counts =
        ending == Ending::Stopped
            ? HebrewCount::form(
                imported, QCoreApplication::translate("SongImport", "יובא שיר אחד לפני השגיאה"),
                QCoreApplication::translate("SongImport", "יובאו %1 שירים לפני השגיאה"),
                QCoreApplication::translate("SongImport", "לא יובאו שירים לפני השגיאה"))
            : HebrewCount::form(imported, QCoreApplication::translate("SongImport", "יובא שיר אחד"),
                                QCoreApplication::translate("SongImport", "יובאו %1 שירים"),
                                QCoreApplication::translate("SongImport", "לא יובאו שירים"));
    // Files without a failure count as read; the file count is appended only when songs came from
    // more than one file, as with 12 songs from 3 files, but not with 5 songs from one file.
    const int readFiles = static_cast<int>(outcomes.size() - failed.size());
    if (imported > 0 && readFiles > 1)
        counts += u' ' + QCoreApplication::translate("SongImport", "מ-%1 קבצים").arg(readFiles);
    lines.append(counts + u'.');
    if (skipped > 0) {
        lines.append(HebrewCount::form(
            skipped, QCoreApplication::translate("SongImport", "דולג שיר אחד (כפול או שגוי)."),
            QCoreApplication::translate("SongImport", "דולגו %1 שירים (כפולים או שגויים).")));
    }
    if (!failed.isEmpty()) {
        lines.append(HebrewCount::form(
            failed.size(), QCoreApplication::translate("SongImport", "קובץ אחד לא יובא:"),
            QCoreApplication::translate("SongImport", "%1 קבצים לא יובאו:")));
        // At most kListedFailures (10) names are listed; with 13 failures the loop lists 10, and
        // more becomes 3 for a closing line.
        for (qsizetype i = 0; i < failed.size() && i < kListedFailures; ++i)
            lines.append(BidiText::isolate(failed.at(i)->name) + u": "_s + failed.at(i)->failure);
        const qsizetype more = failed.size() - kListedFailures;
        if (more > 0) {
            lines.append(
                HebrewCount::form(more, QCoreApplication::translate("SongImport", "ועוד קובץ אחד."),
                                  QCoreApplication::translate("SongImport", "ועוד %1 קבצים.")));
        }
    }
    // notTried counts the files left after a stop or cancel; stopping on file 4 of 10 leaves 6.
    if (notTried > 0) {
        lines.append(HebrewCount::form(
            notTried, QCoreApplication::translate("SongImport", "קובץ אחד לא נקרא."),
            QCoreApplication::translate("SongImport", "%1 קבצים לא נקראו.")));
    }
    // Stopped takes priority for the title, and a finished run that had failures still gets the
    // completed title.
    const QString title = ending == Ending::Stopped ? errorTitle
                        : ending == Ending::Cancelled
                            ? QCoreApplication::translate("SongImport", "הייבוא בוטל")
                            : QCoreApplication::translate("SongImport", "ייבוא הושלם");
    return {title, lines.join(u'\n')};
}

SongImportRun::SongImportRun(ExchangeUi &ui, SongLibrary &library,
                             const QList<ExchangeUi::OpenedFile> &files, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_library(library)
{
    // Folders become the files under them now, so the count the progress
    // shows is the whole run's.
    for (const ExchangeUi::OpenedFile &file : files) {
        // A path that comes with contents is taken as one file, even if the path names a folder.
        if (file.contents) {
            m_files.append(file);
            continue;
        }
        for (const QString &path : filesOf({file.path}))
            m_files.append(ExchangeUi::OpenedFile{path, std::nullopt});
    }
}

void SongImportRun::start()
{
    // The clock runs from start, so progress appears only once the run has taken longer than the
    // delay.
    m_clock.start();
    // Queued with this object as context, so the step is dropped if the run is destroyed with its
    // parent before it fires.
    QTimer::singleShot(0, this, &SongImportRun::step);
}

void SongImportRun::cancel()
{
    m_cancelled = true;
}

void SongImportRun::step()
{
    // The cancel flag is checked before taking a file, so a cancel pressed during a file lets that
    // file finish and stops the run on the next turn.
    if (m_cancelled) {
        finish(Ending::Cancelled);
        return;
    }
    if (m_next >= m_files.size()) {
        finish(Ending::Finished);
        return;
    }
    // m_next is advanced before importing; after taking the third file it is 3, which the progress
    // text shows as file 3 and which finish() uses to count what was left.
    const ExchangeUi::OpenedFile file = m_files.at(m_next++);
    // Progress appears only for runs of more than one file while the ui is up, and only after the
    // delay; once shown, it is updated for every later file. With a 300 ms delay and files taking
    // about 100 ms each, it first appears around the fourth file.
    if (m_files.size() > 1 && m_ui.isShown()
        && (m_progressShown || m_clock.elapsed() >= m_progressDelayMs)) {
        m_progressShown = true;
        // The cancel callback holds a QPointer, since the progress dialog may still answer after
        // the run has deleted itself.
        QPointer<SongImportRun> self(this);
        m_ui.showProgress(QCoreApplication::translate("SongImport", "מייבא שירים"),
                          QCoreApplication::translate("SongImport", "קובץ %1 מתוך %2: %3")
                              .arg(m_next)
                              .arg(m_files.size())
                              .arg(BidiText::isolate(QFileInfo(file.path).fileName())),
                          static_cast<int>(m_next - 1), static_cast<int>(m_files.size()), [self] {
                              if (self)
                                  self->cancel();
                          });
    }
    importOne(file);
    // A stop ends the run here, so no later file is taken.
    if (m_stopped) {
        finish(Ending::Stopped);
        return;
    }
    QTimer::singleShot(0, this, &SongImportRun::step);
}

void SongImportRun::importOne(const ExchangeUi::OpenedFile &file)
{
    FileOutcome outcome;
    outcome.name = QFileInfo(file.path).fileName();
    QByteArray bytes;
    try {
        // Contents that came with the file are used as they are; otherwise the path is read. An
        // unreadable file is recorded and skipped without stopping the run.
        bytes = file.contents ? *file.contents : SongExchange::readFile(file.path);
    } catch (const SongExchange::UnreadableFile &e) {
        outcome.failure =
            QCoreApplication::translate("SongImport", "לא ניתן לקרוא את הקובץ: ") + e.userText();
        m_outcomes.append(outcome);
        return;
    }
    std::optional<SongFileImport> prepared;
    try {
        prepared = SongFileImport::prepare(file.path, bytes);
    } catch (const SongExchange::InvalidFile &e) {
        // The format is checked again only to word the message: a JSON file gets the JSON wording,
        // and any other file the general song-file wording.
        const bool json =
            SongFileImport::formatOf(file.path, bytes) == SongFileImport::Format::Json;
        outcome.failure = (json ? QCoreApplication::translate("SongImport", "קובץ JSON לא תקין: ")
                                : QCoreApplication::translate("SongImport", "קובץ שירים לא תקין: "))
                        + e.userText();
        m_outcomes.append(outcome);
        return;
    }
    try {
        const SongExchange::ImportResult result = m_library.storeSongFile(*prepared);
        // Set on success and on a refused write alike, since either may have stored songs that
        // finish() must reload.
        m_reachedStore = true;
        outcome.imported = result.imported;
        outcome.skipped = result.skipped;
    } catch (const SongExchange::WriteFailed &e) {
        // The run reads the lists again when it ends; the user learns how
        // far it got and why it stopped.
        qCWarning(lcStore) << "import stopped:" << e.message();
        m_reachedStore = true;
        // A refused write still reports how many songs went in before it, and the summary counts
        // them.
        outcome.imported = e.result().imported;
        outcome.skipped = e.result().skipped;
        m_stopReason = QCoreApplication::translate("SongImport", "הייבוא נעצר בשגיאת כתיבה: ")
                     + BidiText::isolate(e.message());
        m_stopped = true;
    } catch (const std::exception &e) {
        // The library could not be read (a damaged or locked box): this
        // file imported nothing, and neither would the next.
        qCWarning(lcStore) << "import failed:" << e.what();
        m_stopReason = QCoreApplication::translate("SongImport", "הייבוא נכשל: ")
                     + BidiText::isolate(QString::fromUtf8(e.what()));
        // Both store errors stop the run but leave no failure text on the outcome, so this file is
        // counted as read, not failed, with whatever it imported.
        m_stopped = true;
    }
    m_outcomes.append(outcome);
}

void SongImportRun::finish(Ending ending)
{
    // The files were stored one by one; the lists are read once, whatever
    // ended the run, so they show exactly what the store now holds. A run
    // that never reached the store leaves them as they are.
    if (m_reachedStore)
        m_library.load();
    if (m_progressShown)
        m_ui.closeProgress();
    // With the ui closed no notice is shown, but the library is still reloaded and finished() is
    // still emitted.
    if (m_ui.isShown()) {
        const Notice notice =
            summaryOf(m_outcomes, ending, m_stopReason, static_cast<int>(m_files.size() - m_next));
        m_ui.showNotice(notice.title, notice.body);
    }
    Q_EMIT finished();
    // deleteLater is used rather than delete because finish() runs inside step() on this same
    // object; finished() is emitted before deletion is scheduled.
    deleteLater();
}
