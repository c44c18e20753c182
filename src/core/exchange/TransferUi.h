#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the database backup and restore need from the screen that starts
// them: the shared question, a place to save to, box files to open, a short
// message, and whether the screen is still shown when a late answer comes.
// The settings screen implements it with its dialogs; tests with a fake
// that answers at once.
class TransferUi
{
public:
    virtual ~TransferUi();

    // Calls back true only for an explicit yes; a dismissal is false.
    virtual void confirm(const QString &title, const QString &message, const QString &confirmText,
                         std::function<void(bool)> done) = 0;
    // Calls back with the path the user named (a folder to be made there),
    // or none when the user cancelled.
    virtual void chooseSavePath(const QString &title, const QString &suggestedName,
                                std::function<void(std::optional<QString>)> done) = 0;
    // Calls back with the picked files, in the dialog's order, or none when
    // the user cancelled.
    virtual void chooseOpenFiles(const QString &title,
                                 std::function<void(std::optional<QStringList>)> done) = 0;
    // A snack bar; the flows call it only while the screen is shown.
    virtual void showSnack(const QString &text) = 0;
    virtual bool isShown() const = 0;
};
