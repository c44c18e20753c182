/*
 * Reads SongLibrary's storage-lost state and its unsaved songs for the frame's lasting bar, and
 * builds the bar's text from them. A change of storage-lost refreshes both active and message. A
 * change of unsaved songs refreshes only message, whose signal also notifies unsavedCount. Saving
 * hands the unsaved songs to SongImportExport's JSON export through the given SongExchangeUi, and
 * only a completed write is reported.
 */
#include "StorageLostNotice.h"

#include "UserMessages.h"
#include "library/SongExchangeUi.h"
#include "state/AppState.h"
#include "state/library/SongImportExport.h"
#include "state/library/SongLibrary.h"

#include <QCoreApplication>
#include <QPointer>

StorageLostNotice::StorageLostNotice(SongLibrary &library, QObject *parent)
    : QObject(parent)
    , m_library(library)
{
    connect(&m_library, &SongLibrary::storageLostChanged, this, [this] {
        Q_EMIT activeChanged();
        Q_EMIT messageChanged();
    });
    connect(&m_library, &SongLibrary::unsavedSongsChanged, this,
            &StorageLostNotice::messageChanged);
}

StorageLostNotice *StorageLostNotice::instance()
{
    // Built once on first call from AppState's library and parented to the application object.
    static StorageLostNotice *notice =
        new StorageLostNotice(AppState::instance().library(), QCoreApplication::instance());
    return notice;
}

StorageLostNotice *StorageLostNotice::create(QQmlEngine *, QJSEngine *)
{
    StorageLostNotice *notice = instance();
    QJSEngine::setObjectOwnership(notice, QJSEngine::CppOwnership);
    return notice;
}

bool StorageLostNotice::isActive() const
{
    return m_library.isStorageLost();
}

int StorageLostNotice::unsavedCount() const
{
    return static_cast<int>(m_library.unsavedSongs().size());
}

QString StorageLostNotice::message() const
{
    // Empty while storage is present, so the bar has no text until the folder is lost.
    if (!isActive())
        return {};
    const QString lead = QCoreApplication::translate(
        "StorageLostNotice", "תיקיית הנתונים הוסרה או הועברה, ושינויים כבר אינם נשמרים.");
    const int count = unsavedCount();
    // Zero unsaved songs gives the lead sentence alone. One gives the singular sentence, and e.g.
    // 4 gives the plural one with 4, each joined to the lead by a space.
    if (count == 0)
        return lead;
    const QString songs =
        count == 1
            ? QCoreApplication::translate("StorageLostNotice",
                                          "שיר אחד שונה מאז ונשמר רק בזיכרון: שמור אותו בקובץ.")
            : QCoreApplication::translate("StorageLostNotice",
                                          "%1 שירים שונו מאז ונשמרו רק בזיכרון: שמור אותם בקובץ.")
                  .arg(count);
    return lead + u' ' + songs;
}

void StorageLostNotice::saveUnsavedSongs(SongExchangeUi *ui)
{
    // With no dialog provider nothing is asked and nothing is written.
    if (!ui)
        return;
    // The count is captured before the export starts, so the report names the number that was
    // handed over.
    const int count = unsavedCount();
    SongImportExport::exportSongsToJson(m_library.unsavedSongs(), *ui, [count](bool written) {
        if (written)
            UserMessages::instance()->report(
                QCoreApplication::translate("StorageLostNotice", "%1 שירים שלא נשמרו נכתבו לקובץ")
                    .arg(count));
    });
}
