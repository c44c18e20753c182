/*
 * Implements import. It reads and prepares every song file first, so an unreadable or invalid file
 * stops the command before the data folder override is applied or anything is stored. It then
 * imports each prepared file through the song and tag repositories, summing the imported and
 * skipped counts. closeAll() syncs the writes before the summary is printed. A failed write closes
 * the store quietly and throws with the totals so far.
 */
#include "ImportCommand.h"

#include "CliStreams.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/SongExchange.h"
#include "exchange/SongFileImport.h"
#include "text/ShellQuote.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Exceptions from closing are dropped so they cannot replace the write failure that the caller is
// about to throw.
void closeQuietly()
{
    try {
        DatabaseManager::closeAll();
    } catch (const std::exception &) {
        // The write's own failure is the one to report.
    }
}

} // namespace

int ImportCommand::run(CliApp::Context &context)
{
    if (context.args.isEmpty())
        throw std::runtime_error("import: give one or more song files");
    // Every argument is a path; one that starts with '-' is taken as an option and refused.
    for (const QString &arg : context.args) {
        if (arg.startsWith(u'-'))
            throw std::runtime_error(u"import: unknown option %1"_s.arg(arg).toStdString());
    }
    // Every file is read and checked before any is imported: a bad file
    // among several changes nothing.
    QList<SongFileImport> files;
    // Files are prepared in argument order and later imported in that same order; a path given
    // twice is prepared twice.
    for (const QString &path : context.args) {
        QByteArray bytes;
        try {
            bytes = SongExchange::readFile(path);
        } catch (const SongExchange::UnreadableFile &e) {
            throw std::runtime_error(u"import: cannot read %1: %2"_s
                                         .arg(ShellQuote::name(path), QString::fromUtf8(e.what()))
                                         .toStdString());
        }
        try {
            files.append(SongFileImport::prepare(path, bytes));
        } catch (const SongExchange::InvalidFile &e) {
            throw std::runtime_error(u"import: %1 is not a song file: %2"_s
                                         .arg(ShellQuote::name(path), QString::fromUtf8(e.what()))
                                         .toStdString());
        }
    }

    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    SongExchange::ImportResult result;
    const SongRepository songs;
    const TagRepository tags;
    // A file's counts join the running totals only after its import returns without throwing.
    for (const SongFileImport &file : files) {
        try {
            const SongExchange::ImportResult one = file.importInto(songs, tags);
            result.imported += one.imported;
            result.skipped += one.skipped;
        } catch (const SongExchange::WriteFailed &e) {
            // What was stored stays and is synced; the rest was not tried,
            // so it is not counted as skipped.
            closeQuietly();
            // The totals add the finished files to the partial counts carried by the exception.
            // For example, 5 imported earlier plus 2 from the failing file reports "after
            // importing 7 songs".
            throw std::runtime_error(
                u"import: stopped by a failed write after importing %1 songs (%2 skipped): %3"_s
                    .arg(result.imported + e.result().imported)
                    .arg(result.skipped + e.result().skipped)
                    .arg(e.message())
                    .toStdString());
        }
    }
    // Closing syncs every write to the disk before the command reports.
    DatabaseManager::closeAll();
    // One summary covers all files together, for example "imported 12, skipped 3".
    CliStreams::write(context.out,
                      u"imported %1, skipped %2\n"_s.arg(result.imported).arg(result.skipped));
    return CliApp::kExitOk;
}

CliApp::Command ImportCommand::command()
{
    // The size limit in the help is computed from SongExchange::kMaxFileBytes in whole MiB, so the
    // text follows that constant.
    return {
        u"import"_s,
        u"import FILE..."_s,
        u"add the songs of song files"_s,
        u"Imports song files as the application does. The reader is chosen by the\n"
        u"file's name and content: a Tunevault JSON file (.json), ChordPro (.cho,\n"
        u".chopro, .chordpro, .crd, .pro, or directives such as {title: ...} in the\n"
        u"text), or a sheet of chords over lyrics (.txt). Text may be UTF-8, UTF-16\n"
        u"with its mark, Windows-1252, Mac Roman or Windows-1255.\n"
        u"\n"
        u"From a JSON file, songs whose id the library already has are skipped, tags\n"
        u"are matched by id or name and missing names become new tags, and elements\n"
        u"that cannot be read are skipped. Songs from other files get new ids; one\n"
        u"equal in title, artist and versions to a song the library has (or one\n"
        u"already imported by this command) is skipped. Prints \"imported N, skipped M\"\n"
        u"for all the files together.\n"
        u"\n"
        u"Every file is read and checked first: when one cannot be read or holds no\n"
        u"songs, nothing is imported. A file of more than %1 MiB is refused. A write\n"
        u"the data folder refuses (a full disk) stops the import: the songs stored\n"
        u"before it stay, and the error says how many they are. Exit status: 0 when\n"
        u"the files were imported, 2 on error."_s.arg(SongExchange::kMaxFileBytes / (1024 * 1024)),
        run,
    };
}
