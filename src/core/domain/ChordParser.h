#pragma once

#include "domain/ChordBlock.h"

#include <QList>
#include <QString>
#include <QStringView>

// Reads one line of chord-marked song text.
//
// The markup, shared by everything that reads or writes song text: lines are
// separated by a single line feed (a carriage return stays part of its line);
// a chord stands in square brackets directly before the syllable it falls on,
// its name being everything up to the next "]", possibly nothing; a "[" with
// no "]" after it, or a "]" with no "[" before it, is ordinary text. A line
// starting with "##" is a section header.
//
// Pure and stateless apart from the shared compiled pattern; never fails.
class ChordParser
{
public:
    ChordParser() = delete;

    // Splits one line (without its line feed) into blocks in storage order:
    // a leading chordless block when text precedes the first chord, then one
    // block per bracketed chord. Never empty: a line without chords, the
    // empty line included, is one chordless block holding the whole line.
    // Writing each block back as "[" + chord + "]" + text (no brackets for the
    // leading chordless block) gives the line again, except for the "[]" of
    // a line that opens with an empty bracket pair: it leaves a chordless
    // first block that reads as leading text.
    static QList<ChordBlock> parseLine(QStringView line);
    static QList<ChordBlock> parseLine(const QString &line) { return parseLine(QStringView(line)); }

    // True when the line starts with "##" at its very first position; a
    // line indented before the "##" is lyrics.
    static bool isHeader(QStringView line);
    static bool isHeader(const QString &line) { return isHeader(QStringView(line)); }
};
