#include "DatabaseBackup.h"

#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFileReader.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/BoxRecord.h"
#include "data/box_store/FileLock.h"
#include "data/records/BookTemplate.h"
#include "data/records/CustomChord.h"
#include "data/records/Playlist.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

const QLatin1StringView kDataSuffix(BoxFormat::kDataSuffix);
const QLatin1StringView kLockSuffix(BoxFormat::kLockSuffix);

// The suffixes of a restore's working files. They start with a dot and do
// not end in ".hive", so neither the store nor a backup ever takes them for
// a box.
const QString kIncomingSuffix = u".incoming"_s;
const QString kPreviousSuffix = u".previous"_s;

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(reinterpret_cast<const char16_t *>(path.utf16()),
                                 reinterpret_cast<const char16_t *>(path.utf16() + path.size()));
}

QString systemMessage(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

void syncFile(QFile &file)
{
    file.flush();
#ifdef Q_OS_WIN
    _commit(file.handle());
#else
    ::fsync(file.handle());
#endif
}

// A rename is durable only once the directory entry reaches the disk.
void syncDirectory(const QString &dir)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(dir);
#endif
}

// The lock of one box, taken as the store takes it. A lock file this run
// made is removed again, while still locked (the store's rule, so nobody
// can be left locking a file without a name), and a backup leaves the data
// folder as it found it.
class BoxLock
{
public:
    BoxLock(const QString &folder, const QString &boxName)
        : m_path(QDir(folder).filePath(boxName + kLockSuffix))
        , m_existed(QFile::exists(m_path))
        , m_lock(m_path)
    {
    }
    ~BoxLock()
    {
        if (!m_lock.isLocked())
            return;
        if (m_existed)
            m_lock.unlock();
        else
            m_lock.removeAndUnlock();
    }
    BoxLock(const BoxLock &) = delete;
    BoxLock &operator=(const BoxLock &) = delete;

    // False with the sentence a user reads in *message.
    bool tryLock(const QString &boxName, QString *message)
    {
        FileLock::Failure failure = FileLock::Failure::None;
        QString detail;
        if (m_lock.tryLock(&failure, &detail))
            return true;
        *message = FileLock::explain(u"The box \"%1\""_s.arg(boxName), m_path, failure, detail);
        return false;
    }

private:
    QString m_path;
    bool m_existed;
    FileLock m_lock;
};

// Whether a live value belongs in the named box: records of the box's own
// kind, texts in "shortcuts", plain values in "settings". A file of another
// box renamed, or a box of some other program, fails here even when every
// frame is sound.
bool holdsItsOwnKind(const QString &boxName, const QVariant &value)
{
    const auto record = value.value<BoxRecordPtr>();
    if (boxName == u"songs"_s)
        return std::dynamic_pointer_cast<const Song>(record) != nullptr;
    if (boxName == u"playlists"_s)
        return std::dynamic_pointer_cast<const Playlist>(record) != nullptr;
    if (boxName == u"tags"_s)
        return std::dynamic_pointer_cast<const Tag>(record) != nullptr;
    if (boxName == u"custom_chords"_s)
        return std::dynamic_pointer_cast<const CustomChord>(record) != nullptr;
    if (boxName == u"book_templates"_s)
        return std::dynamic_pointer_cast<const BookTemplate>(record) != nullptr;
    if (boxName == u"shortcuts"_s)
        return value.metaType() == QMetaType::fromType<QString>();
    return record == nullptr; // settings
}

// Reads a picked file whole and checks it as a box of `boxName`; the bytes,
// or the problem in *problem.
QByteArray readCheckedBox(const QString &path, const QString &boxName,
                          const RecordRegistry &registry, QString *problem)
{
    if (!QFileInfo(path).isFile()) {
        *problem = u"not a file"_s;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = u"cannot be read: %1"_s.arg(file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *problem = u"cannot be read: %1"_s.arg(file.errorString());
        return {};
    }

    BoxFileReader reader(bytes, registry);
    std::map<BoxKey, QVariant> live;
    try {
        while (std::optional<BoxFrame> frame = reader.next()) {
            if (frame->isDeletion())
                live.erase(frame->key);
            else
                live[frame->key] = *frame->value;
        }
    } catch (const BoxError &e) {
        *problem =
            u"a frame at byte %1 does not decode: %2"_s.arg(reader.position()).arg(e.message());
        return {};
    }
    // A backup must read back whole: damage anywhere, in the middle as much
    // as a torn tail, refuses the file.
    if (!reader.damaged().empty()) {
        *problem =
            u"damaged from byte %1 of %2"_s.arg(reader.damaged().front().begin).arg(bytes.size());
        return {};
    }
    for (const auto &[key, value] : live) {
        if (!holdsItsOwnKind(boxName, value)) {
            *problem = u"holds a value that does not belong in the box \"%1\""_s.arg(boxName);
            return {};
        }
    }
    return bytes;
}

void writeDurably(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        const QString reason = out.errorString();
        out.close();
        QFile::remove(path);
        throw BoxError(u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path), reason));
    }
    syncFile(out);
    out.close();
}

} // namespace

const QStringList &DatabaseBackup::boxNames()
{
    static const QStringList names{u"songs"_s,         u"playlists"_s, u"tags"_s,
                                   u"custom_chords"_s, u"shortcuts"_s, u"settings"_s,
                                   u"book_templates"_s};
    return names;
}

QString DatabaseBackup::fileNameOf(const QString &boxName)
{
    return boxName + kDataSuffix;
}

QString DatabaseBackup::notRestoredProblem()
{
    return u"not restored, since another picked file was refused"_s;
}

int DatabaseBackup::Outcome::copied() const
{
    int count = 0;
    for (const FileOutcome &file : files)
        count += file.problem.isEmpty() ? 1 : 0;
    return count;
}

bool DatabaseBackup::Outcome::anyRefused() const
{
    for (const FileOutcome &file : files) {
        if (!file.problem.isEmpty())
            return true;
    }
    return false;
}

DatabaseBackup::Outcome DatabaseBackup::backup(const QString &dataFolder,
                                               const QString &targetFolder)
{
    const QDir data(dataFolder);
    if (!data.exists())
        throw BoxError(u"no data folder at %1"_s.arg(QDir::toNativeSeparators(dataFolder)));
    const QFileInfo target(targetFolder);
    if (target.exists() && !target.isDir())
        throw BoxError(u"%1 is a file, not a folder"_s.arg(QDir::toNativeSeparators(targetFolder)));
    if (!QDir().mkpath(targetFolder))
        throw BoxError(
            u"cannot create the folder %1"_s.arg(QDir::toNativeSeparators(targetFolder)));

    Outcome outcome;
    const QStringList files =
        data.entryList({u"*"_s + kDataSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &fileName : files) {
        const QString boxName = fileName.chopped(kDataSuffix.size());
        BoxLock lock(dataFolder, boxName);
        QString reason;
        if (!lock.tryLock(boxName, &reason)) {
            outcome.files.append({fileName, reason});
            continue;
        }
        QFile in(data.filePath(fileName));
        if (!in.open(QIODevice::ReadOnly))
            throw BoxError(u"cannot read %1: %2"_s.arg(fileName, in.errorString()));
        const QByteArray bytes = in.readAll();
        // One file at a time, whole or not at all: an earlier copy of the same
        // box stays until the new one is complete.
        QSaveFile out(QDir(targetFolder).filePath(fileName));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw BoxError(u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(out.fileName()),
                                                        out.errorString()));
        outcome.files.append({fileName, {}});
    }
    return outcome;
}

DatabaseBackup::Outcome DatabaseBackup::restore(const QString &dataFolder,
                                                const QStringList &pickedFiles,
                                                const RecordRegistry &registry)
{
    struct Picked
    {
        QString boxName;
        QByteArray bytes;
    };

    Outcome outcome;
    QList<Picked> accepted;
    QHash<QString, int> seen;
    for (const QString &path : pickedFiles) {
        // The base name only: nothing else of the picked path reaches the
        // data folder.
        const QString fileName = QFileInfo(path).fileName();
        const QString boxName = fileName.toLower().endsWith(kDataSuffix)
                                  ? fileName.toLower().chopped(kDataSuffix.size())
                                  : QString();
        QString problem;
        QByteArray bytes;
        if (!boxNames().contains(boxName)) {
            QStringList known;
            for (const QString &name : boxNames())
                known.append(fileNameOf(name));
            problem = u"not a box file of Tunevault (%1)"_s.arg(known.join(u", "_s));
        } else if (seen.contains(boxName)) {
            problem = u"picked twice"_s;
        } else {
            bytes = readCheckedBox(path, boxName, registry, &problem);
        }
        seen.insert(boxName, 1);
        outcome.files.append({fileName, problem});
        if (problem.isEmpty())
            accepted.append({boxName, bytes});
    }
    if (outcome.anyRefused()) {
        for (FileOutcome &file : outcome.files) {
            if (file.problem.isEmpty())
                file.problem = notRestoredProblem();
        }
        return outcome;
    }
    if (accepted.isEmpty())
        return outcome;

    if (!QDir().mkpath(dataFolder))
        throw BoxError(
            u"cannot create the data folder %1"_s.arg(QDir::toNativeSeparators(dataFolder)));

    // Every box of the folder, not only the picked ones: a program that has
    // any box open has the folder in use, and a restore under it would mix
    // old and new boxes.
    std::vector<std::unique_ptr<BoxLock>> locks;
    for (const QString &boxName : boxNames()) {
        auto lock = std::make_unique<BoxLock>(dataFolder, boxName);
        QString reason;
        if (!lock->tryLock(boxName, &reason))
            throw BoxError(reason);
        locks.push_back(std::move(lock));
    }

    const QDir data(dataFolder);
    const auto working = [&](const QString &boxName, const QString &suffix) {
        return data.filePath(u"."_s + fileNameOf(boxName) + suffix);
    };
    const auto cleanUp = [&](const QString &suffix) {
        for (const Picked &picked : accepted)
            QFile::remove(working(picked.boxName, suffix));
    };

    // Every new box complete and on the disk before the first one replaces
    // anything.
    try {
        for (const Picked &picked : accepted)
            writeDurably(working(picked.boxName, kIncomingSuffix), picked.bytes);
    } catch (...) {
        cleanUp(kIncomingSuffix);
        throw;
    }

    // Then one rename per box; the boxes replaced so far are put back if a
    // later rename fails, so the folder holds all the new boxes or none.
    QList<bool> hadPrevious;
    for (const Picked &picked : accepted) {
        const QString current = data.filePath(fileNameOf(picked.boxName));
        std::error_code error;
        bool kept = false;
        if (QFileInfo(current).isFile()) {
            QFile::remove(working(picked.boxName, kPreviousSuffix));
            std::filesystem::create_hard_link(
                fsPath(current), fsPath(working(picked.boxName, kPreviousSuffix)), error);
            kept = !error;
            if (!kept && !QFile::copy(current, working(picked.boxName, kPreviousSuffix))) {
                cleanUp(kIncomingSuffix);
                cleanUp(kPreviousSuffix);
                throw BoxError(u"cannot keep a copy of %1 while restoring"_s.arg(
                    QDir::toNativeSeparators(current)));
            }
            kept = true;
        }
        hadPrevious.append(kept);
    }
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        const QString boxName = accepted[i].boxName;
        std::error_code error;
        std::filesystem::rename(fsPath(working(boxName, kIncomingSuffix)),
                                fsPath(data.filePath(fileNameOf(boxName))), error);
        if (!error)
            continue;
        for (qsizetype j = 0; j < i; ++j) {
            const QString back = accepted[j].boxName;
            std::error_code ignored;
            if (hadPrevious[j])
                std::filesystem::rename(fsPath(working(back, kPreviousSuffix)),
                                        fsPath(data.filePath(fileNameOf(back))), ignored);
            else
                QFile::remove(data.filePath(fileNameOf(back)));
        }
        cleanUp(kIncomingSuffix);
        cleanUp(kPreviousSuffix);
        syncDirectory(dataFolder);
        throw BoxError(
            u"cannot put %1 in place: %2"_s.arg(fileNameOf(boxName), systemMessage(error)));
    }
    cleanUp(kPreviousSuffix);
    syncDirectory(dataFolder);
    return outcome;
}
