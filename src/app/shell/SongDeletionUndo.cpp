/*
 * Turns DeletedSongs' signals into snack-bar words for QML and passes undo and forget back to it.
 * Each deleted(count, title) is emitted again as one message, and canUndoChanged is forwarded as
 * it is. canUndo reads straight through. One instance per process is built from AppState's deleted
 * songs and shared with QML under C++ ownership.
 */
#include "SongDeletionUndo.h"

#include "UserMessages.h"
#include "state/AppState.h"
#include "state/library/DeletedSongs.h"
#include "text/BidiText.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

SongDeletionUndo::SongDeletionUndo(DeletedSongs &source, QObject *parent)
    : QObject(parent)
    , m_deleted(source)
{
    connect(&m_deleted, &DeletedSongs::deleted, this,
            [this](int count, const QString &title) { Q_EMIT deleted(messageFor(count, title)); });
    connect(&m_deleted, &DeletedSongs::canUndoChanged, this, &SongDeletionUndo::canUndoChanged);
}

SongDeletionUndo *SongDeletionUndo::instance()
{
    // The first call needs both AppState and the application object.
    static SongDeletionUndo *undo =
        new SongDeletionUndo(AppState::instance().deletedSongs(), QCoreApplication::instance());
    return undo;
}

SongDeletionUndo *SongDeletionUndo::create(QQmlEngine *, QJSEngine *)
{
    SongDeletionUndo *undo = instance();
    QJSEngine::setObjectOwnership(undo, QJSEngine::CppOwnership);
    return undo;
}

bool SongDeletionUndo::canUndo() const
{
    return m_deleted.canUndo();
}

void SongDeletionUndo::undo()
{
    // The catch keeps an exception from leaving an invokable called from QML; the user gets the
    // message instead.
    try {
        m_deleted.undo();
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongDeletionUndo", "שגיאה בשחזור השירים: "), e);
    }
}

void SongDeletionUndo::forget()
{
    m_deleted.forget();
}

QString SongDeletionUndo::messageFor(int count, const QString &title)
{
    // One song names its title, isolated so it does not reorder the sentence; an empty title
    // becomes the translated placeholder.
    if (count == 1)
        return QCoreApplication::translate("SongDeletionUndo", "השיר %1 נמחק")
            .arg(BidiText::isolate(title.isEmpty()
                                       ? QCoreApplication::translate("SongDeletionUndo", "ללא שם")
                                       : title));
    // Any other count, e.g. 3, fills %1 of the plural sentence.
    return QCoreApplication::translate("SongDeletionUndo", "נמחקו %1 שירים").arg(count);
}
