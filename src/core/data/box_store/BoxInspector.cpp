#include "BoxInspector.h"

#include "BoxError.h"
#include "BoxFileReader.h"
#include "BoxFormat.h"
#include "FileLock.h"

#include <QDir>
#include <QFile>

#include <set>

using namespace Qt::StringLiterals;

BoxInspector::Report BoxInspector::inspect(const QString &folder, const QString &name,
                                           const RecordRegistry &registry, bool repair)
{
    const QDir dir(folder);
    const QString lockPath = dir.filePath(name + QLatin1StringView(BoxFormat::kLockSuffix));
    const bool lockExisted = QFile::exists(lockPath);
    FileLock lock(lockPath);
    QString lockError;
    if (!lock.tryLock(&lockError)) {
        throw BoxError(u"The box \"%1\" is %2: is Tunevault running with this data folder?"_s.arg(
            name, lockError));
    }

    Report report;
    report.name = name;
    const QString path = dir.filePath(name + QLatin1StringView(BoxFormat::kDataSuffix));
    QFile file(path);
    if (!file.open(repair ? QIODevice::ReadWrite : QIODevice::ReadOnly))
        throw BoxError(u"Cannot open %1: %2"_s.arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    report.size = bytes.size();

    BoxFileReader reader(bytes, registry);
    std::set<BoxKey> live;
    try {
        while (std::optional<BoxFrame> frame = reader.next()) {
            const bool present = live.count(frame->key) > 0;
            if (present)
                ++report.obsoleteFrames;
            if (frame->isDeletion())
                live.erase(frame->key);
            else
                live.insert(frame->key);
        }
        report.validEnd = reader.validEnd();
    } catch (const BoxError &e) {
        report.decodeError = e.message();
        report.decodeErrorAt = reader.validEnd();
        // The file is only known to be sound up to the frame that failed;
        // nothing behind it is cut, since it passed its checksum.
        report.validEnd = bytes.size();
    }
    report.liveKeys = static_cast<int>(live.size());

    if (repair && report.hasDamagedTail()) {
        if (!file.resize(report.validEnd))
            throw BoxError(u"Cannot repair %1: %2"_s.arg(path, file.errorString()));
        report.repaired = true;
    }
    file.close();
    lock.unlock();
    if (!lockExisted)
        QFile::remove(lockPath);
    return report;
}
