/*
 * Bridges the database export, import and restore flows to QML. Each request from a flow is kept
 * as a pending callback and announced by a signal; the screen's later answer calls that callback
 * and clears it. Import and restore hand the flow a callback that reloads the whole program state.
 */
#include "DatabaseTransferUi.h"

#include "UserMessages.h"
#include "exchange/DatabaseTransfer.h"
#include "state/AppState.h"

#include <utility>

DatabaseTransferUi::DatabaseTransferUi(QObject *parent)
    : QObject(parent)
{
}

// The flows' callbacks hold a reference to this object; they go with it
// unanswered.
DatabaseTransferUi::~DatabaseTransferUi() = default;

void DatabaseTransferUi::exportDatabase()
{
    DatabaseTransfer::exportDatabase(*this);
}

void DatabaseTransferUi::importDatabase()
{
    DatabaseTransfer::importDatabase(*this, [] { AppState::instance().reload(); });
}

void DatabaseTransferUi::restoreBackupFolder(const QString &folder)
{
    DatabaseTransfer::restoreBackupFolder(*this, folder, [] { AppState::instance().reload(); });
}

void DatabaseTransferUi::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

void DatabaseTransferUi::cancelPending()
{
    // Taken out before the call: the flow may start a new request at once.
    if (auto confirm = std::exchange(m_pendingConfirm, nullptr))
        confirm(false);
    if (auto save = std::exchange(m_pendingSave, nullptr))
        save(std::nullopt);
    if (auto open = std::exchange(m_pendingOpen, nullptr))
        open(std::nullopt);
}

void DatabaseTransferUi::confirm(const QString &title, const QString &message,
                                 const QString &confirmText, std::function<void(bool)> done)
{
    cancelPending();
    // Stored before the signal goes out, so an answer given while the signal is still being
    // delivered finds it pending instead of being dropped.
    m_pendingConfirm = std::move(done);
    Q_EMIT confirmRequested(title, message, confirmText);
}

void DatabaseTransferUi::chooseSavePath(const QString &title, const QString &suggestedName,
                                        std::function<void(std::optional<QString>)> done)
{
    cancelPending();
    m_pendingSave = std::move(done);
    Q_EMIT savePathRequested(title, suggestedName);
}

void DatabaseTransferUi::chooseOpenFiles(const QString &title,
                                         std::function<void(std::optional<QStringList>)> done)
{
    cancelPending();
    m_pendingOpen = std::move(done);
    Q_EMIT openFilesRequested(title);
}

void DatabaseTransferUi::showSnack(const QString &text)
{
    UserMessages::instance()->report(text);
}

void DatabaseTransferUi::answerConfirm(bool confirmed)
{
    // Cleared before the call: a second answer finds nothing and is dropped, and the callback may
    // open a new request.
    if (auto done = std::exchange(m_pendingConfirm, nullptr))
        done(confirmed);
}

void DatabaseTransferUi::answerSavePath(const QString &path)
{
    if (auto done = std::exchange(m_pendingSave, nullptr))
        done(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
}

void DatabaseTransferUi::answerOpenFiles(const QStringList &paths)
{
    if (auto done = std::exchange(m_pendingOpen, nullptr))
        done(paths.isEmpty() ? std::nullopt : std::optional<QStringList>(paths));
}
