/*
 * Bridges the exchange flows to QML dialogs. Each choose call stores its callback and emits a
 * request signal, and the matching answer call takes the callback out and runs it inside
 * runAnswer, which reports any std::exception that escapes. Progress keeps its own cancel
 * callback, apart from the pending requests: showProgress replaces it and closeProgress clears it.
 */
#include "SongExchangeUi.h"

#include "UserMessages.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

SongExchangeUi::SongExchangeUi(QObject *parent)
    : QObject(parent)
{
}

void SongExchangeUi::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

void SongExchangeUi::cancelPending()
{
    // Taken out before the call: the flow may start a new request at once.
    if (auto save = std::exchange(m_pendingSave, nullptr))
        save(std::nullopt);
    if (auto open = std::exchange(m_pendingOpen, nullptr))
        open(std::nullopt);
}

void SongExchangeUi::chooseSaveFile(const QString &title, const QString &suggestedName,
                                    const QString &extension,
                                    std::function<void(std::optional<QString>)> done)
{
    cancelPending();
    m_pendingSave = std::move(done);
    Q_EMIT saveFileRequested(title, suggestedName, extension);
}

void SongExchangeUi::chooseOpenFiles(const QString &title, const QString &extension,
                                     std::function<void(std::optional<QList<OpenedFile>>)> done)
{
    cancelPending();
    m_pendingOpen = std::move(done);
    Q_EMIT openFilesRequested(title, extension);
}

void SongExchangeUi::showProgress(const QString &title, const QString &text, int done, int total,
                                  std::function<void()> cancel)
{
    // A newer progress replaces the earlier cancel action, so a cancel always reaches the work
    // shown last.
    m_cancelProgress = std::move(cancel);
    Q_EMIT progressRequested(title, text, done, total);
}

void SongExchangeUi::closeProgress()
{
    // Cleared so that a cancel tapped after the dialog closed does nothing.
    m_cancelProgress = nullptr;
    Q_EMIT progressClosed();
}

void SongExchangeUi::cancelProgress()
{
    // With no progress open the tap is ignored.
    if (m_cancelProgress)
        m_cancelProgress();
}

void SongExchangeUi::showNotice(const QString &title, const QString &body)
{
    Q_EMIT noticeRequested(title, body);
}

void SongExchangeUi::reportFailure(const QString &message)
{
    UserMessages::instance()->report(message);
}

void SongExchangeUi::answerSaveFile(const QString &path)
{
    // Taking the callback out before running it means a second answer finds nothing and returns,
    // and the callback may start a new request without being overwritten mid-call.
    auto done = std::exchange(m_pendingSave, nullptr);
    if (!done)
        return;
    // An empty path is the dialog's cancel and reaches the flow as nullopt.
    runAnswer([&] { done(path.isEmpty() ? std::nullopt : std::optional<QString>(path)); });
}

void SongExchangeUi::answerOpenFiles(const QStringList &paths)
{
    auto done = std::exchange(m_pendingOpen, nullptr);
    if (!done)
        return;
    runAnswer([&] {
        QList<OpenedFile> files;
        for (const QString &path : paths) {
            // Empty paths are skipped; if none remain (for example the answer [""]), the flow gets
            // nullopt, just as for a cancel.
            if (!path.isEmpty())
                files.append(OpenedFile{path, std::nullopt}); // the flow reads the files itself
        }
        if (files.isEmpty())
            done(std::nullopt);
        else
            done(files);
    });
}

void SongExchangeUi::runAnswer(const std::function<void()> &answer)
{
    // The answer comes from QML, which no exception may cross: the flows
    // report their own failures, and whatever still escapes them (the
    // store's error while reading the library) is reported here.
    try {
        // Only std::exception is caught; its message follows the translated failure prefix.
        answer();
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(
            QCoreApplication::translate("SongExchangeUi", "הפעולה נכשלה: "), e);
    }
}
