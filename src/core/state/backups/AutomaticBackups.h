#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class BoxSnapshot;
class QThread;

// The backups the program makes by itself, so that a user who never backs
// up still has yesterday's library: at start, at most once a day, into the
// folder "backups" of the data folder, one folder per day named by its date
// ("2026-12-15"), each a whole backup as DatabaseBackup makes them, the last
// seven kept.
//
// The copy runs on a thread of its own and the program goes on meanwhile.
// The program holds its boxes' locks, so the copy reads snapshots of its own
// open boxes (Box::snapshot) rather than taking locks: what each box held
// when the backup started, whatever is written after. A failure (a full
// disk) is reported once through `finished` and changes nothing: the
// previous backups stay, and the library is never touched.
class AutomaticBackups : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKept = 7;

    struct Entry
    {
        QString path;
        QDate date;
        // The songs it holds, from its summary; -1 when unknown.
        int songs = -1;
    };

    explicit AutomaticBackups(QObject *parent = nullptr);
    // Waits for a backup under way: it is never cut off half written.
    ~AutomaticBackups() override;

    // "backups" in `dataFolder`.
    static QString folderIn(const QString &dataFolder);
    // The folder of the backup made on `day` ("2026-12-15").
    static QString folderNameFor(QDate day);
    // The backups in `backupsFolder`, newest first. Only folders named by a
    // date count: anything else the user put there is no backup of ours.
    static QList<Entry> list(const QString &backupsFolder);
    // Whether `backupsFolder` lacks a backup made on `today`.
    static bool isDue(const QString &backupsFolder, QDate today);
    // Removes the oldest backups beyond the newest `kept`; returns what it
    // removed.
    static QStringList prune(const QString &backupsFolder, int kept = kKept);
    // Writes the day's backup of the snapshots and prunes the older ones.
    // Throws BoxError; the backups already there then stay as they were.
    static void write(const std::vector<BoxSnapshot> &boxes, const QString &backupsFolder,
                      QDate today);

    // The backups of the program's data folder, newest first.
    QList<Entry> entries() const;
    bool isRunning() const { return m_running; }

    // Starts the day's backup of the program's data folder when one is due:
    // the boxes are opened and their snapshots taken here (on the caller's
    // thread, the store's), copied on another thread. False when none was
    // due or one is under way already; a failure to start is reported
    // through `finished` like a failed copy.
    bool startIfDue(QDate today = QDate::currentDate());
    // Blocks until a backup under way has finished and its `finished` has
    // been emitted (tests, the end of the program).
    void waitForFinished();

Q_SIGNALS:
    // A backup ended: `failure` is "" or the reason it was not made.
    void finished(const QString &failure);
    void entriesChanged();
    void runningChanged();

private:
    void done(const QString &failure);

    bool m_running = false;
    QThread *m_thread = nullptr;
};
