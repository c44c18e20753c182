/*
 * Makes the daily backup of the data folder. startIfDue checks for a backup of today, takes
 * snapshots of every open box on the caller's thread and hands them to a worker thread. The worker
 * writes them through write(), which prunes old days only after success. The worker then queues
 * done() back to this object's thread. done() releases the thread, clears m_running and emits the
 * signals. m_running and m_thread together mark a backup under way; list() is what isDue, prune
 * and entries all read.
 */
#include "AutomaticBackups.h"

#include "data/box_store/Box.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxStore.h"
#include "data/database/BoxTable.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

AutomaticBackups::AutomaticBackups(QObject *parent)
    : QObject(parent)
{
}

AutomaticBackups::~AutomaticBackups()
{
    // The thread cannot be deleted while it still runs, so the destructor blocks until the copy
    // ends.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

QString AutomaticBackups::folderIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(u"backups"_s);
}

QString AutomaticBackups::folderNameFor(QDate day)
{
    return day.toString(u"yyyy-MM-dd"_s);
}

QList<AutomaticBackups::Entry> AutomaticBackups::list(const QString &backupsFolder)
{
    QList<Entry> entries;
    const QDir dir(backupsFolder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDate date = QDate::fromString(name, u"yyyy-MM-dd"_s);
        // The round trip rejects any name that parses as a date but is not written exactly as
        // folderNameFor writes it.
        if (!date.isValid() || folderNameFor(date) != name)
            continue;
        // A folder of that name without a box file is not a backup (the
        // user's own, or one cut short) and is never pruned as one.
        if (QDir(dir.filePath(name)).entryList({u"*.hive"_s}, QDir::Files).isEmpty())
            continue;
        Entry entry{dir.filePath(name), date};
        // The song count comes from the backup's summary; a summary without "songs" leaves -1.
        entry.songs = DatabaseBackup::summaryOf(entry.path).value(u"songs"_s, -1);
        entries.append(entry);
    }
    // Newest first, so prune can keep the first `kept` entries and remove the rest.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.date > b.date; });
    return entries;
}

bool AutomaticBackups::isDue(const QString &backupsFolder, QDate today)
{
    const QList<Entry> entries = list(backupsFolder);
    return std::none_of(entries.begin(), entries.end(),
                        [today](const Entry &entry) { return entry.date == today; });
}

QStringList AutomaticBackups::prune(const QString &backupsFolder, int kept)
{
    QStringList removed;
    const QList<Entry> entries = list(backupsFolder);
    // With the default of seven and nine backups, the two oldest are removed. A folder that fails
    // to be removed stays and is left out of the returned list.
    for (qsizetype i = kept; i < entries.size(); ++i) {
        if (QDir(entries[i].path).removeRecursively())
            removed.append(entries[i].path);
    }
    return removed;
}

void AutomaticBackups::write(const std::vector<BoxSnapshot> &boxes, const QString &backupsFolder,
                             QDate today)
{
    const QString target = QDir(backupsFolder).filePath(folderNameFor(today));
    const DatabaseBackup::Outcome outcome = DatabaseBackup::backupSnapshots(boxes, target);
    if (outcome.anyRefused()) {
        QStringList problems;
        for (const DatabaseBackup::FileOutcome &file : outcome.files) {
            // The "not backed up" problem is left out of the message, so the error lists only the
            // other refusals.
            if (!file.problem.isEmpty() && file.problem != DatabaseBackup::notBackedUpProblem())
                problems.append(file.fileName + u": "_s + file.problem);
        }
        throw BoxError(problems.join(u"; "_s));
    }
    // Only once the day's backup is whole does the oldest go.
    prune(backupsFolder);
}

QList<AutomaticBackups::Entry> AutomaticBackups::entries() const
{
    try {
        // Any failure to find the data folder or read the backups gives an empty list, so a screen
        // shows nothing rather than failing.
        return list(folderIn(DatabaseManager::dataFolder()));
    } catch (const std::exception &) {
        return {};
    }
}

bool AutomaticBackups::startIfDue(QDate today)
{
    // Only one backup runs at a time, so a second call while one is under way starts nothing.
    if (m_running)
        return false;
    QString backupsFolder;
    std::vector<BoxSnapshot> boxes;
    try {
        DatabaseManager::initialize();
        const QString dataFolder = DatabaseManager::getDatabasePath();
        backupsFolder = folderIn(dataFolder);
        if (!isDue(backupsFolder, today))
            return false;
        // Every box of the folder, open through the store (it holds their
        // locks; a lock taken here beside it would be refused as another
        // program's), so the snapshots are of what the program itself reads
        // and writes.
        for (const BoxTable::Entry &kind : BoxTable::entries()) {
            // A kind of box with no file in the data folder is skipped, so no box is created just
            // to back it up.
            if (!QFileInfo::exists(QDir(dataFolder).filePath(BoxTable::fileNameOf(kind.name))))
                continue;
            boxes.push_back(DatabaseManager::openBox(kind.name, kind.recordType)->snapshot());
        }
    } catch (const std::exception &e) {
        // done() reports the failure through `finished` and resets m_running, just as a failed
        // copy on the thread would.
        m_running = true;
        done(QString::fromUtf8(e.what()));
        return false;
    }
    // When no box file exists, nothing is written and no signal is sent.
    if (boxes.empty())
        return false;

    m_running = true;
    Q_EMIT runningChanged();
    // The snapshots move into shared ownership held by the thread's lambda, so they live until the
    // copy ends.
    auto shared = std::make_shared<std::vector<BoxSnapshot>>(std::move(boxes));
    m_thread = QThread::create([this, shared, backupsFolder, today] {
        QString failure;
        try {
            write(*shared, backupsFolder, today);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        // The snapshots are released on the worker thread before done() is queued.
        shared->clear();
        // done() is queued to this object's thread, so its signals are emitted there and not on
        // the worker.
        QMetaObject::invokeMethod(
            this, [this, failure] { done(failure); }, Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

void AutomaticBackups::waitForFinished()
{
    if (!m_thread)
        return;
    // Once the thread has ended, the queued done() only runs if events are processed, so the loop
    // below waits for it.
    m_thread->wait();
    // The thread's last act queued `done` here; run it now.
    while (m_running)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void AutomaticBackups::done(const QString &failure)
{
    if (m_thread) {
        // The thread has already finished its work here, so the wait returns at once. deleteLater
        // frees the thread object once control returns to the event loop.
        m_thread->wait();
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    m_running = false;
    Q_EMIT runningChanged();
    Q_EMIT finished(failure);
    // entriesChanged follows every end, failed or not, because a failure at start or during the
    // copy still ends the backup.
    Q_EMIT entriesChanged();
}
