#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the song import and export need from the screen that starts them:
// the platform's file dialogs, notices and failure reports, and whether the screen is still
// shown when a late answer arrives. The library screen implements it with
// real dialogs; tests with a fake that answers at once.
class ExchangeUi
{
public:
    struct OpenedFile
    {
        QString path;
        std::optional<QByteArray> contents; // when the dialog delivers them
    };

    virtual ~ExchangeUi();

    // Calls back with the chosen path, or none when the user cancelled.
    virtual void chooseSaveFile(const QString &title, const QString &suggestedName,
                                const QString &extension,
                                std::function<void(std::optional<QString>)> done) = 0;
    // Calls back with the chosen files and folders, or none when the user
    // cancelled.
    virtual void chooseOpenFiles(const QString &title, const QString &extension,
                                 std::function<void(std::optional<QList<OpenedFile>>)> done) = 0;
    // A result the user reads and closes (the import's summary, a file the
    // import refused).
    virtual void showNotice(const QString &title, const QString &body) = 0;
    // Long work under way: `text` says where it is, `done` of `total`
    // steps are behind it. Shown again as it goes on, until closeProgress();
    // `cancel` asks the work to stop.
    virtual void showProgress(const QString &title, const QString &text, int done, int total,
                              std::function<void()> cancel) = 0;
    virtual void closeProgress() = 0;
    // A failure of the action, reported the program's one way for failures.
    virtual void reportFailure(const QString &message) = 0;
    virtual bool isShown() const = 0;
};
