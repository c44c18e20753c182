/*
 * Runs the export and import flows through an ExchangeUi whose dialogs answer later through
 * callbacks. Export builds the JSON bytes from the songs and all tags before any dialog opens,
 * then asks for a path and writes either those bytes or ChordPro, chosen by the name's extension.
 * Import takes the picked file's bytes, has SongFileImport::prepare check them, then lets the
 * library import the prepared file. Each failure is logged or shown and ends the flow without
 * throwing, and import messages appear only while the ui is still shown.
 */
#include "SongImportExport.h"

#include "ChordProWriter.h"
#include "CoreLogging.h"
#include "ExchangeUi.h"
#include "SongExchange.h"
#include "SongFileImport.h"
#include "data/box_store/BoxError.h"
#include "data/box_store/DurableFile.h"
#include "data/repositories/TagRepository.h"
#include "state/library/SongLibrary.h"
#include "text/BidiText.h"

#include <QFile>

using namespace Qt::StringLiterals;

// The songs are captured by value because the save dialog's answer comes after this call returns,
// while the ui is held by reference and must still exist then.
void SongImportExport::exportSongsToJson(const QList<std::shared_ptr<const Song>> &songs,
                                         ExchangeUi &ui, std::function<void(bool)> done)
{
    // An empty selection calls back false without opening any dialog.
    if (songs.isEmpty()) {
        done(false);
        return;
    }
    QByteArray bytes;
    try {
        // Built before the dialog, so a tags box that cannot be read fails at once, before the
        // user names a file.
        bytes = SongExchange::exportBytes(songs, TagRepository().getAll());
    } catch (const std::exception &e) {
        // The tags box could not be read: said, not thrown at the screen.
        qCWarning(lcStore) << "export failed:" << e.what();
        ui.reportFailure(u"שגיאה בייצוא: "_s + BidiText::isolate(QString::fromUtf8(e.what())));
        done(false);
        return;
    }
    // The filter offers both kinds; the captured JSON is written unless the chosen name has a
    // ChordPro extension, in which case ChordPro is built from the same songs.
    ui.chooseSaveFile(
        u"שמור קובץ שירים"_s, u"tunevault_export.json"_s, u"json cho"_s,
        [&ui, songs, json = bytes, done](std::optional<QString> path) {
            // No path means the user cancelled: false, and nothing is reported.
            if (!path) {
                done(false);
                return;
            }
            // The kind the user chose is the name's extension.
            const QByteArray chosen =
                SongFileImport::isChordProName(*path) ? ChordProWriter::exportBytes(songs) : json;
            try {
                // Only BoxError is caught here; any other write failure is not turned into a
                // report.
                DurableFile::writeUserFile(*path, chosen);
            } catch (const BoxError &e) {
                // Reported, not thrown: an exception from a
                // dialog's answer would end the program.
                qCWarning(lcStore).noquote() << "export not written:" << e.message();
                ui.reportFailure(u"שגיאה בייצוא: "_s + BidiText::isolate(e.message()));
                done(false);
                return;
            }
            // True only once the file has been written.
            done(true);
        });
}

void SongImportExport::showErrorDialog(ExchangeUi &ui, const QString &message)
{
    ui.showNotice(u"שגיאת ייבוא"_s, message);
}

// The filter lists every extension SongFileImport reads; ui and library are captured by reference,
// so both must outlive the dialog.
void SongImportExport::importSongsFromJson(ExchangeUi &ui, SongLibrary &library)
{
    ui.chooseOpenFile(
        u"בחר קובץ שירים לייבוא"_s, SongFileImport::extensions().join(u' '),
        [&ui, &library](std::optional<ExchangeUi::OpenedFile> file) {
            // Cancelled: nothing is shown and nothing changes.
            if (!file)
                return;
            QByteArray bytes;
            // When the dialog hands back the file's bytes they are used as they are; otherwise the
            // file is read from its path, and an unreadable one is reported under the JSON
            // heading.
            if (file->contents) {
                bytes = *file->contents;
            } else {
                try {
                    bytes = SongExchange::readFile(file->path);
                } catch (const SongExchange::UnreadableFile &e) {
                    if (ui.isShown())
                        showErrorDialog(ui, u"קובץ JSON לא תקין: "_s
                                                + BidiText::isolate(QString::fromUtf8(e.what())));
                    return;
                }
            }
            // Declared outside the try so the import below can use it; optional because prepare()
            // is the only way to build a SongFileImport.
            std::optional<SongFileImport> prepared;
            try {
                prepared = SongFileImport::prepare(file->path, bytes);
            } catch (const SongExchange::InvalidFile &e) {
                if (ui.isShown()) {
                    // formatOf is asked again only to pick the heading: a JSON file is called
                    // invalid JSON, any other kind an invalid song file.
                    const bool json =
                        SongFileImport::formatOf(file->path, bytes) == SongFileImport::Format::Json;
                    showErrorDialog(ui,
                                    (json ? u"קובץ JSON לא תקין: "_s : u"קובץ שירים לא תקין: "_s)
                                        + BidiText::isolate(QString::fromUtf8(e.what())));
                }
                return;
            }
            SongExchange::ImportResult result;
            try {
                // WriteFailed carries the counts reached before the store refused, while any other
                // std::exception here means nothing was imported.
                result = library.importSongFile(*prepared);
            } catch (const SongExchange::WriteFailed &e) {
                // The library already shows what was stored; the user learns
                // how far it got and why it stopped.
                qCWarning(lcStore) << "import stopped:" << e.message();
                if (ui.isShown()) {
                    // %1 is the store's message, %2 the songs stored and %3 the songs skipped,
                    // e.g. 12 stored and 3 skipped before the failure give 12 and 3.
                    showErrorDialog(ui, u"הייבוא נעצר בשגיאת כתיבה: %1\nיובאו %2 שירים לפני "
                                        u"השגיאה, דולגו %3."_s.arg(BidiText::isolate(e.message()))
                                            .arg(e.result().imported)
                                            .arg(e.result().skipped));
                }
                return;
            } catch (const std::exception &e) {
                // The library could not be read (a damaged or locked box):
                // nothing was imported.
                qCWarning(lcStore) << "import failed:" << e.what();
                if (ui.isShown())
                    showErrorDialog(ui, u"הייבוא נכשל: "_s
                                            + BidiText::isolate(QString::fromUtf8(e.what())));
                return;
            }
            // The skipped count covers duplicates and songs that could not be read.
            if (ui.isShown()) {
                ui.showNotice(u"ייבוא הושלם"_s, u"יובאו %1 שירים.\nדולגו %2 (כפולים או שגויים)."_s
                                                    .arg(result.imported)
                                                    .arg(result.skipped));
            }
        });
}
