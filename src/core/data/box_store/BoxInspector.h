#pragma once

#include "BoxFileReader.h"
#include "BoxRecovery.h"

#include <QString>

#include <vector>

class RecordRegistry;

// Reads a box file the way opening would, without opening the box: every
// frame checked, every value decoded, nothing changed unless a repair is
// asked for. For tunevault-cli check, which must be able to look at a data
// folder without the side effects of opening (repairs, compaction).
class BoxInspector
{
public:
    struct Report
    {
        QString name; // the box name (file name without ".hive")
        int liveKeys = 0;
        int obsoleteFrames = 0;
        qint64 size = 0; // bytes in the file as found
        // The stretches a repair cuts out, in file order; the last one may
        // be a torn tail.
        std::vector<DamagedRange> damaged;
        // What a repair cuts (or, with `repaired`, cut), and where the
        // damaged bytes are kept: the file a repair would create now, or the
        // one it created.
        BoxRecovery recovery;
        bool repaired = false;
        QString decodeError; // a frame that passed its checksum but did not decode
        qint64 decodeErrorAt = -1;
        // The folder could not take a lock file (read-only media), so it was
        // read without one; nothing can be writing it.
        bool unlocked = false;

        bool isDamaged() const { return !damaged.empty() || !decodeError.isEmpty(); }
    };

    // Inspects "{folder}/{name}.hive" under the box's lock, so a running
    // program cannot be writing it meanwhile; a folder that cannot be written
    // is read without one. With `repair`, damaged stretches are cut out and
    // kept exactly as opening would (BoxRepair); a frame that does not decode
    // is never cut (its bytes are as written), and nothing is repaired in a
    // box that has one. Throws BoxError when the lock is held, the file
    // cannot be read, or the repair fails.
    static Report inspect(const QString &folder, const QString &name,
                          const RecordRegistry &registry, bool repair);
};
