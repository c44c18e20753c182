/*
 * Keeps one shared queue of files opened from outside: offer() appends each path not yet waiting
 * and always signals offered(), while take() hands the whole queue over and empties it.
 */
#include "OpenedFiles.h"

#include <QCoreApplication>

OpenedFiles::OpenedFiles(QObject *parent)
    : QObject(parent)
{
}

OpenedFiles *OpenedFiles::instance()
{
    // Built on first use and parented to the application, so C++ and every QML engine reach this
    // one object.
    static OpenedFiles *files = new OpenedFiles(QCoreApplication::instance());
    return files;
}

OpenedFiles *OpenedFiles::create(QQmlEngine *, QJSEngine *)
{
    OpenedFiles *files = instance();
    // C++ ownership keeps the QML engine from deleting the shared object.
    QJSEngine::setObjectOwnership(files, QJSEngine::CppOwnership);
    return files;
}

void OpenedFiles::offer(const QStringList &files)
{
    if (files.isEmpty())
        return;
    bool added = false;
    for (const QString &file : files) {
        if (!m_files.contains(file)) {
            m_files.append(file);
            added = true;
        }
    }
    if (added)
        Q_EMIT filesChanged();
    Q_EMIT offered();
}

QStringList OpenedFiles::take()
{
    QStringList taken;
    taken.swap(m_files);
    if (!taken.isEmpty())
        Q_EMIT filesChanged();
    return taken;
}
