/*
 * Repairs a damaged box file. It first writes the damaged bytes, synced, to a fresh "damaged"
 * file. Then it either truncates a torn tail in place or copies the kept stretches to the
 * compaction file and renames that over the data file. describe() only totals what would be cut.
 * damagedBytesPath() picks the file name, and repair() calls both before touching any file.
 */
#include "BoxRepair.h"

#include "BoxError.h"
#include "BoxFiles.h"
#include "BoxFormat.h"
#include "DurableFile.h"
#include "StoreLogging.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace BoxFormat;

QString BoxRepair::damagedBytesPath(const QString &folder, const QString &box,
                                    const QDateTime &when)
{
    const QDir dir(folder);
    const QString base =
        box + QLatin1StringView(kDamagedSuffix) + when.toString(u"yyyyMMdd-HHmmss"_s);
    QString path = dir.filePath(base);
    // exists() follows symlinks, so a dangling link would look free; isSymLink() counts it as
    // taken too. When the base name is taken, the loop tries base-2, then base-3, and so on.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(base + u'-' + QString::number(n));
    return path;
}

BoxRecovery BoxRepair::describe(const QString &box, const std::vector<DamagedRange> &damaged,
                                qint64 fileSize)
{
    BoxRecovery recovery;
    recovery.box = box;
    for (const DamagedRange &range : damaged) {
        recovery.bytesCut += range.size();
        recovery.framesLost += range.frames;
        recovery.framesLostExact = recovery.framesLostExact && range.framesExact;
    }
    // A tail means exactly one stretch reaching the end. With a 1000-byte file, [900,1000) is a
    // tail, but [100,200) together with [900,1000) is not.
    recovery.tailOnly = damaged.size() == 1 && damaged.back().end == fileSize;
    return recovery;
}

namespace {

// Writes `ranges` of `file`, in order, to a new file and syncs it. On
// failure the partial file is removed.
void writeNewFile(const QString &path, QByteArrayView file,
                  const std::vector<std::pair<qint64, qint64>> &ranges, bool mustBeNew)
{
    // The damaged-bytes file is created as New, so an existing file of that name is never
    // overwritten. The compaction file is written as Replace.
    DurableFile out(path, mustBeNew ? DurableFile::Mode::New : DurableFile::Mode::Replace);
    for (const auto &[begin, end] : ranges)
        out.write(file.sliced(begin, end - begin));
    out.finish();
}

} // namespace

BoxRecovery BoxRepair::repair(const QString &folder, const QString &box, QByteArrayView file,
                              const std::vector<DamagedRange> &damaged)
{
    Q_ASSERT(!damaged.empty());
    BoxRecovery recovery = describe(box, damaged, file.size());
    const QDir dir(folder);
    const QString dataPath = dir.filePath(box + QLatin1StringView(kDataSuffix));
    const QString compactPath = dir.filePath(box + QLatin1StringView(kCompactSuffix));

    // The ranges must be sorted and must not overlap. They split the file into alternating kept
    // and cut pieces: for 100 bytes with damage [10,20) and [50,60), kept is [0,10), [20,50),
    // [60,100).
    std::vector<std::pair<qint64, qint64>> cut;
    std::vector<std::pair<qint64, qint64>> kept;
    qint64 pos = 0;
    for (const DamagedRange &range : damaged) {
        Q_ASSERT(range.begin >= pos && range.end <= file.size());
        if (range.begin > pos)
            kept.emplace_back(pos, range.begin);
        cut.emplace_back(range.begin, range.end);
        pos = range.end;
    }
    if (pos < file.size())
        kept.emplace_back(pos, file.size());

    // The damaged bytes first: once the data file is rewritten they exist
    // nowhere else. A name is only taken if it is still free when created.
    QString saved;
    // Each attempt takes a fresh timestamped name. A failure only retries when the path now
    // exists, meaning someone else created it, and at most four attempts are made before giving up
    // with the data file untouched.
    for (int attempt = 0; saved.isEmpty(); ++attempt) {
        const QString path = damagedBytesPath(folder, box, QDateTime::currentDateTime());
        try {
            writeNewFile(path, file, cut, true);
            saved = path;
        } catch (const BoxError &e) {
            if (QFileInfo::exists(path) && attempt < 3)
                continue; // taken meanwhile by another process
            throw BoxError(u"Cannot keep the damaged part of the box \"%1\", so it was left "
                           "as it was: %2"_s.arg(box, e.message()));
        }
    }
    // The saved file's directory entry must be durable before the data file loses those bytes.
    BoxFiles::syncDirectory(folder);
    recovery.savedPath = saved;

    if (recovery.tailOnly) {
        // A crash in the middle of an append: cutting it off is enough.
        QFile data(dataPath);
        // Only the damaged stretch changes, so shortening the file to where it begins keeps every
        // earlier frame without rewriting it.
        if (!data.open(QIODevice::ReadWrite) || !data.resize(damaged.front().begin))
            throw BoxError(u"Cannot repair %1: %2"_s.arg(dataPath, data.errorString()));
        QString error;
        BoxFiles::syncFile(data, &error);
    } else {
        try {
            // A crash before the rename below leaves the old data file whole, so the repair can
            // run again on the next open.
            writeNewFile(compactPath, file, kept, false);
        } catch (const BoxError &e) {
            throw BoxError(u"Cannot repair the box \"%1\": %2"_s.arg(box, e.message()));
        }
        QString error;
        if (!BoxFiles::replaceFile(compactPath, dataPath, &error)) {
            // The compaction file is removed so no half-finished copy is left beside the box.
            QFile::remove(compactPath);
            throw BoxError(u"Cannot repair the box \"%1\": %2"_s.arg(box, error));
        }
        // This makes the rename itself durable, not just the new file's contents.
        BoxFiles::syncDirectory(folder);
    }
    qCWarning(lcStore).noquote() << "box" << box << "repaired:" << recovery.bytesCut
                                 << "damaged bytes in" << damaged.size()
                                 << "stretch(es) cut out and kept in" << saved;
    return recovery;
}
