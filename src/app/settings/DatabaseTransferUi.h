#pragma once

#include "exchange/TransferUi.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The settings screen's way into the database backup and restore: the two
// rows call exportDatabase() and importDatabase(), the flows' questions and
// file requests come out as signals the screen answers with its dialogs,
// and the messages go to the frame's snack bar.
//
// One request is open at a time: a new one answers the earlier as cancelled
// first, and an answer with nothing open (a double click, a late dialog) is
// dropped. What is pending dies with this object, so a screen closed while
// its dialog is open never runs the rest of the flow.
class DatabaseTransferUi : public QObject, public TransferUi
{
    Q_OBJECT
    QML_ELEMENT

    /// Whether the screen that owns this is still shown; messages only then.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    explicit DatabaseTransferUi(QObject *parent = nullptr);
    ~DatabaseTransferUi() override;

    /// "ייצוא מסד נתונים": every box file into a folder the user names.
    Q_INVOKABLE void exportDatabase();
    /// "ייבוא מסד נתונים": asks, then restores the picked box files and
    /// reloads everything the program holds.
    Q_INVOKABLE void importDatabase();
    /// Restores one backup folder whole (an automatic backup), after the
    /// same question as importDatabase().
    Q_INVOKABLE void restoreBackupFolder(const QString &folder);

    void confirm(const QString &title, const QString &message, const QString &confirmText,
                 std::function<void(bool)> done) override;
    void chooseSavePath(const QString &title, const QString &suggestedName,
                        std::function<void(std::optional<QString>)> done) override;
    void chooseOpenFiles(const QString &title,
                         std::function<void(std::optional<QStringList>)> done) override;
    void showSnack(const QString &text) override;
    bool isShown() const override { return m_shown; }
    void setShown(bool shown);

    /// The question's answer: true only for the confirm button.
    Q_INVOKABLE void answerConfirm(bool confirmed);
    /// The save dialog's answer: a path, or "" when the user cancelled.
    Q_INVOKABLE void answerSavePath(const QString &path);
    /// The open dialog's answer: the picked paths, none when cancelled.
    Q_INVOKABLE void answerOpenFiles(const QStringList &paths);

Q_SIGNALS:
    void confirmRequested(const QString &title, const QString &message, const QString &confirmText);
    void savePathRequested(const QString &title, const QString &suggestedName);
    void openFilesRequested(const QString &title);
    void shownChanged();

private:
    void cancelPending();

    bool m_shown = true;
    std::function<void(bool)> m_pendingConfirm;
    std::function<void(std::optional<QString>)> m_pendingSave;
    std::function<void(std::optional<QStringList>)> m_pendingOpen;
};
