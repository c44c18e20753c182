#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

// The chord markup's one pattern: an opening bracket, any run of characters
// that are not a closing bracket (line breaks included), a closing bracket.
// The parser and the transposer both find chords through here, so they can
// never disagree about where a chord is.
class ChordPattern
{
public:
    ChordPattern() = delete;

    // One bracketed chord. Positions index the text that was searched.
    struct Match
    {
        qsizetype start = 0;      // the "["
        qsizetype end = 0;        // just after the "]"
        qsizetype chordStart = 0; // just after the "["
        qsizetype chordEnd = 0;   // the "]"

        QStringView chordIn(QStringView text) const
        {
            return text.sliced(chordStart, chordEnd - chordStart);
        }
    };

    // Every non-overlapping match, left to right.
    static QList<Match> findAll(QStringView text);

    // PCRE, as Qt runs it, treats text that is not well-formed UTF-16 as
    // unmatchable at each lone surrogate, so a chord or lyric holding one
    // would silently lose its brackets. Matching runs on this stand-in
    // instead: the text itself when well formed, otherwise a copy (kept in
    // `storage`) with every lone surrogate replaced by U+FFFD. Each code unit
    // keeps its index, so match positions apply to the original text; read
    // captured content from the original, never from the stand-in.
    static QStringView matchable(QStringView text, QString &storage);

private:
    static const QRegularExpression &bracketed();
};
