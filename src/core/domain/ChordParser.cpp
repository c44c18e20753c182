/*
 * Turns the match positions from ChordPattern::findAll into chord blocks, cutting each block's
 * text between one match's end and the next match's start.
 */
#include "ChordParser.h"

#include "domain/ChordPattern.h"

QList<ChordBlock> ChordParser::parseLine(QStringView line)
{
    const QList<ChordPattern::Match> matches = ChordPattern::findAll(line);
    if (matches.isEmpty())
        return {ChordBlock(QString(), line.toString())};

    QList<ChordBlock> blocks;
    blocks.reserve(matches.size() + 1);
    if (matches.first().start > 0)
        blocks.append(ChordBlock(QString(), line.first(matches.first().start).toString()));

    for (qsizetype i = 0; i < matches.size(); ++i) {
        const ChordPattern::Match &match = matches.at(i);
        // For "a[C]b[G]" the matches span 1..4 and 5..8, giving the blocks ("", "a"), ("C", "b")
        // and ("G", ""), the last text running to the line's end.
        const qsizetype textEnd = i + 1 < matches.size() ? matches.at(i + 1).start : line.size();
        blocks.append(ChordBlock(match.chordIn(line).toString(),
                                 line.sliced(match.end, textEnd - match.end).toString()));
    }
    return blocks;
}

bool ChordParser::isHeader(QStringView line)
{
    return line.startsWith(u"##");
}
