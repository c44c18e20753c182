#pragma once

#include "BoxFileReader.h"
#include "BoxRecovery.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <vector>

// Takes the damaged stretches out of a box file without losing them: their
// bytes go first, synced, to a file of their own beside the box
// ("{name}.damaged-{time}"), which nothing ever deletes, and only then is
// the data file cut back (a torn tail) or rewritten without them (damage in
// the middle, through the compaction file and one rename). A crash at any
// point leaves either the old data file or the repaired one, and the saved
// bytes once they are complete. The caller holds the box's lock.
class BoxRepair
{
public:
    BoxRepair() = delete;

    // The file the damaged bytes of `box` would be saved to at `when`: the
    // first of "songs.damaged-20261214-134501", "…-134501-2", "…-134501-3"
    // that does not exist yet.
    static QString damagedBytesPath(const QString &folder, const QString &box,
                                    const QDateTime &when);

    // What a repair of these stretches cuts, with no file touched.
    static BoxRecovery describe(const QString &box, const std::vector<DamagedRange> &damaged,
                                qint64 fileSize);

    // Saves the damaged bytes and writes the data file without them. `file`
    // is the data file's whole content as read. Throws BoxError; the data
    // file is then as it was, and a partial copy of the damaged bytes is
    // removed.
    static BoxRecovery repair(const QString &folder, const QString &box, QByteArrayView file,
                              const std::vector<DamagedRange> &damaged);
};
