#pragma once

#include "state/library/SongLibrary.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The custom chords screen's one object: the chords in their order and the
// screen's actions, over the program's library (CustomChordEditing holds the
// rules). A write the store refuses is reported through UserMessages and
// changes nothing.
class CustomChordManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Every custom chord as a map with "id" and "name", in their order.
    Q_PROPERTY(QVariantList chords READ chords NOTIFY chordsChanged)
    /// Loading until the library was first read; Error when that failed.
    Q_PROPERTY(SongLibrary::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)

public:
    explicit CustomChordManager(QObject *parent = nullptr);

    QVariantList chords() const;
    SongLibrary::Status status() const { return m_library.status(); }
    QString error() const { return m_library.error(); }

    /// A new chord at the end; a blank name adds nothing.
    Q_INVOKABLE void add(const QString &name);
    /// A blank name renames nothing.
    Q_INVOKABLE void rename(const QString &chordId, const QString &name);
    Q_INVOKABLE void remove(const QString &chordId);
    /// A drag from row `from` to row `to` (counted before the dragged row is
    /// taken out); every chord is numbered by its new place.
    Q_INVOKABLE void move(int from, int to);
    /// The question before deleting a chord of this name.
    Q_INVOKABLE QString deleteQuestion(const QString &name) const;

Q_SIGNALS:
    void chordsChanged();
    void statusChanged();

private:
    template <typename Write>
    void write(Write &&action);

    SongLibrary &m_library;
};
