#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class DeletedSongs;

// The frame's side of undoing a deletion of songs (QML singleton
// `SongDeletionUndo`): says what was deleted, in the words the snack bar
// shows, and puts it back when the user asks while the bar is up. Any
// deletion counts, wherever it was made, since it is heard from the
// library itself.
class SongDeletionUndo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)

public:
    explicit SongDeletionUndo(DeletedSongs &source, QObject *parent);

    static SongDeletionUndo *instance();
    static SongDeletionUndo *create(QQmlEngine *, QJSEngine *);

    bool canUndo() const;

    // Puts the songs back; a failure is reported through UserMessages.
    Q_INVOKABLE void undo();
    // The bar has gone: the deletion can no longer be undone.
    Q_INVOKABLE void forget();

    // What the bar says after `count` songs were deleted, the first of them
    // titled `title`.
    static QString messageFor(int count, const QString &title);

Q_SIGNALS:
    void deleted(const QString &message);
    void canUndoChanged();

private:
    DeletedSongs &m_deleted;
};
