#pragma once

#include "library/TagListModel.h"
#include "state/library/SongLibrary.h"

#include <QObject>
#include <QQmlEngine>

// The tag management screen's one object: the tags as the screen draws them
// and its actions, over the program's library (TagManagement holds the
// rules). A write the store refuses is reported through UserMessages and
// changes nothing.
class TagManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Every tag, by name.
    Q_PROPERTY(TagListModel *tags READ tags CONSTANT)
    /// Loading until the library was first read; Error when that failed.
    Q_PROPERTY(SongLibrary::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    /// The twelve colours a tag may take, in the order offered.
    Q_PROPERTY(QStringList palette READ palette CONSTANT)

public:
    explicit TagManager(QObject *parent = nullptr);

    TagListModel *tags() const { return m_tags; }
    SongLibrary::Status status() const { return m_library.status(); }
    QString error() const { return m_library.error(); }
    QStringList palette() const;

    /// A new tag. False, and nothing stored, when the name is blank (the
    /// dialog then stays open).
    Q_INVOKABLE bool create(const QString &name, const QString &color);
    /// The tag's new name and colour ("" clears it). False for a blank name.
    Q_INVOKABLE bool edit(const QString &tagId, const QString &name, const QString &color);
    /// The question before deleting the tag, with the songs that carry it.
    Q_INVOKABLE QString deleteQuestion(const QString &tagId) const;
    /// Takes the tag off every song, then deletes it.
    Q_INVOKABLE void remove(const QString &tagId);

Q_SIGNALS:
    void statusChanged();

private:
    SongLibrary &m_library;
    TagListModel *m_tags;
};
