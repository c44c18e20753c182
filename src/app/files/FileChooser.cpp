/*
 * Runs one file-chooser request at a time over a FolderListing that it moves from folder to
 * folder. begin() resets the request state, rereads the start folder and sets `pending`. The
 * user's moves (typed paths, clicks, toggles, confirm) all funnel into save(), finishMany() or
 * finish(). finish() clears `pending`, fills `answeredPaths`, remembers the folder for the next
 * request and emits `answered` once. updateSelection() recomputes `selectedPath` and `canConfirm`
 * after any change to the row, name, checks or listing.
 */
#include "FileChooser.h"

#include "text/BidiText.h"

#include <QCoreApplication>

#include <utility>

using namespace Qt::StringLiterals;

FileChooser::FileChooser(QObject *parent)
    : QObject(parent)
    , m_listing(new FolderListing(this))
{
    // A new reading of the folder may leave the current row on another
    // entry, or none.
    connect(m_listing, &QAbstractItemModel::modelReset, this, &FileChooser::updateSelection);
}

int FileChooser::nameStemLength() const
{
    const QString matched = FolderListing::matchedExtension(m_name, m_extension);
    // Subtracts the matched extension and its dot. For example, if "song.txt" matches "txt", the
    // stem is 8 - 3 - 1 = 4. With no match, the whole name counts.
    return static_cast<int>(matched.isEmpty() ? m_name.size() : m_name.size() - matched.size() - 1);
}

void FileChooser::setCurrentRow(int row)
{
    // A row outside the listing becomes -1. For example, row 5 in a three-entry listing clears the
    // current row, and it signals only if a row was current.
    const int valid = entryAt(row) ? row : -1;
    if (valid == m_currentRow)
        return;
    m_currentRow = valid;
    Q_EMIT currentRowChanged();
    updateSelection();
}

void FileChooser::begin(Mode mode, const QString &suggestedName, const QString &extension)
{
    // The earlier request learns first, before anything of the new one shows.
    if (m_pending)
        Q_EMIT answered(QString());

    m_mode = mode;
    m_suggestedName = suggestedName;
    // finish() fills `answeredPaths` only while it is empty, so the previous answer must go here
    // or it would be handed out again.
    m_answeredPaths.clear();
    if (!m_checkedPaths.isEmpty()) {
        m_checkedPaths.clear();
        Q_EMIT checkedPathsChanged();
    }
    m_extension = extension;
    m_replaceTarget.clear();
    Q_EMIT requestChanged();

    // Every request reads the folder afresh: files may have come and gone
    // since the chooser last showed it.
    const QString start = FolderListing::sessionFolder();
    // The comparison is made before setExtension() and enterFolder() change the listing. When
    // neither the folder nor the extension differs, refresh() is called so the folder is still
    // read again.
    const bool unchanged = m_listing->folder() == start && m_listing->extension() == extension;
    m_listing->setExtension(extension);
    enterFolder(start);
    if (unchanged)
        m_listing->refresh();
    setName(suggestedName);
    // setName() clears the error only when the name changes, so a request that repeats the last
    // name needs this explicit clear.
    setNameError(QString());

    // A request that replaces a pending one keeps `pending` true throughout. The old one was
    // answered by the signal alone, so no pendingChanged fires for the switch.
    if (!m_pending) {
        m_pending = true;
        Q_EMIT pendingChanged();
    }
    updateSelection();
}

void FileChooser::cancel()
{
    finish(QString());
}

void FileChooser::enterFolder(const QString &folder)
{
    m_listing->setFolder(folder);
    setPathText(m_listing->folder());
    setPathError(QString());
    setCurrentRow(-1);
    Q_EMIT folderEntered();
}

void FileChooser::goUp()
{
    if (m_listing->canGoUp())
        enterFolder(m_listing->parentFolder());
}

void FileChooser::followPath()
{
    const QString target = FolderListing::resolve(m_listing->folder(), m_pathText);
    if (target.isEmpty())
        return;
    // The order of these tests matters. An existing folder is entered even when saving, so typing
    // a folder's path never saves to it. Saving needs only the parent folder to exist. With
    // several files open, the typed file joins the checked ones.
    if (FolderListing::isFolder(target))
        enterFolder(target);
    else if (isSaving() && FolderListing::isFolder(FolderListing::folderOf(target)))
        save(target);
    else if (opensMany() && FolderListing::isFile(target))
        finishMany(target);
    else if (!isSaving() && FolderListing::isFile(target))
        finish(target);
    else
        setPathError(isSaving() ? QCoreApplication::translate("FileChooser", "התיקייה לא נמצאה")
                                : QCoreApplication::translate("FileChooser", "הקובץ לא נמצא"));
}

void FileChooser::pickEntry(int row)
{
    const FolderListing::Entry *entry = entryAt(row);
    if (!entry)
        return;
    // Folders are entered on click in every mode, including OpenFilesAndFolders, where only
    // toggleEntry() checks them.
    if (entry->isFolder) {
        enterFolder(entry->path);
        return;
    }
    if (opensMany()) {
        toggleEntry(row);
        return;
    }
    setCurrentRow(row);
    if (isSaving())
        setName(entry->name);
}

void FileChooser::toggleEntry(int row)
{
    const FolderListing::Entry *entry = entryAt(row);
    if (!entry || !opensMany() || (entry->isFolder && m_mode != Mode::OpenFilesAndFolders))
        return;
    setCurrentRow(row);
    // removeOne() returns false when the path is absent, so a single call both unchecks and,
    // failing that, appends, keeping the checking order.
    if (!m_checkedPaths.removeOne(entry->path))
        m_checkedPaths.append(entry->path);
    Q_EMIT checkedPathsChanged();
    updateSelection();
}

void FileChooser::doubleClickEntry(int row)
{
    // The first click of a double click on a folder opened it; the second
    // lands on whatever the new folder shows there and must not choose it.
    // When several files are picked, the first click checked the file and
    // the second unchecked it: it is chosen with the others all the same.
    const FolderListing::Entry *entry = entryAt(row);
    if (entry && !entry->isFolder && row == m_currentRow)
        activateEntry(row);
}

void FileChooser::activateEntry(int row)
{
    const FolderListing::Entry *entry = entryAt(row);
    if (!entry)
        return;
    if (entry->isFolder)
        enterFolder(entry->path);
    else if (isSaving())
        save(entry->path);
    else if (opensMany())
        finishMany(entry->path);
    else
        finish(entry->path);
}

void FileChooser::confirm()
{
    // The tests run in priority order. Saving takes the typed name. Checked entries win next. In
    // OpenFilesAndFolders with nothing checked, the current row, file or folder, is chosen.
    // Otherwise the current file is chosen.
    if (isSaving())
        save(m_name);
    else if (opensMany() && !m_checkedPaths.isEmpty())
        finishMany(QString());
    else if (m_mode == Mode::OpenFilesAndFolders && entryAt(m_currentRow))
        finishMany(entryAt(m_currentRow)->path);
    else if (!m_selectedPath.isEmpty())
        finish(m_selectedPath);
}

void FileChooser::finishMany(const QString &also)
{
    if (!m_pending)
        return;
    QStringList paths = m_checkedPaths;
    // Duplicates are dropped. With [a, b] checked, `also` = b gives [a, b] and `also` = c gives
    // [a, b, c]. `answered` carries the first path.
    if (!also.isEmpty() && !paths.contains(also))
        paths.append(also);
    m_answeredPaths = paths;
    finish(paths.value(0));
}

void FileChooser::answerReplace(bool replace)
{
    // The target is cleared whatever the answer. After a no, a later answerReplace(true) therefore
    // finds nothing and leaves the request open.
    const QString target = std::exchange(m_replaceTarget, QString());
    if (replace && !target.isEmpty())
        finish(target);
}

const FolderListing::Entry *FileChooser::entryAt(int row) const
{
    const QList<FolderListing::Entry> &entries = m_listing->entries();
    return row >= 0 && row < entries.size() ? &entries.at(row) : nullptr;
}

void FileChooser::save(const QString &typed)
{
    QString target = FolderListing::resolve(m_listing->folder(), typed);
    if (target.isEmpty()) {
        setNameError(QCoreApplication::translate("FileChooser", "יש להקליד שם קובץ"));
        return;
    }
    // Only the parent folder is checked, so an existing folder of that name is returned as the
    // answer.
    if (m_mode == Mode::SaveFolder) {
        // An existing file is the caller's to refuse, with its own message.
        if (FolderListing::isFolder(FolderListing::folderOf(target)))
            finish(target);
        else
            setNameError(QCoreApplication::translate("FileChooser", "התיקייה לא נמצאה"));
        return;
    }
    // In Save, a folder name is entered rather than saved to, and the suggested name is restored
    // for the new folder.
    if (FolderListing::isFolder(target)) {
        enterFolder(target);
        setName(m_suggestedName);
        return;
    }
    const QString folder = FolderListing::folderOf(target);
    // The extension is applied before the checks below, so the folder and existence tests see the
    // final file name.
    target = FolderListing::joinPath(
        folder, FolderListing::withExtension(FolderListing::fileNameOf(target), m_extension));
    if (!FolderListing::isFolder(folder)) {
        setNameError(QCoreApplication::translate("FileChooser", "התיקייה לא נמצאה"));
        return;
    }
    if (FolderListing::isFolder(target)) {
        setNameError(QCoreApplication::translate("FileChooser", "קיימת תיקייה בשם הזה"));
        return;
    }
    if (FolderListing::exists(target)) {
        // The target is kept so answerReplace() can finish with it. The request stays pending
        // meanwhile.
        m_replaceTarget = target;
        // The marks keep a Latin file name whole inside the Hebrew sentence.
        Q_EMIT replaceRequested(
            QCoreApplication::translate("FileChooser", "החלפת קובץ"),
            QCoreApplication::translate("FileChooser", "הקובץ ") + QChar(BidiText::kLeftToRightMark)
                + FolderListing::fileNameOf(target) + QChar(BidiText::kLeftToRightMark)
                + QCoreApplication::translate("FileChooser", " כבר קיים. להחליף אותו?"),
            QCoreApplication::translate("FileChooser", "החלף"));
        return;
    }
    finish(target);
}

void FileChooser::finish(const QString &path)
{
    if (!m_pending)
        return;
    // Clearing `pending` first makes any later finish() or finishMany() return at once, so a
    // request is answered only once.
    m_pending = false;
    m_replaceTarget.clear();
    // A single answer is a list of one; finishMany set the list already.
    if (m_answeredPaths.isEmpty() && !path.isEmpty())
        m_answeredPaths = QStringList{path};
    // A cancel remembers the folder shown; a chosen path remembers its own folder.
    FolderListing::rememberFolder(path.isEmpty() ? m_listing->folder()
                                                 : FolderListing::folderOf(path));
    // Closed first, answered after: the caller may start the next request
    // from its answer.
    Q_EMIT pendingChanged();
    Q_EMIT answered(path);
}

void FileChooser::setPathText(const QString &text)
{
    if (text == m_pathText)
        return;
    m_pathText = text;
    // Every change of the text clears the error, including the change enterFolder() makes.
    setPathError(QString());
    Q_EMIT pathTextChanged();
}

void FileChooser::setPathError(const QString &error)
{
    if (error == m_pathError)
        return;
    m_pathError = error;
    Q_EMIT pathErrorChanged();
}

void FileChooser::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    setNameError(QString());
    Q_EMIT nameChanged();
    updateSelection();
}

void FileChooser::setNameError(const QString &error)
{
    if (error == m_nameError)
        return;
    m_nameError = error;
    Q_EMIT nameErrorChanged();
}

void FileChooser::updateSelection()
{
    // The current row follows the listing: after a new reading it may point
    // past the end.
    if (m_currentRow >= 0 && !entryAt(m_currentRow)) {
        m_currentRow = -1;
        Q_EMIT currentRowChanged();
    }
    const FolderListing::Entry *entry = entryAt(m_currentRow);
    const QString selected = entry && !entry->isFolder ? entry->path : QString();
    // In OpenFilesAndFolders, any current row, even a folder, allows confirming, matching
    // confirm()'s branch for that case.
    const bool folderChosen = m_mode == Mode::OpenFilesAndFolders && entry;
    const bool canConfirm = isSaving()
                              ? !m_name.trimmed().isEmpty()
                              : !selected.isEmpty() || !m_checkedPaths.isEmpty() || folderChosen;
    // Signals fire only when the path or `canConfirm` actually changes.
    if (selected == m_selectedPath && canConfirm == m_canConfirm)
        return;
    m_selectedPath = selected;
    m_canConfirm = canConfirm;
    Q_EMIT selectionChanged();
}
