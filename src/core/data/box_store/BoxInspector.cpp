#include "BoxInspector.h"

#include "BoxError.h"
#include "BoxFileImage.h"
#include "BoxFormat.h"
#include "BoxRepair.h"
#include "FileLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

BoxInspector::Report BoxInspector::inspect(const QString &folder, const QString &name,
                                           const RecordRegistry &registry, bool repair)
{
    const QDir dir(folder);
    FileLock lock(dir.filePath(name + QLatin1StringView(BoxFormat::kLockSuffix)));
    Report report;
    report.name = name;
    FileLock::Failure failure = FileLock::Failure::None;
    QString lockError;
    if (!lock.tryLock(&failure, &lockError)) {
        if (repair || failure != FileLock::Failure::FolderReadOnly) {
            throw BoxError(
                FileLock::explain(u"The box \"%1\""_s.arg(name), lock.path(), failure, lockError));
        }
        report.unlocked = true;
    }

    // The file is read exactly as opening reads it (BoxFileReader::readAll
    // over the file's image, on the same threads), so what check reports and
    // how long it takes are what opening the box gives; only the values are
    // let go of as soon as each has decoded.
    const QString path = dir.filePath(name + QLatin1StringView(BoxFormat::kDataSuffix));
    const std::shared_ptr<const BoxFileImage> image = BoxFileImage::read(path);
    const QByteArrayView bytes = image->bytes();
    report.size = bytes.size();

    BoxFileReader::Result read = BoxFileReader::readAll(
        image, registry, BoxFileReader::openingThreads(), BoxFileReader::Values::Drop);
    report.obsoleteFrames =
        BoxFileReader::settle(read.frames, [&report](BoxFrame &) { ++report.liveKeys; });
    report.damaged = read.damaged;
    if (read.undecodable) {
        report.decodeError = read.undecodable->message;
        report.decodeErrorAt = read.undecodable->at;
    }
    report.recovery = BoxRepair::describe(name, report.damaged, bytes.size());

    if (!report.damaged.empty() && report.decodeError.isEmpty()) {
        if (repair) {
            report.recovery = BoxRepair::repair(folder, name, bytes, report.damaged);
            report.repaired = true;
        } else {
            report.recovery.savedPath =
                BoxRepair::damagedBytesPath(folder, name, QDateTime::currentDateTime());
        }
    }
    // Deleted while still ours: see FileLock.
    lock.removeAndUnlock();
    return report;
}
