#pragma once

#include "data/records/Song.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Reads ChordPro, the text format most chord programs exchange: lyrics with
// the chords inline in square brackets (as a Tunevault text has them) and
// directives in braces, one to a line.
//
// What each directive becomes:
// - title/t, artist and key fill the song's fields; a repeated title or key
//   stays in the text as it was written.
// - A section's start (start_of_chorus, soc, start_of_verse: Verse 2, any
//   start_of_x) becomes a "## label" header line, the label being the one
//   given or the section's own name (in Hebrew when the song is Hebrew);
//   the section's end leaves nothing, since a header only marks a start.
//   {chorus} recalls the last chorus by its label.
// - Comments (c, ci, cb, gc and their long names) become headers: they are
//   what a player sees emphasised between the lines.
// - new_song/ns starts the next song of the file.
// - The facts a song has no field for (subtitle, capo, tempo, time,
//   composer, ...) become "Capo: 2" lines where they stood.
// - Every other directive (one this reader has never heard of) stays in the
//   text as the line it was, so it is seen, and written back as it came.
// Lines that begin with "#" are the file's comments and are left out. Blank
// lines at the start and end of a song are left out as well.
//
// Tunevault's own writer adds two directives other programs ignore:
// x_tunevault_version starts a named version of the song (with a key
// directive after it for that version's key), and x_tunevault_line carries
// one text line verbatim that would otherwise read as something else.
class ChordProReader
{
public:
    static constexpr QStringView kVersionDirective = u"x_tunevault_version";
    static constexpr QStringView kLineDirective = u"x_tunevault_line";

    struct Directive
    {
        QString name;  // in lower case
        QString value; // trimmed; "" when none was given
    };

    // The songs of the file in their order, each with a fresh id. A song
    // without a title takes the file's name without its extension; only a
    // text from no file takes its first lyric line.
    static QList<Song> read(const QString &text, const QString &fileName);

    // A line that is one directive: "{name}", "{name: value}" or
    // "{name value}", with spaces around it allowed.
    static std::optional<Directive> parseDirective(QStringView line);

    // "Capo" for capo: the label a fact without a field of its own is shown
    // with ("Capo: 2"); "" for a directive that is no such fact.
    static QString metadataLabel(const QString &name);
    // The directive a "Capo: 2" line was read from, for the writer.
    static std::optional<Directive> metadataLine(const QString &line);

    // A meta directive that names a field read as that field's directive.
    static Directive resolved(const Directive &directive);

    // Whether reading `line` as a line of a song's body gives it back
    // unchanged (what the writer must escape otherwise).
    static bool readsAsItself(QStringView line);

    // Whether the text holds a directive line of a name ChordPro defines:
    // the sign that a file of unknown kind is ChordPro.
    static bool hasKnownDirective(const QString &text);
};
