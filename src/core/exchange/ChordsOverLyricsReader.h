#pragma once

#include "data/records/Song.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Reads plain "chords over lyrics" sheets: a line of chord names above each
// lyric line, lined up by spaces, as musicians type them into any text
// editor. Pure: the text comes in already decoded, nothing is read or
// written, and no input makes it fail.
//
// What a sheet holds and what it becomes in a song's chord-marked text:
//
// - A chord line (SheetChordLine): chord names, "N.C.", bar lines, rhythm
//   slashes, repeat counts and remarks in parentheses. Over the lyric line
//   right below it each of its tokens goes inline as "[X]", written as it
//   stands ("[(D)]", "[|]", "[x2]"), before the lyric character in the same
//   column: inside a word, or before a space when that is where it stood.
//   A token at or past the end of the lyric goes at the end after a space,
//   so the lyric is never padded out to where the chord stood. A chord line
//   with no lyric right under it (a blank line, a label, another chord line
//   or the end follows) stays a line of chords alone, "[G] [D]", one space
//   apart, a remark as plain text.
// - Columns are counted after expanding tabs to 8 columns; a combining
//   mark (Hebrew points) shares its letter's column. "\r\n" and "\r" end
//   lines too; trailing spaces are dropped, a lyric's indentation is kept.
// - A Hebrew lyric line (its first strong letter is right to left) was
//   written in a right-to-left editor, so the sheet lines up as it is shown
//   there: both lines hang from the right margin and columns count from
//   the right end. The chord line's Latin names and the spaces between them
//   form one left-to-right run, so a chord typed last stands rightmost and
//   is played first. A chord falls on the Hebrew letter as far from the
//   line's start as the chord's right edge is from the chord line's right
//   end (its leading spaces, shown at the right, included). A line of
//   chords alone in a right-to-left sheet is written in playing order, the
//   rightmost first.
// - Section labels ("Verse 2:", "[Chorus]", "Intro:", "Refrén:", "R:",
//   "2.", "פזמון:") become "## " header lines; a label followed by chords on
//   the same line ("Intro: Am C") gives the header and a line of chords. A
//   label written before its lyric ("1. Když jsem", "R: la la") gives the
//   header and the lyric; the chords above count the label's columns, and
//   one standing over the label goes to the lyric's start.
// - Metadata lines "Name: value", alone or joined by "|" on one line:
//   Title, Artist (or By, Author) and Key go into the song; Key is kept only
//   when it names a key ("A minor" is read as "Am"), else it stays in the
//   text. Every other field (Capo, Tuning, Tempo, ...) stays in the text as
//   written, since a song has no field for it.
// - A word that is also a chord name ("A", "Am", "As") on a line of its
//   own is lyrics when it stands right under a chord line; otherwise it is
//   chords when a lyric, more chords or a tab block follow it or a label
//   heads it, and lyrics between blank lines. A line with any word that is
//   not a chord ("Am I") is lyrics.
// - Tab blocks ("E|--0--2--|") and every other line stay as written, square
//   brackets in a lyric too: the song text has no way to escape them, so
//   they read as a chord there.
//
// Title when the sheet names none: one or two short lines at the very top,
// followed by a blank line and then the song, are its title and artist;
// otherwise the file name without its extension; without a file name, the
// first lyric line. A further "Title:" line after the song has begun starts the
// next song of the sheet.
class ChordsOverLyricsReader
{
public:
    ChordsOverLyricsReader() = delete;

    // True when the text reads as a chords-over-lyrics sheet (chord lines
    // above lyric lines): a chord line stands right above a lyric, or there
    // are two chord lines or more, and no line is a ChordPro directive
    // ("{title: ...}"). Inline "[G]" chords are not chord lines.
    static bool looksLikeSheet(const QString &text);

    // "Verse 1" for a line that is a section word in brackets and nothing
    // else ("[Verse 1]", "[Pre-Chorus]", "[פזמון]", "[Chorus x2]"), the
    // words the sheet's labels know; none for a chord ("[Am]") or anything
    // else. Other programs write their section labels so, in ChordPro too,
    // where they would otherwise read as a chord.
    static std::optional<QString> bracketedSectionLabel(QStringView line);

    // The songs of a sheet (usually one), with fresh ids (RecordId::generate()).
    // `fileName` (no directory) titles a song the sheet does not name.
    // Each song has the one default version holding the chord-marked text.
    // A text with nothing but blank lines gives no song. The text is read a
    // line at a time in two passes; the work per line is bounded, so a huge
    // file costs time in proportion and memory about its own size.
    static QList<Song> read(const QString &text, const QString &fileName);

    // A passage of a sheet (what a user copies from a web page) as
    // chord-marked text, read as read() reads a song's lines, but with
    // nothing taken out: a title, metadata lines and a second title stay in
    // the text as written. Blank lines before and after are dropped.
    static QString chordMarkedText(const QString &text);
};
