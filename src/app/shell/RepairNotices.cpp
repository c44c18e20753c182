#include "RepairNotices.h"

#include "UserMessages.h"
#include "data/box_store/BoxRecovery.h"
#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"
#include "text/BidiText.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

void RepairNotices::watch(BoxStore &store)
{
    store.setRecoveryObserver(
        [](const BoxRecovery &recovery) { UserMessages::instance()->report(describe(recovery)); });
    // A restore cut short was undone when the data folder was opened, before
    // any box was read; the user hears of it once the window can say it.
    const QString restoreNote = DatabaseManager::takeRestoreRecoveryNote();
    if (!restoreNote.isEmpty())
        UserMessages::instance()->report(
            QCoreApplication::translate("RepairNotices", "שחזור מסד נתונים שנקטע באמצע טופל: ")
            + BidiText::isolate(restoreNote));
}

QString RepairNotices::describe(const BoxRecovery &recovery)
{
    const QString saved = QDir::toNativeSeparators(recovery.savedPath);
    const QString bytes = QString::number(recovery.bytesCut);
    if (recovery.tailOnly) {
        // What a crash in the middle of a save leaves: at most that save.
        return QCoreApplication::translate(
                   "RepairNotices",
                   "קובץ הנתונים \"%1\" נקטע באמצע כתיבה ותוקן; ייתכן שהשינוי האחרון לא נשמר. "
                   "הבתים שנקטעו (%2) נשמרו בקובץ %3")
            .arg(recovery.box, bytes, saved);
    }
    const QString lost =
        recovery.framesLostExact
            ? QString::number(recovery.framesLost)
            : QCoreApplication::translate("RepairNotices", "לפחות %1").arg(recovery.framesLost);
    // One damaged record is the common case: said in the singular.
    if (recovery.framesLostExact && recovery.framesLost == 1) {
        return QCoreApplication::translate(
                   "RepairNotices",
                   "נמצא נזק בקובץ הנתונים \"%1\": רשומה פגומה אחת (%2 בתים) הוסרה, וכל השאר נשמר. "
                   "הבתים הפגומים נשמרו בקובץ %3")
            .arg(recovery.box, bytes, saved);
    }
    return QCoreApplication::translate(
               "RepairNotices",
               "נמצא נזק בקובץ הנתונים \"%1\": %2 רשומות פגומות (%3 בתים) הוסרו, וכל השאר נשמר. "
               "הבתים הפגומים נשמרו בקובץ %4")
        .arg(recovery.box, lost, bytes, saved);
}
