#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One line of a plain chord sheet read as a line of chords: the chord names
// and the marks between them, each with the column it stands in.
//
// A line is a chord line when it holds at least one chord and nothing but
// chords, marks and remarks:
//   chord   a root A to H (H is the German and Czech B), an accidental (#, b,
//           ♯, ♭, or the German "is"/"es", as in Fis, Es), a quality built of
//           m, mi, min, maj, M, dim, aug, sus, add, +, -, °, ø, digits and
//           parenthesised alterations ("Dm7(b5)"), slash basses ("D/F#",
//           "C6/9"); the whole optionally in parentheses ("(D)"). "N.C." and
//           "NC" count as chords: they say where the band stops.
//   mark    bar lines "|", "||", "|:", ":|" (also glued to chords, "|C|Am|"),
//           rhythm slashes "/", "%", "-", "...", repeat counts "x2", "2x",
//           "(x2)".
//   remark  a parenthesised text with spaces, "(fade out with Am)", and no
//           square brackets: it may end up inside a chord mark.
// Lower-case roots are not read as chords: too many lyric words would pass.
//
// Columns count characters of the line as given; the caller expands tabs
// first. Combining marks take no column of their own.
class SheetChordLine
{
public:
    enum class Kind { Chord, Mark, Remark };

    struct Token
    {
        QString text;
        qsizetype column = 0; // first column
        qsizetype width = 0;  // columns taken
        Kind kind = Kind::Chord;

        friend bool operator==(const Token &, const Token &) = default;
    };

    // Longer lines are never chord lines: nobody lines chords up over a
    // thousand columns, and the limit keeps the work per line small whatever
    // a file holds.
    static constexpr qsizetype kLongestLine = 1000;

    SheetChordLine() = delete;

    // The tokens of `line` in column order when it reads as a chord line,
    // nothing otherwise (also for a blank line or one over the limit).
    static std::optional<QList<Token>> read(QStringView line);

    // Whether `word` alone is a chord name as above.
    static bool isChordName(QStringView word);

    // A character that shares the column of the one before it: a combining
    // mark (Hebrew points, accents typed apart) or the second half of a
    // surrogate pair.
    static bool takesNoColumn(QChar c);

    // Whether a chord line could as well be a line of lyrics: every token is
    // a chord that is also a word ("A", "Am", "As", "Es", "Em", "Hm"), with
    // no mark among them. The reader decides such lines by their neighbours.
    static bool couldBeLyrics(const QList<Token> &tokens);
};
