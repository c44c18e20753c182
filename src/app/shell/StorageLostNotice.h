#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class SongExchangeUi;
class SongLibrary;

// What the frame shows once the data folder is no longer there to write to
// (QML singleton `StorageLostNotice`): a bar that stays, saying that changes
// are no longer saved and how many songs were changed since, and the way to
// save those songs elsewhere, as a song file through the library's export.
class StorageLostNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Whether the library's writes stopped reaching the data folder.
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    /// What the bar says, in the interface's words.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    /// The songs changed since, which only the program holds now.
    Q_PROPERTY(int unsavedCount READ unsavedCount NOTIFY messageChanged)

public:
    explicit StorageLostNotice(SongLibrary &library, QObject *parent);

    static StorageLostNotice *instance();
    static StorageLostNotice *create(QQmlEngine *, QJSEngine *);

    bool isActive() const;
    QString message() const;
    int unsavedCount() const;

    /// Asks where (through `ui`'s save dialog) and writes the unsaved songs
    /// there as a song file; the outcome goes to UserMessages.
    Q_INVOKABLE void saveUnsavedSongs(SongExchangeUi *ui);

Q_SIGNALS:
    void activeChanged();
    void messageChanged();

private:
    SongLibrary &m_library;
};
