#include "BoxInspector.h"

#include "BoxError.h"
#include "BoxFormat.h"
#include "BoxRepair.h"
#include "FileLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <set>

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

    const QString path = dir.filePath(name + QLatin1StringView(BoxFormat::kDataSuffix));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BoxError(u"Cannot open %1: %2"_s.arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BoxError(u"Cannot read %1: %2"_s.arg(path, file.errorString()));
    file.close();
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
    } catch (const BoxError &e) {
        report.decodeError = e.message();
        report.decodeErrorAt = reader.position();
    }
    report.damaged = reader.damaged();
    report.liveKeys = static_cast<int>(live.size());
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
