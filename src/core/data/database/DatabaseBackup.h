#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
// name counts, and only the box names of boxNames() are accepted. Every picked file is
// read whole and checked (every frame's checksum, every record decodes, the
// records are of the box's kind) before anything is replaced, and then all
// of them replace their boxes or none does.
class DatabaseBackup
{
public:
    DatabaseBackup() = delete;

    // The boxes a backup holds and a restore accepts, by name.
    static const QStringList &boxNames();
    // "songs" -> "songs.hive".
    static QString fileNameOf(const QString &boxName);

    struct FileOutcome
    {
        QString fileName; // the base name, as picked or as found in the data folder
        QString problem;  // empty when the file was copied
    };

    struct Outcome
    {
        QList<FileOutcome> files; // in the order given (restore) or by name (backup)

        int copied() const;
        bool anyRefused() const;
    };

    // Copies every box file of `dataFolder` into `targetFolder` (made with its
    // parents when missing), byte for byte, replacing files of the same
    // name. A box whose lock is held elsewhere is refused and listed with the
    // reason; the others are still copied. Throws BoxError when there is no
    // data folder, when `targetFolder` names a file or cannot be made, and
    // when a copy cannot be written (copies made before stay).
    static Outcome backup(const QString &dataFolder, const QString &targetFolder);

    // Puts the picked box files into `dataFolder`. When any picked file is
    // refused (unknown name, picked twice, unreadable, damaged, holding
    // records of another kind), nothing is replaced and every other file is
    // listed as not restored. Throws BoxError when a box of the data folder
    // is held by another process, or when the files cannot be put in place;
    // the data folder is then as it was.
    static Outcome restore(const QString &dataFolder, const QStringList &pickedFiles,
                           const RecordRegistry &registry);

    // What restore() says of a good file that waited on a refused one.
    static QString notRestoredProblem();
};
