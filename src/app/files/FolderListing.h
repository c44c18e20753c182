#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

// One folder's entries for the app's own file chooser (QML `FolderListing`).
// Screens never read the disk themselves; this model is the one place the
// chooser learns what a folder holds, and its path helpers are what the
// chooser uses to interpret what the user typed.
//
// Shown: sub-folders, then files whose name ends in ".{extension}", or in
// any of several extensions given as "json cho" (any
// case; every file when the extension is empty). Hidden entries (a leading
// dot) are left out. Each group is sorted by name the way people read
// numbers ("2" before "10") and without regard to case.
//
// A folder that does not exist, is not a folder or cannot be read leaves the
// list empty and sets `error` to a Hebrew sentence saying which; nothing is
// thrown. The listing is read when the folder or extension is set and on
// refresh(); it does not follow later changes on disk.
//
// Roles: name (file name), path (absolute), isFolder, size (bytes, 0 for
// folders), modified (QDateTime), detail (for display: "12 KB · 14/12/2026"
// for a file, the date for a folder, kept left to right inside Hebrew).
class FolderListing : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    /// The folder shown, an absolute path without a trailing separator
    /// (except the root itself). Relative paths are taken from the working
    /// folder.
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    /// The file extension to show, without the dot ("json"), or several
    /// separated by spaces ("json cho"); empty for all.
    Q_PROPERTY(QString extension READ extension WRITE setExtension NOTIFY extensionChanged)
    /// Why the folder could not be listed, in Hebrew; empty when it was.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    /// The folder above `folder`; empty at the root.
    Q_PROPERTY(QString parentFolder READ parentFolder NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString homeFolder READ homeFolder CONSTANT)
    /// The standard folders that exist, home first: a list of
    /// {label, path} maps with Hebrew labels.
    Q_PROPERTY(QVariantList places READ places CONSTANT)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PathRole,
        IsFolderRole,
        SizeRole,
        ModifiedRole,
        DetailRole,
    };
    Q_ENUM(Role)

    struct Entry
    {
        QString name;
        QString path;
        bool isFolder = false;
        qint64 size = 0;
        QDateTime modified;
    };

    explicit FolderListing(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    QString extension() const { return m_extension; }
    void setExtension(const QString &extension);
    QString error() const { return m_error; }
    QString parentFolder() const;
    bool canGoUp() const { return !parentFolder().isEmpty(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    const QList<Entry> &entries() const { return m_entries; }

    static QString homeFolder();
    static QVariantList places();

    // Moves to the parent folder; false (and nothing changes) at the root.
    Q_INVOKABLE bool goUp();
    // Reads the folder again.
    Q_INVOKABLE void refresh();
    // The row of the entry with this name, -1 when there is none.
    Q_INVOKABLE int indexOfName(const QString &name) const;

    // Path helpers. Paths use "/" on every platform, as Qt does.
    Q_INVOKABLE static QString joinPath(const QString &folder, const QString &name);
    Q_INVOKABLE static bool exists(const QString &path);
    Q_INVOKABLE static bool isFile(const QString &path);
    Q_INVOKABLE static bool isFolder(const QString &path);
    // The folder holding `path` and the last part of it.
    Q_INVOKABLE static QString folderOf(const QString &path);
    Q_INVOKABLE static QString fileNameOf(const QString &path);
    // What the user typed, as an absolute clean path: "~" is the home
    // folder, anything relative is taken from `folder`. Empty for blank
    // input.
    Q_INVOKABLE static QString resolve(const QString &folder, const QString &typed);
    // `name` ending in ".{extension}": appended when the user left it out
    // (a trailing dot is dropped first); unchanged when it is there in any
    // case, or when the extension is empty.
    Q_INVOKABLE static QString withExtension(const QString &name, const QString &extension);
    // "json cho" offers both: a name may end in either, and the first is the
    // one added.
    static QStringList extensionsOf(const QString &extension);
    // Which of the offered extensions `name` ends in (as offered); "" for none.
    Q_INVOKABLE static QString matchedExtension(const QString &name, const QString &extension);
    // A path for display inside right-to-left text: isolated so that it
    // reads left to right whatever its letters.
    Q_INVOKABLE static QString displayPath(const QString &path);
    // The folder a chooser opens in: the one the last chooser was left in
    // during this run of the program, while it is still a folder; the home
    // folder before that. Shared by every chooser, so an import starts where
    // the last export went.
    Q_INVOKABLE static QString sessionFolder();
    Q_INVOKABLE static void rememberFolder(const QString &folder);
    // The detail line of an entry ("12 KB · 14/12/2026").
    static QString detailFor(const Entry &entry);
    static QString formatSize(qint64 bytes);

Q_SIGNALS:
    void folderChanged();
    void extensionChanged();
    void errorChanged();
    void countChanged();

private:
    static QString &rememberedFolder();
    void reload();
    void setError(const QString &error);
    bool accepts(const QString &fileName) const;

    QString m_folder;
    QString m_extension;
    QString m_error;
    QList<Entry> m_entries;
};
