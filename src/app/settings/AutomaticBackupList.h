#pragma once

#include "state/backups/AutomaticBackups.h"

#include <QAbstractListModel>
#include <QQmlEngine>

// The automatic backups as the settings screen lists them (QML singleton
// `AutomaticBackupList`), newest first, and the start of the day's backup
// once the library is read. A backup that fails is told once through
// UserMessages; the program goes on.
class AutomaticBackupList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Whether a backup is being written now.
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        // The day it was made, as the interface writes dates.
        DateTextRole = Qt::UserRole + 1,
        // The songs it holds; -1 when it does not say.
        SongCountRole,
        // Its folder, for the restore.
        PathRole,
    };

    explicit AutomaticBackupList(AutomaticBackups &backups, QObject *parent);

    static AutomaticBackupList *instance();
    static AutomaticBackupList *create(QQmlEngine *, QJSEngine *);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isRunning() const { return m_backups.isRunning(); }
    int count() const { return static_cast<int>(m_entries.size()); }

    /// Reads the list of backups again.
    Q_INVOKABLE void refresh();

    // Starts the day's backup, when the setting is on, once the library has
    // been read (the songs box is open then, and the first screen is up).
    void startWhenLibraryReady();

    // "15 בדצמבר 2026".
    static QString dateText(QDate date);

Q_SIGNALS:
    void runningChanged();
    void countChanged();

private:
    AutomaticBackups &m_backups;
    QList<AutomaticBackups::Entry> m_entries;
};
