/*
 * Exposes the automatic backups to QML as a read-only list model, one row per backup with its date
 * text, song count and folder. The model keeps a copy of AutomaticBackups' entries and reads them
 * again whenever that object says they changed. It passes on the running state and reports a
 * failed run through UserMessages. startWhenLibraryReady() starts a due backup only once the song
 * library is ready, waiting on its status when needed.
 */
#include "AutomaticBackupList.h"

#include "UserMessages.h"
#include "shell/LanguageController.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"
#include "text/BidiText.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

AutomaticBackupList::AutomaticBackupList(AutomaticBackups &backups, QObject *parent)
    : QAbstractListModel(parent)
    , m_backups(backups)
{
    connect(&m_backups, &AutomaticBackups::runningChanged, this,
            &AutomaticBackupList::runningChanged);
    connect(&m_backups, &AutomaticBackups::entriesChanged, this, &AutomaticBackupList::refresh);
    // The dates are written in the interface's language.
    connect(LanguageController::instance(), &LanguageController::languageChanged, this, [this] {
        // An empty list has no last index to name, so nothing is signalled; otherwise every row's
        // date text is drawn again in the new language.
        if (count() > 0)
            Q_EMIT dataChanged(index(0), index(count() - 1), {DateTextRole});
    });
    connect(&m_backups, &AutomaticBackups::finished, this, [](const QString &failure) {
        // An empty failure text means the run succeeded, and nothing is shown.
        if (!failure.isEmpty())
            UserMessages::instance()->report(
                QCoreApplication::translate("AutomaticBackupList", "הגיבוי האוטומטי לא נשמר: ")
                + BidiText::isolate(failure));
    });
    refresh();
}

AutomaticBackupList *AutomaticBackupList::instance()
{
    // Created on the first call and parented to the application object, so it lives until the
    // application goes.
    static AutomaticBackupList *list = new AutomaticBackupList(
        AppState::instance().automaticBackups(), QCoreApplication::instance());
    return list;
}

AutomaticBackupList *AutomaticBackupList::create(QQmlEngine *, QJSEngine *)
{
    AutomaticBackupList *list = instance();
    // QML gets the same object as C++ callers, and C++ ownership keeps the engine from deleting
    // it.
    QJSEngine::setObjectOwnership(list, QJSEngine::CppOwnership);
    return list;
}

int AutomaticBackupList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AutomaticBackupList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const AutomaticBackups::Entry &entry = m_entries[index.row()];
    switch (role) {
    case DateTextRole:
        return dateText(entry.date);
    case SongCountRole:
        return entry.songs;
    case PathRole:
        return entry.path;
    default:
        return {};
    }
}

QHash<int, QByteArray> AutomaticBackupList::roleNames() const
{
    return {{DateTextRole, "dateText"}, {SongCountRole, "songCount"}, {PathRole, "path"}};
}

void AutomaticBackupList::refresh()
{
    QList<AutomaticBackups::Entry> entries = m_backups.entries();
    const auto same = [](const AutomaticBackups::Entry &a, const AutomaticBackups::Entry &b) {
        return a.path == b.path && a.date == b.date && a.songs == b.songs;
    };
    // The four-iterator std::equal also compares lengths; an unchanged list skips the reset, so
    // views keep their state.
    if (std::equal(entries.begin(), entries.end(), m_entries.begin(), m_entries.end(), same))
        return;
    const int before = count();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void AutomaticBackupList::startWhenLibraryReady()
{
    SongLibrary &library = AppState::instance().library();
    const auto start = [this] {
        // The setting is read when the start runs, not when startWhenLibraryReady() was called.
        if (AppState::instance().settings().automaticBackup())
            m_backups.startIfDue();
    };
    if (library.isReady()) {
        start();
        return;
    }
    // The connection sits in a shared pointer that the lambda captures, so the handler can
    // disconnect itself: the first ready status starts the backup, and later status changes do
    // nothing.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&library, &SongLibrary::statusChanged, this, [connection, start] {
        if (!AppState::instance().library().isReady())
            return;
        QObject::disconnect(*connection);
        start();
    });
}

QString AutomaticBackupList::dateText(QDate date)
{
    return QLocale().toString(date,
                              QCoreApplication::translate("AutomaticBackupList", "d בMMMM yyyy"));
}
