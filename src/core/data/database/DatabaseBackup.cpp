#include "DatabaseBackup.h"

#include "BoxTable.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/BoxFileReader.h"
#include "data/box_store/BoxFiles.h"
#include "data/box_store/BoxFormat.h"
#include "data/box_store/DurableFile.h"
#include "data/box_store/FileLock.h"
#include "data/box_store/RecordRegistry.h"
#include "data/records/RecordEncodings.h"
#include "text/ShellQuote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <system_error>

#ifdef Q_OS_LINUX
#include <cstdio>
#include <fcntl.h>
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
// Present from just before the first box is replaced until the last one is:
// while it is there, the folder may hold old and new boxes side by side.
const QString kJournal = u".restore-journal"_s;
const QString kJournalDraft = u".restore-journal.draft"_s;

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(reinterpret_cast<const char16_t *>(path.utf16()),
                                 reinterpret_cast<const char16_t *>(path.utf16() + path.size()));
}

// A path inside a reason: one line, whatever the name holds.
QString native(const QString &path)
{
    return ShellQuote::name(QDir::toNativeSeparators(path));
}

const RecordRegistry &programRegistry()
{
    static const RecordRegistry registry = [] {
        RecordRegistry r;
        RecordEncodings::registerAll(r);
        return r;
    }();
    return registry;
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

// Reads a box file whole; the bytes, or the problem in *problem. A name
// that leads to no regular file (a folder, a link to nothing, a device) is
// a problem, never skipped.
QByteArray readBoxFile(const QString &path, QString *problem)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists()) {
        *problem = u"a link to %1, which does not exist"_s.arg(native(info.symLinkTarget()));
        return {};
    }
    if (info.isDir()) {
        *problem = u"a folder, not a file"_s;
        return {};
    }
    if (!info.isFile()) {
        *problem = info.exists() ? u"not a regular file"_s : u"not a file"_s;
        return {};
    }
    // A box is read whole and checked in memory: a file far larger than any
    // library (a wrong pick, a file grown without end) is refused before it
    // is read.
    if (info.size() > DatabaseBackup::kMaxBoxFileSize) {
        *problem = u"larger than %1 MiB (%2 bytes), which no box of Tunevault is"_s
                       .arg(DatabaseBackup::kMaxBoxFileSize / (1024 * 1024))
                       .arg(info.size());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = u"cannot be read: %1"_s.arg(BoxFiles::lastSystemError());
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *problem = u"cannot be read: %1"_s.arg(file.errorString());
        return {};
    }
    // No error, yet not the size the system gave: the file changed while it
    // was read, or it is no ordinary file (a link into /proc). Qt would call
    // this "Unknown error".
    if (bytes.size() != info.size()) {
        *problem = u"cannot be read whole: %1 bytes read where its size is %2 (it changed "
                   "while it was read, or it is not an ordinary file)"_s.arg(bytes.size())
                       .arg(info.size());
        return {};
    }
    return bytes;
}

// Checks the bytes of a box file as a box of `kind`: every frame sound and
// decodable, every live value of the box's own kind. Empty when it is.
QString checkBoxBytes(const QByteArray &bytes, const BoxTable::Entry &kind,
                      const RecordRegistry &registry, int *liveCount = nullptr)
{
    BoxFileReader reader(bytes, registry);
    std::map<BoxKey, QVariant> live;
    try {
        while (std::optional<BoxFrame> frame = reader.next()) {
            // A record of a type this version does not know cannot be
            // checked for its kind; it is kept as it is.
            if (frame->isDeletion() || frame->foreign)
                live.erase(frame->key);
            else
                live[frame->key] = *frame->value;
        }
    } catch (const BoxError &e) {
        return u"a frame at byte %1 does not decode: %2"_s.arg(reader.position()).arg(e.message());
    }
    // A backup must read back whole: damage anywhere, in the middle as much
    // as a torn tail, refuses the file.
    if (!reader.damaged().empty())
        return u"damaged from byte %1 of %2"_s.arg(reader.damaged().front().begin)
            .arg(bytes.size());
    for (const auto &[key, value] : live) {
        if (!kind.holds(value))
            return u"holds a value that does not belong in the box \"%1\""_s.arg(kind.name);
    }
    if (liveCount)
        *liveCount = static_cast<int>(live.size());
    return {};
}

// How many values a box file of the data folder holds, as far as it reads;
// -1 when there is no such file.
int liveCountOf(const QString &path, const RecordRegistry &registry)
{
    if (!QFileInfo(path).isFile())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The reader looks into the bytes: they must outlive it.
    const QByteArray bytes = file.readAll();
    BoxFileReader reader(bytes, registry);
    std::map<BoxKey, bool> live;
    try {
        while (std::optional<BoxFrame> frame = reader.next()) {
            if (frame->isDeletion())
                live.erase(frame->key);
            else
                live[frame->key] = true;
        }
    } catch (const BoxError &) {
        // What was read up to the frame that does not decode.
    }
    return static_cast<int>(live.size());
}

// A restore that would leave a box with far fewer values than it has:
// emptied, or cut to less than half of ten or more. Most often the wrong
// backup picked.
bool shrinksMuch(int before, int after)
{
    return (before > 0 && after == 0) || (before >= 10 && after * 2 < before);
}

QString workingPath(const QDir &data, const QString &boxName, const QString &suffix)
{
    return data.filePath(u"."_s + BoxTable::fileNameOf(boxName) + suffix);
}

bool isRestoreWorkingFile(const QString &name)
{
    if (name == kJournal || name == kJournalDraft)
        return true;
    for (const QString &box : BoxTable::names()) {
        if (name == u"."_s + BoxTable::fileNameOf(box) + kIncomingSuffix
            || name == u"."_s + BoxTable::fileNameOf(box) + kPreviousSuffix)
            return true;
    }
    return false;
}

// Takes the lock of every box of the folder; false with the reason when
// another process holds one (it has the folder in use).
bool lockAll(const QString &dataFolder, std::vector<std::unique_ptr<BoxLock>> *locks,
             QString *reason)
{
    for (const QString &boxName : BoxTable::names()) {
        auto lock = std::make_unique<BoxLock>(dataFolder, boxName);
        if (!lock->tryLock(boxName, reason))
            return false;
        locks->push_back(std::move(lock));
    }
    return true;
}

void removeFile(const QString &path)
{
    std::error_code ignored;
    std::filesystem::remove(fsPath(path), ignored);
}

struct JournalEntry
{
    QString boxName;
    bool hadPrevious = false;
};

QList<JournalEntry> readJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BoxError(u"cannot read %1: %2"_s.arg(native(path), file.errorString()));
    QList<JournalEntry> entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        const QString boxName = QString::fromUtf8(fields.value(0));
        if (fields.size() != 2 || !BoxTable::find(boxName)
            || (fields[1] != "replaces" && fields[1] != "adds"))
            throw BoxError(u"%1 is not a restore journal of Tunevault"_s.arg(native(path)));
        entries.append({boxName, fields[1] == "replaces"});
    }
    return entries;
}

// Puts every box the journal names back as it was before the restore: the
// kept previous file renamed over it, or the box removed where there was
// none. Each step can be repeated, so a crash in the middle of this is
// finished by the next call.
void rollBack(const QDir &data, const QList<JournalEntry> &entries)
{
    for (const JournalEntry &entry : entries) {
        const QString current = data.filePath(BoxTable::fileNameOf(entry.boxName));
        const QString previous = workingPath(data, entry.boxName, kPreviousSuffix);
        if (entry.hadPrevious) {
            // Gone means already put back.
            if (QFileInfo::exists(previous))
                BoxFiles::replaceDurably(previous, current);
        } else {
            removeFile(current);
        }
        removeFile(workingPath(data, entry.boxName, kIncomingSuffix));
    }
    BoxFiles::syncFolder(data.path());
}

// The working files of a restore that is not under way: removed.
QStringList removeWorkingFiles(const QDir &data)
{
    QStringList removed;
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name != kJournal && isRestoreWorkingFile(name)) {
            removeFile(data.filePath(name));
            removed.append(name);
        }
    }
    if (!removed.isEmpty())
        BoxFiles::syncFolder(data.path());
    return removed;
}

// The folder a backup is written into before it replaces the target, and
// where the previous backup waits to be removed after the swap.
QString stagingPathOf(const QString &target)
{
    const QFileInfo info(target);
    return QDir(info.absolutePath()).filePath(u"."_s + info.fileName() + u".incoming"_s);
}

// A folder a backup may replace: empty, or holding box files of a backup
// (this version's or an earlier one's, which also copied lock files). The
// user naming the wrong folder must never lose what else it holds.
QString whyNotABackup(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        const bool boxFile = name.endsWith(kDataSuffix) || name.endsWith(kLockSuffix)
                          || name.endsWith(u".hivec"_s)
                          || name == DatabaseBackup::summaryFileName();
        if (!boxFile || !entry.isFile() || entry.isSymLink())
            return name;
    }
    return {};
}

// Swaps two folders' names in one step where the system can (Linux), so
// that no moment exists without a backup at the target's name. False with
// errno set when it cannot.
bool exchangeFolders(const QString &a, const QString &b)
{
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                       QFile::encodeName(b).constData(), RENAME_EXCHANGE)
        == 0;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    errno = ENOSYS;
    return false;
#endif
}

} // namespace

QStringList DatabaseBackup::boxNames()
{
    return BoxTable::names();
}

QString DatabaseBackup::fileNameOf(const QString &boxName)
{
    return BoxTable::fileNameOf(boxName);
}

QString DatabaseBackup::journalFileName()
{
    return kJournal;
}

QString DatabaseBackup::notRestoredProblem()
{
    return u"not restored, since another picked file was refused"_s;
}

QString DatabaseBackup::notBackedUpProblem()
{
    return u"not backed up, since another box was refused; the previous backup stays"_s;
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

namespace DatabaseBackupWriting {

// One box's bytes for a backup, or why they cannot be had; `present` false
// for a box the folder does not have (never used), which is left out.
struct SourceBytes
{
    bool present = true;
    QByteArray bytes;
    QString problem;      // the box cannot be read (held elsewhere, unreadable)
    bool refused = false; // the problem is a refusal to list, not a failure
    QString where;        // the file read, for the user; "" for a snapshot
};
using BoxSource = std::function<SourceBytes(const BoxTable::Entry &kind)>;

// Writes the boxes `source` gives into a new folder beside `targetFolder`,
// reads each copy back, and swaps that folder in for the target. With
// `summary`, the new folder also holds the summary file (how many values
// each box holds), written with the boxes so it always speaks of them.
DatabaseBackup::Outcome write(const QString &targetFolder, const BoxSource &source, bool summary)
{
    const QFileInfo target(targetFolder);
    if (target.exists() && !target.isDir())
        throw BoxError(u"%1 is a file, not a folder"_s.arg(native(targetFolder)));
    if (target.exists()) {
        const QString stranger = whyNotABackup(targetFolder);
        if (!stranger.isEmpty())
            throw BoxError(u"%1 holds %2, which is not part of a backup; choose an empty folder "
                           "or an earlier backup"_s.arg(native(targetFolder), stranger));
    }
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        throw BoxError(
            u"cannot create the folder %1: %2"_s.arg(native(parent), BoxFiles::lastSystemError()));

    // A staging folder left by a backup that was cut short holds nothing
    // anybody needs: either a backup that never replaced the target or the
    // one it replaced.
    const QString staging = stagingPathOf(targetFolder);
    QDir(staging).removeRecursively();
    if (!QDir().mkdir(staging))
        throw BoxError(
            u"cannot create the folder %1: %2"_s.arg(native(staging), BoxFiles::lastSystemError()));
    const auto dropStaging = [&] { QDir(staging).removeRecursively(); };

    DatabaseBackup::Outcome outcome;
    try {
        QByteArray summaryText;
        for (const BoxTable::Entry &kind : BoxTable::entries()) {
            const QString fileName = BoxTable::fileNameOf(kind.name);
            SourceBytes box = source(kind);
            if (!box.present)
                continue;
            if (box.refused) {
                outcome.files.append({fileName, box.problem});
                continue;
            }
            QString problem = box.problem;
            int records = -1;
            if (problem.isEmpty()) {
                problem = checkBoxBytes(box.bytes, kind, programRegistry(), &records);
                if (!problem.isEmpty() && !box.where.isEmpty())
                    problem = box.where + u": "_s + problem;
            }
            if (!problem.isEmpty())
                throw BoxError(u"the box \"%1\" cannot be backed up (%2), so nothing was "
                               "backed up. If it is damaged, repair it first: `tunevault-cli "
                               "check --repair` keeps the damaged bytes in a file beside it and "
                               "cuts them out"_s.arg(kind.name, problem));
            const QString copy = QDir(staging).filePath(fileName);
            DurableFile::writeWhole(copy, box.bytes);
            // What was written is read back, not trusted.
            QString readBack;
            if (readBoxFile(copy, &readBack) != box.bytes)
                throw BoxError(u"the copy %1 does not read back as written%2"_s.arg(
                    native(copy), readBack.isEmpty() ? QString() : u": "_s + readBack));
            DatabaseBackup::FileOutcome file{fileName, {}};
            file.records = records;
            outcome.files.append(file);
            summaryText += kind.name.toUtf8() + ' ' + QByteArray::number(records) + '\n';
        }
        if (outcome.anyRefused()) {
            for (DatabaseBackup::FileOutcome &file : outcome.files) {
                if (file.problem.isEmpty())
                    file.problem = DatabaseBackup::notBackedUpProblem();
            }
            dropStaging();
            return outcome;
        }
        if (outcome.files.isEmpty()) {
            dropStaging();
            return outcome;
        }
        if (summary)
            DurableFile::writeWhole(QDir(staging).filePath(DatabaseBackup::summaryFileName()),
                                    summaryText);
        BoxFiles::syncFolder(staging);

        // The swap: the target holds the previous backup up to this rename
        // and the new one from it on.
        if (!QFileInfo::exists(targetFolder)) {
            BoxFiles::replaceDurably(staging, targetFolder);
        } else if (exchangeFolders(staging, targetFolder)) {
            BoxFiles::syncFolder(parent);
            dropStaging(); // the previous backup
        } else {
            // No one-step swap here: the previous backup is moved aside
            // first and removed only once the new one has its place.
            const QString previous = staging + u".previous"_s;
            QDir(previous).removeRecursively();
            BoxFiles::replaceDurably(targetFolder, previous);
            try {
                BoxFiles::replaceDurably(staging, targetFolder);
            } catch (...) {
                QString ignored;
                BoxFiles::replaceFile(previous, targetFolder, &ignored);
                throw;
            }
            QDir(previous).removeRecursively();
        }
    } catch (...) {
        dropStaging();
        throw;
    }
    return outcome;
}

} // namespace DatabaseBackupWriting

DatabaseBackup::Outcome DatabaseBackup::backup(const QString &dataFolder,
                                               const QString &targetFolder)
{
    const QDir data(dataFolder);
    if (!data.exists())
        throw BoxError(u"no data folder at %1"_s.arg(native(dataFolder)));
    // The folder must hold one library, not the two halves of a restore.
    const QString recoveryNote = finishInterruptedRestore(dataFolder);
    // Each box is read under its lock, released once its bytes are in
    // memory: a copy never catches a frame half appended.
    Outcome outcome = DatabaseBackupWriting::write(
        targetFolder,
        [&](const BoxTable::Entry &kind) {
            DatabaseBackupWriting::SourceBytes box;
            const QString source = data.filePath(BoxTable::fileNameOf(kind.name));
            const QFileInfo info(source);
            if (!info.exists() && !info.isSymLink()) {
                box.present = false;
                return box;
            }
            BoxLock lock(dataFolder, kind.name);
            if (!lock.tryLock(kind.name, &box.problem)) {
                box.refused = true;
                return box;
            }
            QString problem;
            box.bytes = readBoxFile(source, &problem);
            if (!problem.isEmpty())
                box.problem = native(source) + u": "_s + problem;
            box.where = native(source);
            return box;
        },
        false);
    outcome.recoveryNote = recoveryNote;
    return outcome;
}

DatabaseBackup::Outcome DatabaseBackup::backupSnapshots(const std::vector<BoxSnapshot> &boxes,
                                                        const QString &targetFolder)
{
    return DatabaseBackupWriting::write(
        targetFolder,
        [&](const BoxTable::Entry &kind) {
            DatabaseBackupWriting::SourceBytes box;
            const auto it = std::find_if(boxes.begin(), boxes.end(), [&](const BoxSnapshot &b) {
                return b.boxName() == kind.name;
            });
            if (it == boxes.end()) {
                box.present = false;
                return box;
            }
            if (it->length() > kMaxBoxFileSize) {
                box.problem = u"larger than %1 MiB"_s.arg(kMaxBoxFileSize / (1024 * 1024));
                return box;
            }
            box.bytes = it->read(&box.problem);
            return box;
        },
        true);
}

QString DatabaseBackup::summaryFileName()
{
    return u"backup-summary"_s;
}

QHash<QString, int> DatabaseBackup::summaryOf(const QString &backupFolder)
{
    QHash<QString, int> counts;
    QFile file(QDir(backupFolder).filePath(summaryFileName()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096)
        return counts;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        bool ok = false;
        const int count = fields.value(1).toInt(&ok);
        if (fields.size() == 2 && ok && BoxTable::find(QString::fromUtf8(fields[0])))
            counts.insert(QString::fromUtf8(fields[0]), count);
    }
    return counts;
}

DatabaseBackup::Outcome DatabaseBackup::restore(const QString &dataFolder,
                                                const QStringList &pickedFiles,
                                                const RecordRegistry &registry, bool allowShrinking)
{
    struct Picked
    {
        QString boxName;
        QByteArray bytes;
        qsizetype file; // its place in outcome.files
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
        const BoxTable::Entry *kind = BoxTable::find(boxName);
        QString problem;
        QByteArray bytes;
        if (!kind) {
            QStringList known;
            for (const QString &name : BoxTable::names())
                known.append(BoxTable::fileNameOf(name));
            problem = u"not a box file of Tunevault (%1)"_s.arg(known.join(u", "_s));
        } else if (seen.contains(boxName)) {
            problem = u"picked twice"_s;
        }
        int records = -1;
        if (kind && problem.isEmpty()) {
            bytes = readBoxFile(path, &problem);
            if (problem.isEmpty())
                problem = checkBoxBytes(bytes, *kind, registry, &records);
        }
        seen.insert(boxName, 1);
        outcome.files.append({fileName, problem, records});
        if (problem.isEmpty())
            accepted.append({boxName, bytes, outcome.files.size() - 1});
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
        throw BoxError(u"cannot create the data folder %1"_s.arg(native(dataFolder)));

    // Every box of the folder, not only the picked ones: a program that has
    // any box open has the folder in use, and a restore under it would mix
    // old and new boxes.
    std::vector<std::unique_ptr<BoxLock>> locks;
    QString held;
    if (!lockAll(dataFolder, &locks, &held))
        throw BoxError(held);

    const QDir data(dataFolder);
    // What each box holds now, for the user to weigh what the restore
    // replaces; a much smaller box waits for an explicit yes.
    for (const Picked &picked : accepted) {
        FileOutcome &file = outcome.files[picked.file];
        file.recordsBefore =
            liveCountOf(data.filePath(BoxTable::fileNameOf(picked.boxName)), registry);
        file.shrinks = !allowShrinking && shrinksMuch(file.recordsBefore, file.records);
        if (file.shrinks)
            file.problem = u"would replace %1 %2 with %3; nothing was restored (confirm to "
                           "restore it anyway)"_s.arg(file.recordsBefore)
                               .arg(picked.boxName)
                               .arg(file.records);
    }
    if (outcome.anyRefused()) {
        for (FileOutcome &file : outcome.files) {
            if (file.problem.isEmpty())
                file.problem = notRestoredProblem();
        }
        return outcome;
    }
    // A restore cut short earlier is undone before this one starts, so the
    // journal below speaks of this restore alone.
    if (QFileInfo::exists(data.filePath(kJournal)))
        rollBack(data, readJournal(data.filePath(kJournal)));
    removeFile(data.filePath(kJournal));
    removeWorkingFiles(data);

    QList<JournalEntry> journal;
    try {
        // Every new box complete and on the disk before anything is replaced.
        for (const Picked &picked : accepted)
            DurableFile::writeWhole(workingPath(data, picked.boxName, kIncomingSuffix),
                                    picked.bytes);
        // Each current box kept under a second name (a hard link: no copy
        // of the bytes), for putting back.
        for (const Picked &picked : accepted) {
            const QString current = data.filePath(BoxTable::fileNameOf(picked.boxName));
            const QString previous = workingPath(data, picked.boxName, kPreviousSuffix);
            bool kept = false;
            if (QFileInfo(current).isFile()) {
                std::error_code error;
                std::filesystem::create_hard_link(fsPath(current), fsPath(previous), error);
                if (error) {
                    QString problem;
                    const QByteArray bytes = readBoxFile(current, &problem);
                    if (!problem.isEmpty())
                        throw BoxError(u"cannot keep a copy of %1 while restoring: %2"_s.arg(
                            native(current), problem));
                    DurableFile::writeWhole(previous, bytes);
                }
                kept = true;
            }
            journal.append({picked.boxName, kept});
        }
        BoxFiles::syncFolder(dataFolder);

        QByteArray text;
        for (const JournalEntry &entry : journal)
            text += entry.boxName.toUtf8() + (entry.hadPrevious ? " replaces\n" : " adds\n");
        DurableFile::writeWhole(data.filePath(kJournalDraft), text);
        BoxFiles::replaceDurably(data.filePath(kJournalDraft), data.filePath(kJournal));
    } catch (...) {
        removeWorkingFiles(data);
        throw;
    }

    // One rename per box. A failure puts back the boxes replaced so far, as
    // the next opening would after a crash here.
    for (const Picked &picked : accepted) {
        try {
            BoxFiles::replaceDurably(workingPath(data, picked.boxName, kIncomingSuffix),
                                     data.filePath(BoxTable::fileNameOf(picked.boxName)));
        } catch (const BoxError &e) {
            try {
                rollBack(data, journal);
                removeFile(data.filePath(kJournal));
                removeWorkingFiles(data);
            } catch (const BoxError &) {
                // The journal stays, and the next opening puts the boxes back.
            }
            throw BoxError(u"cannot put %1 in place: %2"_s.arg(BoxTable::fileNameOf(picked.boxName),
                                                               e.message()));
        }
    }
    // Done: without the journal the new boxes are the folder's.
    if (!QFile::remove(data.filePath(kJournal)))
        throw BoxError(u"cannot finish the restore: %1"_s.arg(BoxFiles::lastSystemError()));
    BoxFiles::syncFolder(dataFolder);
    removeWorkingFiles(data);
    return outcome;
}

QString DatabaseBackup::finishInterruptedRestore(const QString &dataFolder)
{
    const QDir data(dataFolder);
    QStringList found;
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isRestoreWorkingFile(name))
            found.append(name);
    }
    if (found.isEmpty())
        return {};

    std::vector<std::unique_ptr<BoxLock>> locks;
    QString held;
    if (!lockAll(dataFolder, &locks, &held))
        return {}; // the folder is in use: its holder has done this already

    if (found.contains(kJournal)) {
        const QList<JournalEntry> journal = readJournal(data.filePath(kJournal));
        rollBack(data, journal);
        if (!QFile::remove(data.filePath(kJournal)))
            throw BoxError(u"cannot remove %1: %2"_s.arg(native(data.filePath(kJournal)),
                                                         BoxFiles::lastSystemError()));
        BoxFiles::syncFolder(dataFolder);
        removeWorkingFiles(data);
        QStringList boxes;
        for (const JournalEntry &entry : journal)
            boxes.append(BoxTable::fileNameOf(entry.boxName));
        return u"A restore was cut short before it finished; it was undone, and %1 are as "
               "they were before it."_s.arg(boxes.join(u", "_s));
    }
    const QStringList removed = removeWorkingFiles(data);
    return u"Removed what a restore cut short left in the data folder (%1); the boxes were "
           "not changed."_s.arg(removed.join(u", "_s));
}
