#include "SongExchangeUi.h"

#include "shell/UserMessages.h"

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

void SongExchangeUi::chooseOpenFile(const QString &title, const QString &extension,
                                    std::function<void(std::optional<OpenedFile>)> done)
{
    cancelPending();
    m_pendingOpen = std::move(done);
    Q_EMIT openFileRequested(title, extension);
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
    auto done = std::exchange(m_pendingSave, nullptr);
    if (!done)
        return;
    runAnswer([&] { done(path.isEmpty() ? std::nullopt : std::optional<QString>(path)); });
}

void SongExchangeUi::answerOpenFile(const QString &path)
{
    auto done = std::exchange(m_pendingOpen, nullptr);
    if (!done)
        return;
    runAnswer([&] {
        if (path.isEmpty())
            done(std::nullopt);
        else
            done(OpenedFile{path, std::nullopt}); // the flow reads the file itself
    });
}

void SongExchangeUi::runAnswer(const std::function<void()> &answer)
{
    // The answer comes from QML, which no exception may cross: the flows
    // report their own failures, and whatever still escapes them (the
    // store's error while reading the library) is reported here.
    try {
        answer();
    } catch (const std::exception &e) {
        UserMessages::instance()->reportFailure(u"הפעולה נכשלה: "_s, e);
    }
}
