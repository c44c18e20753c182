#pragma once

#include <QString>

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
        qint64 size = 0;     // bytes in the file as found
        qint64 validEnd = 0; // where the last good frame ends
        QString decodeError; // a frame that passed its checksum but did not decode
        qint64 decodeErrorAt = -1;
        bool repaired = false;

        bool hasDamagedTail() const { return validEnd < size; }
        bool isDamaged() const { return hasDamagedTail() || !decodeError.isEmpty(); }
    };

    // Inspects "{folder}/{name}.hive" under the box's lock, so a running
    // program cannot be writing it meanwhile. With `repair`, a damaged tail
    // is cut off exactly as opening would; a frame that does not decode is
    // never cut (its bytes are as written). Throws BoxError when the lock is
    // held or the file cannot be read.
    static Report inspect(const QString &folder, const QString &name,
                          const RecordRegistry &registry, bool repair);
};
