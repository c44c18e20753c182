#pragma once

#include "data/box_store/BoxSnapshot.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class RecordRegistry;

// Copies of the data folder's box files, out to a backup folder and back in.
// The settings screen and `tunevault-cli backup|restore` both go through
// here, so a backup made by one is restored by the other under the same
// rules.
//
// Both work on files whose boxes nobody has open: each box's lock is taken
// for as long as its file is read or replaced, so a copy never catches a
// frame half appended, and a running Tunevault (or the application's own
// store, which must close its boxes first) can never see a box change
// underneath it.
//
// A restore never lets a picked path reach the data folder: only the base
// name counts, and only the boxes of BoxTable are accepted. Every picked
// file is read whole and checked (every frame's checksum, every record
// decodes, the records are of the box's kind) before anything is replaced,
// and then all of them replace their boxes or none does, even across a
// crash: a journal in the data folder, written before the first box is
// replaced, lets the next opening of the folder put the old boxes back
// (finishInterruptedRestore).
//
// A backup is as whole: it is written into a new folder beside the target,
// every file read back and checked, and only then swapped in for the
// target, so the target holds the new backup or the previous one.
class DatabaseBackup
{
public:
    DatabaseBackup() = delete;

    // The largest box file a backup copies or a restore takes: each is read
    // whole into memory and checked there. A library of 20,000 songs is
    // about 50 MB.
    static constexpr qint64 kMaxBoxFileSize = qint64(1024) * 1024 * 1024;

    // The boxes a backup holds and a restore accepts, by name (BoxTable's).
    static QStringList boxNames();
    // "songs" -> "songs.hive".
    static QString fileNameOf(const QString &boxName);
    // The restore's journal in the data folder.
    static QString journalFileName();

    struct FileOutcome
    {
        QString fileName; // the base name, as picked or as found in the data folder
        QString problem;  // empty when the file was copied
        int records = -1; // the values the picked box holds (restore; -1: unknown)
        // The values the box it replaces holds; -1 when there was none.
        int recordsBefore = -1;
        // Refused only because the box would be emptied or cut to less than
        // half (restore without allowShrinking).
        bool shrinks = false;
    };

    struct Outcome
    {
        QList<FileOutcome> files; // in the order given (restore) or by name (backup)
        // What was undone of a restore cut short, before the backup read the
        // folder (see finishInterruptedRestore); usually "".
        QString recoveryNote;

        int copied() const;
        bool anyRefused() const;
    };

    // Copies every box file of `dataFolder` (the boxes of BoxTable, no other
    // file) into a new folder beside `targetFolder`, reads each copy back,
    // and swaps that folder in for `targetFolder` (made with its parents when
    // missing). A box whose lock is held elsewhere is refused and listed with
    // the reason, and then nothing is swapped in: the previous backup stays
    // whole. Throws BoxError when there is no data folder, when
    // `targetFolder` names a file or a folder holding anything but box files,
    // when a box of the data folder is damaged (named, with the repair that
    // keeps its damaged bytes), and when a copy cannot be written or read
    // back; `targetFolder` is then as it was.
    static Outcome backup(const QString &dataFolder, const QString &targetFolder);

    // The same backup of boxes this program has open and keeps writing: their
    // snapshots are read (no lock is taken; the program holds the boxes'
    // locks itself) and checked as backup() checks the files. The new folder
    // also holds a summary of what each box holds (summaryOf). For the
    // automatic backup, which runs beside the program's own writes.
    static Outcome backupSnapshots(const std::vector<BoxSnapshot> &boxes,
                                   const QString &targetFolder);
    // The file in a backup folder that says how many values each box held;
    // a backup may hold it beside its box files.
    static QString summaryFileName();
    // Box name -> values held, from a backup folder's summary; empty when it
    // has none or it cannot be read.
    static QHash<QString, int> summaryOf(const QString &backupFolder);

    // Puts the picked box files into `dataFolder`. When any picked file is
    // refused (unknown name, picked twice, unreadable, damaged, holding
    // records of another kind), nothing is replaced and every other file is
    // listed as not restored. Throws BoxError when a box of the data folder
    // is held by another process, or when the files cannot be put in place;
    // the data folder is then as it was. Each file's outcome says how many
    // values the box held and holds. Without `allowShrinking`, a box that
    // would be emptied or cut to less than half (of ten or more) refuses the
    // restore: the caller asks first.
    static Outcome restore(const QString &dataFolder, const QStringList &pickedFiles,
                           const RecordRegistry &registry, bool allowShrinking = true);

    // What restore() says of a good file that waited on a refused one.
    static QString notRestoredProblem();
    // What backup() says of a box it read while another was refused.
    static QString notBackedUpProblem();

    // Puts the boxes of a restore that was cut short (a crash, a kill, a
    // power cut) back as they were before it, and removes the working files
    // of a restore. Every opening of the data folder calls this before it
    // reads a box. Returns what it did, for the user, or "" when there was
    // nothing to do (the usual case, found by one listing of the folder).
    // When another process holds a box of the folder, that process is the
    // one running and nothing is touched. Throws BoxError when the boxes
    // cannot be put back.
    static QString finishInterruptedRestore(const QString &dataFolder);
};
