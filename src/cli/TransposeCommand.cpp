#include "TransposeCommand.h"

#include "CliStreams.h"
#include "domain/ChordSpelling.h"

#include <QStringDecoder>

#include <limits>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void failWith(const QString &message)
{
    // CliApp turns this into its one line on standard error and exit 2.
    throw std::runtime_error(message.toStdString());
}

// A whole number in decimal, optionally signed, in the range of int.
// QString::toInt alone would also take surrounding spaces, which in a script
// more likely mean a quoting mistake than a number.
std::optional<int> parseSemitones(const QString &text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

struct Options
{
    ChordSpelling::Choice spelling = ChordSpelling::Choice::Sharps;
    QString key;
    int semitones = 0;
};

// The value of "--name VALUE" or "--name=VALUE" at the front of `args`,
// taken off it; nothing when the front is not that option.
std::optional<QString> takeOption(QStringList &args, const QString &name)
{
    const QString &front = args.first();
    if (front == name) {
        if (args.size() < 2)
            failWith(u"%1 needs a value"_s.arg(name));
        const QString value = args.at(1);
        args.remove(0, 2);
        return value;
    }
    if (front.startsWith(name + u'=')) {
        const QString value = front.mid(name.size() + 1);
        args.removeFirst();
        return value;
    }
    return std::nullopt;
}

Options parseOptions(QStringList args)
{
    Options options;
    // Options come first; only "--" ends them, after it "-2" is a number.
    bool optionsEnded = false;
    while (!args.isEmpty() && !optionsEnded) {
        if (args.first() == u"--"_s) {
            args.removeFirst();
            optionsEnded = true;
        } else if (const auto spelling = takeOption(args, u"--spell"_s)) {
            const auto choice = ChordSpelling::fromName(*spelling);
            if (!choice)
                failWith(u"--spell takes sharps, flats or key, not '%1'"_s.arg(*spelling));
            options.spelling = *choice;
        } else if (const auto key = takeOption(args, u"--key"_s)) {
            options.key = *key;
        } else {
            break;
        }
    }

    if (args.isEmpty())
        failWith(u"transpose needs SEMITONES, a whole number (see transpose --help)"_s);
    if (!optionsEnded && args.first().startsWith(u'-') && args.first().size() > 1) {
        failWith(u"unknown option %1 (put negative numbers after --, as in transpose -- -2)"_s.arg(
            args.first()));
    }
    if (args.size() > 1)
        failWith(u"transpose takes one SEMITONES argument, got also '%1'"_s.arg(args.at(1)));
    const std::optional<int> semitones = parseSemitones(args.first());
    if (!semitones) {
        failWith(u"SEMITONES must be a whole number from %1 to %2, not '%3'"_s.arg(
            QString::number(std::numeric_limits<int>::min()),
            QString::number(std::numeric_limits<int>::max()), args.first()));
    }
    options.semitones = *semitones;
    return options;
}

} // namespace

int TransposeCommand::run(CliApp::Context &context)
{
    const Options options = parseOptions(context.args);

    const QByteArray input = CliStreams::readAll(context.in);
    // Stateless, so a sequence cut off at the end counts as an error instead
    // of waiting for more input; a leading byte order mark is kept as a
    // character so it is written back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                     | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(input);
    if (decoder.hasError())
        failWith(u"standard input is not valid UTF-8"_s);

    const QByteArray output =
        ChordSpelling::transposeText(text, options.semitones, options.spelling, options.key)
            .toUtf8();
    CliStreams::write(context.out, QByteArrayView(output));
    return CliApp::kExitOk;
}

CliApp::Command TransposeCommand::command()
{
    CliApp::Command command;
    command.name = u"transpose"_s;
    command.synopsis = u"transpose [--spell sharps|flats|key] [--key KEY] [--] SEMITONES"_s;
    command.summary = u"move the chords of a chord sheet on standard input"_s;
    command.help =
        u"Reads a chord-marked text (UTF-8) on standard input and writes it to standard\n"
        u"output with every chord in square brackets moved by SEMITONES, a whole number;\n"
        u"negative numbers move down and go after --, as in 'transpose -- -2'.\n"
        u"\n"
        u"Moved chords are spelled with sharps (Bb up 1 is B, Bb down 1 is A) unless\n"
        u"--spell says otherwise: 'flats' writes every moved sharp root as its flat (C#\n"
        u"as Db); 'key' spells as the key the text lands in, with flats in F, Bb, Eb, Ab,\n"
        u"Db, Gb and their relative minors and sharps elsewhere. --key KEY is the key the\n"
        u"text is written in (before moving); without it 'key' keeps sharps.\n"
        u"\n"
        u"Brackets that hold no chord, and everything outside the brackets, are written\n"
        u"back byte for byte; no line feed is added. SEMITONES 0 writes the input\n"
        u"unchanged, whatever the spelling."_s;
    command.run = run;
    return command;
}
