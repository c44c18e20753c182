/*
 * A list model of one folder's entries, plus static path helpers for the chooser. setFolder and
 * setExtension normalise their input, return early when nothing changed, signal, and then call
 * reload(). reload() checks the folder, reads it, filters and sorts the entries, resets the whole
 * model in one step, and then updates error and count. data() serves entries by role and builds
 * the detail line on request. The remembered folder is one static shared by every instance through
 * sessionFolder and rememberFolder.
 */
#include "FolderListing.h"

#include "text/BidiText.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Relative paths resolve against the working folder before "." and ".." are collapsed; "docs/../a"
// from /home/u gives /home/u/a.
QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// simplified() trims the outer whitespace, and every leading dot goes: " ..json " becomes "json".
QString normalisedExtension(const QString &extension)
{
    QString ext = extension.simplified();
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

} // namespace

FolderListing::FolderListing(QObject *parent)
    : QAbstractListModel(parent)
{
}

int FolderListing::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant FolderListing::data(const QModelIndex &index, int role) const
{
    // Rejects out-of-range rows and indexes from other models, so the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return entry.name;
    case PathRole:
        return entry.path;
    case IsFolderRole:
        return entry.isFolder;
    case SizeRole:
        return entry.size;
    case ModifiedRole:
        return entry.modified;
    case DetailRole:
        // Built on every request, so it follows the locale in force at that moment.
        return detailFor(entry);
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderListing::roleNames() const
{
    return {
        {NameRole, "name"}, {PathRole, "path"},         {IsFolderRole, "isFolder"},
        {SizeRole, "size"}, {ModifiedRole, "modified"}, {DetailRole, "detail"},
    };
}

void FolderListing::setFolder(const QString &folder)
{
    // Empty stays empty, meaning no folder is chosen; absoluteFilePath would otherwise turn it
    // into the working folder.
    const QString clean = folder.isEmpty() ? QString() : cleanAbsolute(folder);
    // Comparing the normalised form means "/a/b/" after "/a/b" neither signals nor reloads.
    if (clean == m_folder)
        return;
    m_folder = clean;
    Q_EMIT folderChanged();
    // folderChanged fires before reload, so its listeners still see the old entries.
    reload();
}

void FolderListing::setExtension(const QString &extension)
{
    const QString ext = normalisedExtension(extension);
    if (ext == m_extension)
        return;
    m_extension = ext;
    Q_EMIT extensionChanged();
    reload();
}

QString FolderListing::parentFolder() const
{
    // No parent with no folder or at the root; canGoUp and goUp both rely on this empty answer.
    if (m_folder.isEmpty() || QDir(m_folder).isRoot())
        return {};
    return folderOf(m_folder);
}

QString FolderListing::homeFolder()
{
    return QDir::cleanPath(QDir::homePath());
}

QVariantList FolderListing::places()
{
    struct Place
    {
        QStandardPaths::StandardLocation location;
        QString label;
    };
    const Place candidates[] = {
        {QStandardPaths::HomeLocation, QCoreApplication::translate("FolderListing", "בית")},
        {QStandardPaths::DocumentsLocation, QCoreApplication::translate("FolderListing", "מסמכים")},
        {QStandardPaths::DownloadLocation, QCoreApplication::translate("FolderListing", "הורדות")},
        {QStandardPaths::DesktopLocation,
         QCoreApplication::translate("FolderListing", "שולחן עבודה")},
    };
    // Without configured user folders the system answers the home folder
    // for some of them; each folder is offered once, under its first name.
    QVariantList result;
    // Cleaned paths already offered; when Documents resolves to the home folder it is skipped,
    // because home was added first.
    QStringList seen;
    for (const Place &place : candidates) {
        const QString path = QStandardPaths::writableLocation(place.location);
        if (path.isEmpty())
            continue;
        const QString clean = QDir::cleanPath(path);
        // A location that is not an existing folder is skipped too, so every offered path can be
        // opened.
        if (seen.contains(clean) || !QFileInfo(clean).isDir())
            continue;
        seen.append(clean);
        result.append(QVariantMap{{u"label"_s, place.label}, {u"path"_s, clean}});
    }
    return result;
}

bool FolderListing::goUp()
{
    const QString parent = parentFolder();
    if (parent.isEmpty())
        return false;
    setFolder(parent);
    return true;
}

void FolderListing::refresh()
{
    reload();
}

int FolderListing::indexOfName(const QString &name) const
{
    // Linear search with an exact, case-sensitive comparison; the first match wins.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Either part may be empty; cleanPath resolves ".." across the join, so ("/a/", "../b") gives
// "/b".
QString FolderListing::joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return QDir::cleanPath(name);
    if (name.isEmpty())
        return QDir::cleanPath(folder);
    return QDir::cleanPath(folder + u'/' + name);
}

bool FolderListing::exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool FolderListing::isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FolderListing::isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString FolderListing::folderOf(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Relative input is made absolute first: "/a/b/c.json" gives "/a/b", and "/a/b/" also gives
    // "/a".
    return QDir::cleanPath(QFileInfo(cleanAbsolute(path)).absolutePath());
}

QString FolderListing::fileNameOf(const QString &path)
{
    // cleanPath drops a trailing separator, so "/a/b/" gives "b".
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

QString FolderListing::resolve(const QString &folder, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // Only "~" alone and "~/…" are expanded; "~name" is kept as a relative name.
    if (text == u"~")
        return homeFolder();
    if (text.startsWith(u"~/"))
        return joinPath(homeFolder(), text.mid(2));
    if (QDir::isAbsolutePath(text))
        return QDir::cleanPath(text);
    // ("/data", "songs/x.json") gives "/data/songs/x.json"; with no folder the home folder is the
    // base.
    return joinPath(folder.isEmpty() ? homeFolder() : folder, text);
}

QStringList FolderListing::extensionsOf(const QString &extension)
{
    QStringList extensions;
    // Split on spaces, with each part normalised; parts that come out empty, such as ".", are
    // dropped.
    for (const QString &part : extension.split(u' ', Qt::SkipEmptyParts)) {
        if (const QString ext = normalisedExtension(part); !ext.isEmpty())
            extensions.append(ext);
    }
    return extensions;
}

QString FolderListing::matchedExtension(const QString &name, const QString &extension)
{
    for (const QString &ext : extensionsOf(extension)) {
        const QString suffix = u'.' + ext;
        // The name must be longer than the suffix, so a file named only ".json" does not match.
        // The comparison ignores case, and the extension is returned as offered.
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            return ext;
    }
    return {};
}

QString FolderListing::withExtension(const QString &name, const QString &extension)
{
    const QStringList extensions = extensionsOf(extension);
    if (extensions.isEmpty() || name.isEmpty() || !matchedExtension(name, extension).isEmpty())
        return name;
    QString base = name;
    // ("song.", "json cho") gives "song.json", while "song.CHO" is returned unchanged because it
    // already matches.
    while (base.endsWith(u'.'))
        base.chop(1);
    return base + u'.' + extensions.first();
}

QString FolderListing::displayPath(const QString &path)
{
    // Separators become native ones (backslashes on Windows) only for display; the isolate marks
    // keep the path left to right.
    return QChar(BidiText::kLeftToRightIsolate) + QDir::toNativeSeparators(path)
         + QChar(BidiText::kPopDirectionalIsolate);
}

QString &FolderListing::rememberedFolder()
{
    // A single process-wide value, empty until rememberFolder is first called.
    static QString folder;
    return folder;
}

QString FolderListing::sessionFolder()
{
    const QString &folder = rememberedFolder();
    // Checked on every call, so a remembered folder that was deleted or replaced falls back to
    // home.
    return isFolder(folder) ? folder : homeFolder();
}

void FolderListing::rememberFolder(const QString &folder)
{
    rememberedFolder() = folder.isEmpty() ? QString() : cleanAbsolute(folder);
}

QString FolderListing::formatSize(qint64 bytes)
{
    // Below 1024 the size is shown in plain bytes.
    if (bytes < 1024)
        return u"%1 B"_s.arg(bytes);
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int unit = -1;
    // Divides until under 1024 or at TB: 1536 gives 1.5 KB, and 12582912 gives 12 MB (12.0,
    // rounded because it is not below 10).
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    // One decimal only where it tells something ("1.5 MB", but "12 KB").
    const QString number =
        value < 10.0 ? QString::number(value, 'f', 1) : QString::number(qRound(value));
    return number + u' ' + QLatin1String(units[unit]);
}

QString FolderListing::detailFor(const Entry &entry)
{
    // The mark makes the line read left to right in the right-to-left list,
    // so the size stays before its date.
    // Day first in Hebrew; in English as the interface's locale writes it.
    const QLocale locale;
    // Converted to local time before the date is taken, so the day shown is the user's own.
    const QDateTime modified = entry.modified.toLocalTime();
    const QString date = locale.language() == QLocale::English
                           ? locale.toString(modified.date(), QLocale::ShortFormat)
                           : modified.toString(u"dd/MM/yyyy"_s);
    if (entry.isFolder)
        return QChar(BidiText::kLeftToRightMark) + date;
    return QChar(BidiText::kLeftToRightMark) + formatSize(entry.size) + u" · "_s + date;
}

bool FolderListing::accepts(const QString &fileName) const
{
    // Only files reach this; reload keeps folders before asking.
    return m_extension.isEmpty() || !matchedExtension(fileName, m_extension).isEmpty();
}

void FolderListing::setError(const QString &error)
{
    // Signals only on a real change, so repeated reloads with the same error stay quiet.
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void FolderListing::reload()
{
    QList<Entry> entries;
    QString error;
    // An empty folder means none was chosen yet: an empty list, and nothing
    // wrong.
    const QFileInfo info(m_folder);
    // Checked in this order, so only the first problem is reported; the folder must be both
    // readable and executable for its entries to be listed and examined.
    if (!m_folder.isEmpty()) {
        if (!info.exists())
            error = QCoreApplication::translate("FolderListing", "התיקייה לא נמצאה");
        else if (!info.isDir())
            error = QCoreApplication::translate("FolderListing", "זו אינה תיקייה");
        else if (!info.isReadable() || !info.isExecutable())
            error = QCoreApplication::translate("FolderListing", "אין הרשאה לקרוא את התיקייה");
    }

    if (!m_folder.isEmpty() && error.isEmpty()) {
        // No QDir::Hidden: dot files stay out. No QDir::System: neither do
        // sockets, devices and dangling links, which cannot be opened.
        const QFileInfoList found =
            QDir(m_folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo &file : found) {
            const bool isDir = file.isDir();
            // Folders are listed whatever the extension, so the user can still move through them.
            if (!isDir && !accepts(file.fileName()))
                continue;
            // Folders get size 0, which detailFor never shows.
            entries.append(Entry{file.fileName(), QDir::cleanPath(file.absoluteFilePath()), isDir,
                                 isDir ? 0 : file.size(), file.lastModified()});
        }
        // The C locale's collator compares code points and ignores numeric
        // mode; a process without a locale sorts as the Hebrew interface.
        QLocale locale;
        // Without this, the C locale's collator would put "10" before "2".
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::Hebrew, QLocale::Israel);
        QCollator collator(locale);
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(entries.begin(), entries.end(), [&collator](const Entry &a, const Entry &b) {
            // Any folder sorts before any file; the names decide only within a group.
            if (a.isFolder != b.isFolder)
                return a.isFolder;
            const int order = collator.compare(a.name, b.name);
            // Names equal to the collator ("a.json", "A.json") still get a
            // fixed order, so the list does not shuffle between reads.
            return order != 0 ? order < 0 : a.name < b.name;
        });
    }

    // The old count is kept so that countChanged fires only when the size differs.
    const int before = count();
    // A full reset rather than row changes: views read every row again.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    // The error is set after the reset, so when errorChanged arrives the list already matches it.
    setError(error);
    if (count() != before)
        Q_EMIT countChanged();
}
