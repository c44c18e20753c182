/*
 * Starts the export and import flows through ExchangeUi dialogs. Export builds the JSON bytes
 * first, asks for a save path, then writes either those bytes or a ChordPro rendering, depending
 * on the chosen name. It reports the outcome through a bool callback. Both imports hand a file
 * list to a new SongImportRun parented to an owner object, and that run stores, reports and
 * deletes itself. Failures are reported through the ui and are not thrown out of dialog answers.
 */
#include "SongImportExport.h"

#include "CoreLogging.h"
#include "SongImportRun.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/DurableFile.h"
#include "data/repositories/TagRepository.h"
#include "exchange/ChordProWriter.h"
#include "exchange/ExchangeUi.h"
#include "exchange/SongExchange.h"
#include "exchange/SongFileImport.h"
#include "state/library/SongLibrary.h"
#include "text/BidiText.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

using namespace Qt::StringLiterals;

void SongImportExport::exportSongsToJson(const QList<std::shared_ptr<const Song>> &songs,
                                         ExchangeUi &ui, std::function<void(bool)> done)
{
    // With no songs the dialog is never shown, but the callback still runs, with false.
    if (songs.isEmpty()) {
        done(false);
        return;
    }
    QByteArray bytes;
    try {
        // The JSON is built before any dialog opens, so a failure here is reported without first
        // asking the user for a path.
        bytes = SongExchange::exportBytes(songs, TagRepository().getAll());
    } catch (const std::exception &e) {
        // The tags box could not be read: said, not thrown at the screen.
        qCWarning(lcStore) << "export failed:" << e.what();
        ui.reportFailure(QCoreApplication::translate("SongImportExport", "שגיאה בייצוא: ")
                         + BidiText::isolate(QString::fromUtf8(e.what())));
        done(false);
        return;
    }
    ui.chooseSaveFile(
        QCoreApplication::translate("SongImportExport", "שמור קובץ שירים"),
        u"tunevault_export.json"_s, u"json cho"_s,
        [&ui, songs, json = bytes, done](std::optional<QString> path) {
            if (!path) {
                done(false);
                return;
            }
            // The kind the user chose is the name's extension.
            const QByteArray chosen =
                SongFileImport::isChordProName(*path) ? ChordProWriter::exportBytes(songs) : json;
            try {
                DurableFile::writeUserFile(*path, chosen);
            } catch (const BoxError &e) {
                // Reported, not thrown: an exception from a
                // dialog's answer would end the program.
                qCWarning(lcStore).noquote() << "export not written:" << e.message();
                ui.reportFailure(QCoreApplication::translate("SongImportExport", "שגיאה בייצוא: ")
                                 + BidiText::isolate(e.message()));
                done(false);
                return;
            }
            done(true);
        });
}

void SongImportExport::importSongFiles(ExchangeUi &ui, SongLibrary &library, QObject *owner)
{
    // The owner is tracked by a QPointer, so if it is destroyed while the dialog is open, the
    // answer is dropped instead of parenting a run to a dead object.
    QPointer<QObject> parent(owner ? owner : &library);
    ui.chooseOpenFiles(
        QCoreApplication::translate("SongImportExport", "בחר קבצי שירים או תיקיות לייבוא"),
        SongFileImport::extensions().join(u' '),
        [&ui, &library, parent](std::optional<QList<ExchangeUi::OpenedFile>> files) {
            // No run starts when the dialog was dismissed, nothing was picked, or the owner is
            // gone.
            if (!files || files->isEmpty() || !parent)
                return;
            // The run is created with new and parented to the owner; it deletes itself when it
            // ends, and start() only queues its first step.
            auto *run = new SongImportRun(ui, library, *files, parent);
            run->start();
        });
}

void SongImportExport::importChosenFiles(const QStringList &paths, ExchangeUi &ui,
                                         SongLibrary &library, QObject *owner)
{
    // An empty list starts no run, so no summary appears.
    if (paths.isEmpty())
        return;
    QList<ExchangeUi::OpenedFile> files;
    // Contents are left empty, so the run reads each path itself and expands any folder into the
    // song files under it.
    for (const QString &path : paths)
        files.append({path, std::nullopt});
    // No QPointer is needed here, because the owner is used at once within this call.
    auto *run = new SongImportRun(ui, library, files, owner ? owner : &library);
    run->start();
}
