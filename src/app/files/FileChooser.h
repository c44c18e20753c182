#pragma once

#include "FolderListing.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// What the app's file chooser does with what the user did (QML
// `FileChooser`; `FileChooserDialog` draws it and forwards to it).
//
// One request at a time: begin() opens one, for a file to open or a file to
// save (or several files to open, or a folder to save into; see Mode), and
// it ends with exactly one `answered` signal, an absolute path (the first
// of `answeredPaths`) or "" for a cancel. A new request while one is pending answers the pending
// one with "" first. The folder a request ends in (the chosen file's, else
// the one shown) is where the next chooser opens.
//
// The user's moves and their outcomes:
// - a typed path (`pathText`, then followPath()): a folder is entered; an
//   existing file is chosen when opening; when saving, a name in an existing
//   folder is saved to (as below); anything else sets `pathError`;
// - a click on an entry (pickEntry()): a folder is entered, a file becomes
//   the current row (and, when saving, its name the `name` to save under);
//   a double click (doubleClickEntry()) chooses only the file that its first
//   click made current; Enter on an entry (activateEntry()) enters a folder
//   or chooses a file (when saving, as below);
// - the confirm button or Enter in the name field (confirm()): opening
//   chooses the current file; saving takes `name`, relative to the folder
//   shown: a folder's name enters it (and the suggestion comes back), the
//   extension is appended when left out, a blank name, a missing folder or
//   a folder already bearing the name sets `nameError`, and a file that
//   exists is chosen only after `replaceRequested` is answered yes through
//   answerReplace().
//
// Every message is the Hebrew text the dialog shows as it is.
class FileChooser : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// What the request in progress is for.
    Q_PROPERTY(Mode mode READ mode NOTIFY requestChanged)
    /// The extension of the files offered, without the dot; empty for all.
    Q_PROPERTY(QString extension READ extension NOTIFY requestChanged)
    /// The name proposed when saving.
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY requestChanged)
    /// A request waits for its answer: the dialog is shown exactly while this
    /// is true.
    Q_PROPERTY(bool pending READ isPending NOTIFY pendingChanged)
    /// The folder shown and its entries; the chooser moves it, the view only
    /// reads it.
    Q_PROPERTY(FolderListing *listing READ listing CONSTANT)
    /// The text of the path field: the folder shown, or what the user typed.
    Q_PROPERTY(QString pathText READ pathText WRITE setPathText NOTIFY pathTextChanged)
    /// Why the typed path led nowhere; empty when nothing is wrong. It
    /// belongs to the text it was found for: any change of `pathText`
    /// takes it away.
    Q_PROPERTY(QString pathError READ pathError NOTIFY pathErrorChanged)
    /// The name to save under, as typed or taken from a clicked file.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    /// Why `name` cannot be saved to; empty when nothing is wrong. Any
    /// change of `name` takes it away.
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged)
    /// How much of `name` comes before the extension: the part a user
    /// retypes, selected when the dialog opens.
    Q_PROPERTY(int nameStemLength READ nameStemLength NOTIFY nameChanged)
    /// The row of `listing` that is current (selected); -1 for none.
    Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY currentRowChanged)
    /// The current row's path when it is a file; empty otherwise.
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY selectionChanged)
    /// The files (and folders) checked so far, in the order checked.
    Q_PROPERTY(QStringList checkedPaths READ checkedPaths NOTIFY checkedPathsChanged)
    /// Every path of the last answer (several for OpenMany); empty for a
    /// cancel. Set before `answered` is emitted.
    Q_PROPERTY(QStringList answeredPaths READ answeredPaths NOTIFY pendingChanged)
    /// Several entries may be checked (OpenMany, OpenFilesAndFolders).
    Q_PROPERTY(bool opensMany READ opensMany NOTIFY requestChanged)
    /// confirm() would do something: a file is current or something is
    /// checked (opening), or a name is there (saving).
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY selectionChanged)

public:
    // SaveFolder names a folder to be made, or reused when it exists (a
    // backup): a typed name of an existing folder is the answer rather than
    // a folder to enter, and no extension is added. OpenMany opens several
    // files: a click checks a file or unchecks it (in any folder shown), and
    // the answer is every checked file in the order checked.
    // OpenFilesAndFolders is OpenMany where a folder can be checked too
    // (toggleEntry(), its row's check box or Space); a click on a folder
    // still enters it, and confirming with nothing checked while a folder
    // is the current row chooses that folder.
    enum class Mode { Open, Save, SaveFolder, OpenMany, OpenFilesAndFolders };
    Q_ENUM(Mode)

    explicit FileChooser(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    bool isSaving() const { return m_mode == Mode::Save || m_mode == Mode::SaveFolder; }
    bool opensMany() const
    {
        return m_mode == Mode::OpenMany || m_mode == Mode::OpenFilesAndFolders;
    }
    QStringList checkedPaths() const { return m_checkedPaths; }
    QStringList answeredPaths() const { return m_answeredPaths; }
    QString extension() const { return m_extension; }
    QString suggestedName() const { return m_suggestedName; }
    bool isPending() const { return m_pending; }
    FolderListing *listing() const { return m_listing; }
    QString pathText() const { return m_pathText; }
    void setPathText(const QString &text);
    QString pathError() const { return m_pathError; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString nameError() const { return m_nameError; }
    int nameStemLength() const;
    int currentRow() const { return m_currentRow; }
    // Out of range means none.
    void setCurrentRow(int row);
    QString selectedPath() const { return m_selectedPath; }
    bool canConfirm() const { return m_canConfirm; }

    // Starts a request: in the folder the last chooser was left in (read
    // afresh, files may have come and gone), with `suggestedName` as the
    // name when saving.
    Q_INVOKABLE void begin(FileChooser::Mode mode, const QString &suggestedName,
                           const QString &extension);
    // Ends the pending request with "" (the cancel button, Esc, the dialog
    // closed from outside); nothing when none is pending.
    Q_INVOKABLE void cancel();

    Q_INVOKABLE void enterFolder(const QString &folder);
    // To the folder above; nothing at the root.
    Q_INVOKABLE void goUp();

    // Enter in the path field: goes where `pathText` leads.
    Q_INVOKABLE void followPath();

    Q_INVOKABLE void pickEntry(int row);
    // Checks the entry, or unchecks it, and makes it the current row: a
    // file when several are opened, a folder too in OpenFilesAndFolders.
    Q_INVOKABLE void toggleEntry(int row);
    Q_INVOKABLE void doubleClickEntry(int row);
    Q_INVOKABLE void activateEntry(int row);
    Q_INVOKABLE void confirm();
    // The answer to `replaceRequested`: yes chooses the file, no leaves the
    // request open.
    Q_INVOKABLE void answerReplace(bool replace);

Q_SIGNALS:
    void requestChanged();
    void pendingChanged();
    void pathTextChanged();
    void pathErrorChanged();
    void nameChanged();
    void nameErrorChanged();
    void currentRowChanged();
    void checkedPathsChanged();
    void selectionChanged();
    // A folder was entered (the same one too): the view starts at its top.
    void folderEntered();
    // Saving would write over an existing file: ask, then answerReplace().
    void replaceRequested(const QString &title, const QString &message, const QString &confirmText);
    // The request's one answer: an absolute path, or "" for a cancel.
    void answered(const QString &path);

private:
    const FolderListing::Entry *entryAt(int row) const;
    void save(const QString &typed);
    void finish(const QString &path);
    // OpenMany: the checked files, and `also` after them unless checked.
    void finishMany(const QString &also);
    void setPathError(const QString &error);
    void setNameError(const QString &error);
    void updateSelection();

    FolderListing *m_listing = nullptr;
    Mode m_mode = Mode::Open;
    QString m_extension;
    QString m_suggestedName;
    bool m_pending = false;
    QString m_pathText;
    QString m_pathError;
    QString m_name;
    QString m_nameError;
    int m_currentRow = -1;
    QStringList m_checkedPaths;
    QStringList m_answeredPaths;
    QString m_selectedPath;
    bool m_canConfirm = false;
    // The file waiting for the user's yes to be replaced.
    QString m_replaceTarget;
};
