/*
 * Runs the settings screen's database backup and restore around DatabaseBackup, adding the dialogs
 * and the messages the user reads. Both directions close the store's open boxes through OpenBoxes
 * before any file is copied, and reopen the same boxes afterwards, whether the copy succeeded or
 * threw. Dialog answers arrive through callbacks, so the work goes on inside lambdas that hold the
 * ui by reference and copies of the folder, the picked files and reload. Every message passes
 * through report. A restore that would shrink a box asks once, then runs restorePicked again with
 * shrinking allowed.
 */
#include "DatabaseTransfer.h"

#include "TransferUi.h"
#include "data/box_store/BoxStore.h"
#include "data/database/BoxTable.h"
#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "text/HebrewCount.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// The boxes the program had open, with what each holds, so they can be
// opened again once the copy is done: a second Tunevault started meanwhile
// must find the folder in use, and the next write must not be the one to
// discover that it is not.
struct OpenBoxes
{
    // Only the boxes open at close() are listed, so reopen() opens exactly those again and no
    // others.
    QStringList names;

    static OpenBoxes close()
    {
        OpenBoxes open;
        // Without an initialized manager the store is not asked: the list stays empty, and
        // closeAll() still runs.
        if (DatabaseManager::isInitialized()) {
            for (const QString &name : BoxTable::names()) {
                if (DatabaseManager::store().isBoxOpen(name))
                    open.names.append(name);
            }
        }
        DatabaseManager::closeAll();
        return open;
    }

    void reopen() const
    {
        for (const QString &name : names) {
            // A name BoxTable does not know is reopened with an empty record type.
            const BoxTable::Entry *kind = BoxTable::find(name);
            // Each box is reopened in its own try, so one failing box does not keep the rest
            // closed.
            try {
                DatabaseManager::openBox(name, kind ? kind->recordType : QString());
            } catch (const std::exception &) {
                // The next read or write of that box reports it to whoever asked.
            }
        }
    }
};

// The refused files by name with their reasons, for one message.
QString refusals(const DatabaseBackup::Outcome &outcome)
{
    QStringList parts;
    for (const DatabaseBackup::FileOutcome &file : outcome.files) {
        // Files marked notRestoredProblem() are left out, so the message names only files with
        // another reason, joined as "name1: reason1; name2: reason2".
        if (!file.problem.isEmpty() && file.problem != DatabaseBackup::notRestoredProblem())
            parts.append(file.fileName + u": "_s + file.problem);
    }
    return parts.join(u"; "_s);
}

// A path or a failure's own (English) description inside a Hebrew sentence:
// isolated, so its slashes and dots stay where they are in the path instead
// of moving to the other end of the line. Invisible; display only.
QString isolated(const QString &text)
{
    // U+2068 (first strong isolate) and U+2069 (pop directional isolate) wrap the text as a unit
    // of its own direction.
    return QChar(0x2068) + text + QChar(0x2069);
}

void report(TransferUi &ui, const QString &text)
{
    // Once the screen is no longer shown, a message arriving late is dropped rather than shown.
    if (ui.isShown())
        ui.showSnack(text);
}

} // namespace

void DatabaseTransfer::exportDatabase(TransferUi &ui)
{
    const QString exportError = QCoreApplication::translate("DatabaseTransfer", "שגיאה בייצוא: ");
    QString folder;
    // dataFolder() can throw; its description is reported with the export prefix, and nothing is
    // copied.
    try {
        folder = DatabaseManager::dataFolder();
    } catch (const std::exception &e) {
        report(ui, exportError + isolated(QString::fromUtf8(e.what())));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        report(ui, QCoreApplication::translate("DatabaseTransfer", "לא נמצא מסד נתונים לייצוא"));
        return;
    }
    // "*" before DatabaseBackup::fileNameOf({}) matches every name with that ending. Hidden files
    // count as well, and with no such file there is nothing to back up.
    const QString pattern = u"*"_s + DatabaseBackup::fileNameOf({});
    if (QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden).isEmpty()) {
        report(ui, QCoreApplication::translate("DatabaseTransfer", "אין נתונים לייצוא"));
        return;
    }

    ui.chooseSavePath(
        QCoreApplication::translate("DatabaseTransfer", "שמור גיבוי מסד נתונים"),
        u"tunevault_backup"_s, [&ui, folder, exportError](std::optional<QString> target) {
            // A cancelled dialog or an empty path ends it silently, before any box is closed.
            if (!target || target->isEmpty())
                return;
            const OpenBoxes open = OpenBoxes::close();
            try {
                const DatabaseBackup::Outcome outcome = DatabaseBackup::backup(folder, *target);
                // The boxes are reopened before the message in both branches, so the store is
                // usable again whatever the outcome.
                open.reopen();
                // A backup that refused some files reports those refusals instead of the saved
                // path.
                if (outcome.anyRefused())
                    report(ui, exportError + isolated(refusals(outcome)));
                else
                    report(ui, QCoreApplication::translate("DatabaseTransfer", "הגיבוי נשמר ב: ")
                                   + isolated(QDir::toNativeSeparators(*target)));
            } catch (const std::exception &e) {
                open.reopen();
                report(ui, exportError + isolated(QString::fromUtf8(e.what())));
            }
        });
}

namespace DatabaseTransferRestore {

// Puts the picked files in place with the store's boxes closed; a much
// smaller box than the one it replaces is asked about first (once), since
// most often the wrong backup was picked.
void restorePicked(TransferUi &ui, const std::function<void()> &reload, const QStringList &picked,
                   bool allowShrinking)
{
    const QString importError = QCoreApplication::translate("DatabaseTransfer", "שגיאה בייבוא: ");
    try {
        // The store's set-up brings the record encodings the check reads
        // with; they outlive the closing below.
        DatabaseManager::initialize();
        const QString folder = DatabaseManager::getDatabasePath();
        // The folder is read before the boxes close; the check reads with the registry, which
        // outlives the closing.
        const OpenBoxes open = OpenBoxes::close();
        DatabaseBackup::Outcome outcome;
        try {
            outcome = DatabaseBackup::restore(folder, picked, DatabaseManager::store().registry(),
                                              allowShrinking);
        } catch (...) {
            open.reopen();
            throw;
        }
        open.reopen();
        QStringList shrinking;
        bool otherwiseRefused = false;
        for (const DatabaseBackup::FileOutcome &file : outcome.files) {
            // Shrinking files are collected as "name: before → after". For example, a box of 120
            // records replaced by one of 3 gives "name: 120 → 3". A shrinking file never counts as
            // otherwise refused.
            if (file.shrinks)
                shrinking.append(
                    u"%1: %2 → %3"_s.arg(file.fileName).arg(file.recordsBefore).arg(file.records));
            else if (!file.problem.isEmpty()
                     && file.problem != DatabaseBackup::notRestoredProblem())
                otherwiseRefused = true;
        }
        // The question comes only when shrinking is the sole reason for refusal; if another file
        // is refused, the refusal message is shown instead and nothing is asked.
        if (!shrinking.isEmpty() && !otherwiseRefused) {
            ui.confirm(QCoreApplication::translate("DatabaseTransfer", "ייבוא מסד נתונים"),
                       QCoreApplication::translate(
                           "DatabaseTransfer",
                           "הגיבוי שנבחר קטן בהרבה מהנתונים הקיימים (%1). האם לייבא אותו בכל זאת?")
                           .arg(isolated(shrinking.join(u", "_s))),
                       QCoreApplication::translate("DatabaseTransfer", "ייבא"),
                       [&ui, reload, picked](bool confirmed) {
                           if (confirmed)
                               restorePicked(ui, reload, picked, true);
                       });
            // Returning here skips reload, since nothing was restored yet.
            return;
        }
        if (outcome.anyRefused()) {
            report(ui, importError + isolated(refusals(outcome)));
            return;
        }
        // An empty reload function is allowed and simply skipped.
        if (reload)
            reload();
        // HebrewCount::form picks between the one-file sentence and the "%1 files" sentence by
        // outcome.copied().
        report(ui,
               HebrewCount::form(outcome.copied(),
                                 QCoreApplication::translate("DatabaseTransfer",
                                                             "יובא קובץ אחד. הספרייה נטענה מחדש."),
                                 QCoreApplication::translate(
                                     "DatabaseTransfer", "יובאו %1 קבצים. הספרייה נטענה מחדש.")));
    } catch (const std::exception &e) {
        // Reports failures from initialize(), getDatabasePath() or restore() with the import
        // prefix.
        report(ui, importError + isolated(QString::fromUtf8(e.what())));
    }
}

} // namespace DatabaseTransferRestore

void DatabaseTransfer::importDatabase(TransferUi &ui, std::function<void()> reload)
{
    ui.confirm(QCoreApplication::translate("DatabaseTransfer", "ייבוא מסד נתונים"),
               QCoreApplication::translate("DatabaseTransfer",
                                           "פעולה זו תחליף את כל הנתונים הקיימים. האם להמשיך?"),
               QCoreApplication::translate("DatabaseTransfer", "ייבא"),
               [&ui, reload = std::move(reload)](bool confirmed) {
                   if (!confirmed)
                       return;
                   ui.chooseOpenFiles(
                       QCoreApplication::translate("DatabaseTransfer", "בחר קבצי .hive לייבוא"),
                       [&ui, reload](std::optional<QStringList> picked) {
                           // A cancelled or empty pick ends silently; the first attempt never
                           // allows shrinking.
                           if (!picked || picked->isEmpty())
                               return;
                           DatabaseTransferRestore::restorePicked(ui, reload, *picked, false);
                       });
               });
}

void DatabaseTransfer::restoreBackupFolder(TransferUi &ui, const QString &folder,
                                           std::function<void()> reload)
{
    ui.confirm(QCoreApplication::translate("DatabaseTransfer", "ייבוא מסד נתונים"),
               QCoreApplication::translate("DatabaseTransfer",
                                           "פעולה זו תחליף את כל הנתונים הקיימים. האם להמשיך?"),
               QCoreApplication::translate("DatabaseTransfer", "ייבא"),
               [&ui, folder, reload = std::move(reload)](bool confirmed) {
                   if (!confirmed)
                       return;
                   const QDir dir(folder);
                   QStringList picked;
                   // Only files directly in the folder whose names end like fileNameOf({}) are
                   // taken, as full paths. Unlike the export, hidden files are not listed here.
                   for (const QString &name :
                        dir.entryList({u"*"_s + DatabaseBackup::fileNameOf({})}, QDir::Files))
                       picked.append(dir.filePath(name));
                   // A folder without box files ends with an English description of the folder,
                   // isolated inside the Hebrew prefix.
                   if (picked.isEmpty()) {
                       report(ui, QCoreApplication::translate("DatabaseTransfer", "שגיאה בייבוא: ")
                                      + isolated(u"%1 holds no box files"_s.arg(
                                          QDir::toNativeSeparators(folder))));
                       return;
                   }
                   DatabaseTransferRestore::restorePicked(ui, reload, picked, false);
               });
}
