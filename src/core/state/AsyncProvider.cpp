/*
 * Reloads a value through the subclass's load() on a later event-loop turn, merging repeated
 * invalidations into one reload and recording whether that load gave data or an error.
 */
#include "AsyncProvider.h"

#include <QTimer>

#include <exception>

AsyncProvider::AsyncProvider(QObject *parent)
    : QObject(parent)
{
    // The first load: on the next turn, so the creator can connect first.
    invalidate();
}

void AsyncProvider::invalidate()
{
    // A reload is already queued, so this call adds nothing.
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QTimer::singleShot(0, this, &AsyncProvider::runLoad);
    // While the first load is pending, the status already says Loading. Later, the signal lets
    // watchers see isReloading turn true.
    if (m_status != Status::Loading)
        Q_EMIT changed();
}

void AsyncProvider::reloadNow()
{
    // Setting the flag lets runLoad go ahead. A timer queued earlier then finds it cleared and
    // does nothing.
    m_reloadPending = true;
    runLoad();
}

void AsyncProvider::runLoad()
{
    if (!m_reloadPending)
        return;
    m_reloadPending = false;
    try {
        load();
        // Only a std::exception becomes an Error status; a successful load clears any earlier
        // message.
        m_status = Status::Data;
        m_error.clear();
    } catch (const std::exception &e) {
        m_status = Status::Error;
        m_error = QString::fromUtf8(e.what());
    }
    Q_EMIT changed();
}
