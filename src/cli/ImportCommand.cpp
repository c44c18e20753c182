#include "ImportCommand.h"

#include "CliStreams.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "exchange/SongExchange.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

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
    if (context.args.size() != 1 || context.args.first().startsWith(u'-'))
        throw std::runtime_error("import: give exactly one song file");
    const QString path = context.args.first();
    QByteArray bytes;
    try {
        bytes = SongExchange::readFile(path);
    } catch (const SongExchange::UnreadableFile &e) {
        throw std::runtime_error(
            u"import: cannot read %1: %2"_s.arg(path, QString::fromUtf8(e.what())).toStdString());
    }

    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    SongExchange::ImportResult result;
    try {
        result = SongExchange::importBytes(bytes, SongRepository(), TagRepository());
    } catch (const SongExchange::InvalidFile &e) {
        throw std::runtime_error(
            u"import: %1 is not a song file: %2"_s.arg(path, QString::fromUtf8(e.what()))
                .toStdString());
    } catch (const SongExchange::WriteFailed &e) {
        // What was stored stays and is synced; the rest of the file was not
        // tried, so it is not counted as skipped.
        closeQuietly();
        throw std::runtime_error(
            u"import: stopped by a failed write after importing %1 songs (%2 skipped): %3"_s
                .arg(e.result().imported)
                .arg(e.result().skipped)
                .arg(e.message())
                .toStdString());
    }
    // Closing syncs every write to the disk before the command reports.
    DatabaseManager::closeAll();
    CliStreams::write(context.out,
                      u"imported %1, skipped %2\n"_s.arg(result.imported).arg(result.skipped));
    return CliApp::kExitOk;
}

CliApp::Command ImportCommand::command()
{
    return {
        u"import"_s,
        u"import FILE"_s,
        u"add the songs of a song file"_s,
        u"Imports a Tunevault song file as the application does: songs whose id the\n"
        u"library already has are skipped, tags are matched by id or name and missing\n"
        u"names become new tags, and elements that cannot be read are skipped. Prints\n"
        u"\"imported N, skipped M\".\n"
        u"\n"
        u"A file of more than %1 MiB is refused. A write the data folder refuses (a\n"
        u"full disk) stops the import: the songs stored before it stay, and the error\n"
        u"says how many they are. Exit status: 0 when the file was imported, 2 on error."_s.arg(
            SongExchange::kMaxFileBytes / (1024 * 1024)),
        run,
    };
}
