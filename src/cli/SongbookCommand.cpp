/*
 * Implements the songbook command. parse turns the arguments into an Arguments record, and run
 * uses it to pick a template and the songs, gather the renderer options, close the store and write
 * a PDF through SongbookRenderer. Every failure leaves through fail as a std::runtime_error whose
 * message starts with "songbook:". The store is set read-only before any repository here is made,
 * and it is closed before rendering, so the book is drawn only from what was already read. main()
 * calls name() to decide whether the process needs a QGuiApplication.
 */
#include "SongbookCommand.h"

#include "CliStreams.h"
#include "SongbookApplication.h"
#include "SongbookRenderer.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/BookTemplateRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "songbook/SongbookRules.h"
#include "state/settings/SettingsBox.h"
#include "text/ShellQuote.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// [[noreturn]] lets parse and run stop at the first problem, even inside lambdas and expressions
// that would otherwise need a value.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// ids and playlistName never both hold something, because parse refuses that. spelling stays empty
// without --spell, so run falls back to the stored setting.
struct Arguments
{
    QString out;
    QString templateName;
    QString playlistName;
    std::optional<ChordSpelling::Choice> spelling;
    QStringList ids;
};

// Options may come in any order, and a repeated option overwrites the earlier one. Words not
// starting with '-' are song ids, and after "--" every word is an id.
Arguments parse(const QStringList &args)
{
    Arguments parsed;
    // Takes the next argument whole, even one starting with '-', and moves i onto it. For "--out
    // a.pdf" at i=0 it returns "a.pdf" with i=1, so the loop's ++i goes on at 2.
    const auto value = [&](qsizetype &i, const QString &option) {
        if (i + 1 >= args.size())
            fail(u"songbook: %1 needs a value"_s.arg(option));
        return args[++i];
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // The "=" forms cut off the option's own length: "--out=" is 6 characters, "--template="
        // and "--playlist=" 11, and "--spell=" 8. So "--out=a.pdf" gives "a.pdf".
        if (arg == u"--out"_s)
            parsed.out = value(i, arg);
        else if (arg.startsWith(u"--out="_s))
            parsed.out = arg.mid(6);
        else if (arg == u"--template"_s)
            parsed.templateName = value(i, arg);
        else if (arg.startsWith(u"--template="_s))
            parsed.templateName = arg.mid(11);
        else if (arg == u"--playlist"_s)
            parsed.playlistName = value(i, arg);
        else if (arg.startsWith(u"--playlist="_s))
            parsed.playlistName = arg.mid(11);
        else if (arg == u"--spell"_s || arg.startsWith(u"--spell="_s)) {
            const QString name = arg == u"--spell"_s ? value(i, arg) : arg.mid(8);
            parsed.spelling = ChordSpelling::fromName(name);
            if (!parsed.spelling)
                fail(u"songbook: --spell takes sharps, flats or key, not '%1'"_s.arg(name));
        } else if (arg == u"--"_s) {
            parsed.ids.append(args.mid(i + 1));
            break;
        } else if (arg.startsWith(u'-'))
            fail(u"songbook: unknown option %1"_s.arg(arg));
        else
            parsed.ids.append(arg);
    }
    // --out is the only required option, and an empty value such as "--out=" is refused the same
    // way.
    if (parsed.out.isEmpty())
        fail(u"songbook: --out FILE.pdf is required"_s);
    if (!parsed.ids.isEmpty() && !parsed.playlistName.isEmpty())
        fail(u"songbook: name songs or a playlist, not both"_s);
    return parsed;
}

// Returns the saved chord spelling. Sharps is used when nothing is stored, when the stored text
// names no known spelling, or when reading the settings throws.
ChordSpelling::Choice storedSpelling()
{
    try {
        if (const auto stored = SettingsBox::read(SettingsBox::kChordSpelling)) {
            if (const auto choice = ChordSpelling::fromName(stored->toString()))
                return *choice;
        }
    } catch (const std::exception &) {
        // No settings to read: the program's default.
    }
    return ChordSpelling::Choice::Sharps;
}

int run(CliApp::Context &context)
{
    const Arguments args = parse(context.args);
    if (!SongbookApplication::isReady())
        fail(u"songbook: drawing pages needs the program's graphical libraries"_s);

    // Set before any repository below is made.
    if (!context.dataDir.isEmpty())
        DatabaseManager::setDataFolderOverride(context.dataDir);
    // A book only reads the library.
    DatabaseManager::setReadOnly(true);

    const BookTemplateRepository templates;
    std::shared_ptr<const BookTemplate> bookTemplate =
        args.templateName.isEmpty() ? templates.getById(BookTemplateRepository::defaultTemplateId())
                                    : templates.findByName(args.templateName);
    if (!bookTemplate)
        fail(u"songbook: no template named '%1'"_s.arg(args.templateName));

    const SongRepository songs;
    const auto lookup = [&songs](const QString &id) { return songs.getById(id); };
    SongbookContent content;
    // The sources in priority order: the named ids, then the playlist, then the template's saved
    // sections, then every song by title.
    if (!args.ids.isEmpty()) {
        QList<std::shared_ptr<const Song>> chosen;
        // Ids keep the order given, and a repeated id appears twice. The first unknown id ends the
        // command.
        for (const QString &id : args.ids) {
            const auto song = songs.getById(id);
            if (!song)
                fail(u"songbook: no song with id %1"_s.arg(id));
            chosen.append(song);
        }
        content = SongbookContent::fromSongs(chosen);
    } else if (!args.playlistName.isEmpty()) {
        std::shared_ptr<const Playlist> playlist;
        // The first playlist whose name or id equals the argument is chosen, so with two playlists
        // of the same name, getAll's order decides.
        for (const auto &candidate : PlaylistRepository().getAll()) {
            if (candidate->name == args.playlistName || candidate->id == args.playlistName) {
                playlist = candidate;
                break;
            }
        }
        if (!playlist)
            fail(u"songbook: no playlist named '%1'"_s.arg(args.playlistName));
        content = SongbookContent::fromPlaylist(*playlist, lookup);
    } else if (!bookTemplate->sections.isEmpty()) {
        content = SongbookContent::fromSections(bookTemplate->sections, lookup);
    } else {
        content = SongbookContent::fromSongs(SongbookRules::sortedByTitle(songs.getAll()));
    }
    // An empty selection, for example an empty library, is an error rather than an empty PDF.
    if (content.songCount() == 0)
        fail(u"songbook: no songs to print"_s);

    SongbookRenderer::Options options;
    // --spell wins over the stored setting.
    options.spelling = args.spelling ? *args.spelling : storedSpelling();
    options.englishMessages = true;
    for (const auto &tag : TagRepository().getAll())
        options.tagNames.insert(tag->id, tag->name);
    // All reading is finished at this point: content, the template and options already hold what
    // the renderer needs.
    DatabaseManager::closeAll();

    SongbookRenderer renderer(*bookTemplate, std::move(content), options);
    const SongbookRenderer::Result result = renderer.writePdf(args.out);
    if (!result.ok())
        fail(u"songbook: %1"_s.arg(result.error));
    // Warnings go to the error stream and leave the exit status at success. The page-count line
    // goes to standard output.
    for (const QString &warning : result.warnings)
        CliStreams::write(context.err, u"songbook: %1\n"_s.arg(warning));
    CliStreams::write(context.out,
                      u"%1: %2 pages\n"_s.arg(ShellQuote::name(args.out)).arg(result.pageCount));
    return CliApp::kExitOk;
}

} // namespace

QString SongbookCommand::name()
{
    return u"songbook"_s;
}

CliApp::Command SongbookCommand::command()
{
    return {
        name(),
        u"songbook --out FILE.pdf [--template NAME] [--playlist NAME] [--spell S] [ID ...]"_s,
        u"print songs as a songbook (PDF)"_s,
        u"Writes a songbook to FILE.pdf: the songs with the given ids in that order,\n"
        u"or the songs of the playlist NAME in its order, or the sections saved with\n"
        u"the template, or else every song of the library in title order. The\n"
        u"template NAME (by name or id) lays it out; without one, the default\n"
        u"template. --spell sharps|flats|key writes transposed chords that way\n"
        u"(default: the program's setting). Prints the page count."_s,
        run,
    };
}
