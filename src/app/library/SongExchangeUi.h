#pragma once

#include "exchange/ExchangeUi.h"

#include <QObject>
#include <QQmlEngine>

// The song import and export's way to the screen: the core's flows ask for
// a file or a notice, this object turns each request into a signal for the
// screen's QML dialogs and takes the dialog's answer back.
//
// One request is open at a time. A request that arrives while another is
// open answers the earlier one as cancelled first, so no flow waits forever;
// an answer with no open request (a double click, a late dialog) is dropped.
// The pending answer dies with this object: a screen that is closed while
// its dialog is open never runs the rest of the flow.
class SongExchangeUi : public QObject, public ExchangeUi
{
    Q_OBJECT
    QML_ELEMENT

    /// Whether the screen that owns this is still shown; the flows show
    /// their closing notices only then.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    explicit SongExchangeUi(QObject *parent = nullptr);

    void chooseSaveFile(const QString &title, const QString &suggestedName,
                        const QString &extension,
                        std::function<void(std::optional<QString>)> done) override;
    void chooseOpenFiles(const QString &title, const QString &extension,
                         std::function<void(std::optional<QList<OpenedFile>>)> done) override;
    void showProgress(const QString &title, const QString &text, int done, int total,
                      std::function<void()> cancel) override;
    void closeProgress() override;
    void showNotice(const QString &title, const QString &body) override;
    // Through UserMessages, like every failure.
    void reportFailure(const QString &message) override;
    bool isShown() const override { return m_shown; }
    void setShown(bool shown);

    /// The save dialog's answer: a path, or "" when the user cancelled.
    Q_INVOKABLE void answerSaveFile(const QString &path);
    /// The open dialog's answer: files and folders, or none when the user
    /// cancelled.
    Q_INVOKABLE void answerOpenFiles(const QStringList &paths);
    /// The progress dialog's cancel: the work stops before its next step.
    Q_INVOKABLE void cancelProgress();

Q_SIGNALS:
    void saveFileRequested(const QString &title, const QString &suggestedName,
                           const QString &extension);
    void openFilesRequested(const QString &title, const QString &extension);
    void progressRequested(const QString &title, const QString &text, int done, int total);
    void progressClosed();
    void noticeRequested(const QString &title, const QString &body);
    void shownChanged();

private:
    void cancelPending();
    void runAnswer(const std::function<void()> &answer);

    bool m_shown = true;
    std::function<void(std::optional<QString>)> m_pendingSave;
    std::function<void(std::optional<QList<OpenedFile>>)> m_pendingOpen;
    std::function<void()> m_cancelProgress;
};
