#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// Song files the user opened with Tunevault from outside (the command line,
// the file manager, a later start handing them over), waiting for the
// library to offer them for import (QML singleton `OpenedFiles`). Nothing is
// imported from here: the library asks first, and the import that follows
// is the library's own.
class OpenedFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The files waiting, in the order they came, each once.
    Q_PROPERTY(QStringList files READ files NOTIFY filesChanged)

public:
    // No default argument: Qt 6.4 would prefer a default constructor over
    // create() and build a second object.
    explicit OpenedFiles(QObject *parent);

    static OpenedFiles *instance();
    static OpenedFiles *create(QQmlEngine *, QJSEngine *);

    QStringList files() const { return m_files; }

    // Adds files to those waiting; offered() follows even when all of them
    // already wait, since the user asked again.
    void offer(const QStringList &files);

    /// The waiting files, which no longer wait.
    Q_INVOKABLE QStringList take();

Q_SIGNALS:
    void filesChanged();
    // Files came in and wait for the library.
    void offered();

private:
    QStringList m_files;
};
