#include "SheetChordLine.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression &chordPattern()
{
    // Root: A-H with an accidental, or German As / Es. Quality: any run of
    // the usual parts; a flat or sharp inside it must lead a number (C7b9),
    // so "Cb" stays a root. Then slash basses, a root or a number (C6/9).
    static const QRegularExpression pattern(uR"(^(?:\(X\)|X)$)"_s.replace(
        u"X"_s,
        uR"((?:[A-H](?:is|es|[#♯b♭])?|[AE]s)(?:maj|Maj|MAJ|ma|M|min|mi|m|dim|aug|sus|add|alt|no|omit|°|ø|Δ|\+|-|[0-9]{1,2}|[#♯b♭](?=[0-9])|\((?:[#♯b♭+-]?[0-9]{1,2}|maj7?|sus[24]?|add[0-9]{1,2})(?:,[#♯b♭+-]?[0-9]{1,2})*\))*(?:/(?:[A-H](?:is|es|[#♯b♭])?|[0-9]{1,2}))*)"_s));
    return pattern;
}

const QRegularExpression &markPattern()
{
    static const QRegularExpression pattern(
        uR"(^(?::?\|{1,2}:?|/+|%|-+|\.{2,}|…|[x×][0-9]{1,2}|[0-9]{1,2}[x×]|\([x×]?[0-9]{1,2}[x×]?\))$)"_s);
    return pattern;
}

bool isNoChord(QStringView word)
{
    return word == u"N.C." || word == u"N.C" || word == u"NC" || word == u"(N.C.)";
}

bool isBarStart(QStringView run, qsizetype i)
{
    return run.at(i) == u'|' || (run.at(i) == u':' && i + 1 < run.size() && run.at(i + 1) == u'|');
}

struct Piece
{
    qsizetype start; // index into the line
    qsizetype end;
};

// The next of the pieces a chord line is made of, at or after `from`: a run
// of non-space characters, with bar lines cut out of it, or a parenthesis
// holding spaces, kept whole. Found one at a time, so that a line of lyrics
// is given up at its first word.
std::optional<Piece> nextPiece(QStringView line, qsizetype from)
{
    const qsizetype n = line.size();
    qsizetype at = from;
    while (at < n && line.at(at).isSpace())
        ++at;
    if (at == n)
        return std::nullopt;
    if (line.at(at) == u'(') {
        // Bounded by the line's length limit, so this scan stays cheap.
        const qsizetype close = line.indexOf(u')', at);
        if (close > 0) {
            const QStringView inside = line.sliced(at, close - at);
            if (std::any_of(inside.begin(), inside.end(), [](QChar c) { return c.isSpace(); }))
                return Piece{at, close + 1};
        }
    }
    qsizetype stop = at;
    if (isBarStart(line, at)) {
        // Bar lines glued to chords ("|C|Am|", "|:G") stand apart.
        if (line.at(stop) == u':')
            ++stop;
        while (stop < n && line.at(stop) == u'|')
            ++stop;
        if (stop < n && line.at(stop) == u':')
            ++stop;
    } else {
        while (stop < n && !line.at(stop).isSpace() && !isBarStart(line, stop))
            ++stop;
    }
    return Piece{at, stop};
}

} // namespace

bool SheetChordLine::isChordName(QStringView word)
{
    if (word.isEmpty())
        return false;
    if (isNoChord(word))
        return true;
    return chordPattern().match(word).hasMatch();
}

std::optional<QList<SheetChordLine::Token>> SheetChordLine::read(QStringView line)
{
    if (line.size() > kLongestLine)
        return std::nullopt;
    QList<Token> tokens;
    bool anyChord = false;
    // Columns are counted as we go: pieces come in line order.
    qsizetype column = 0;
    qsizetype index = 0;
    const auto advanceTo = [&](qsizetype target) {
        for (; index < target; ++index) {
            if (!SheetChordLine::takesNoColumn(line.at(index)))
                ++column;
        }
    };
    for (std::optional<Piece> piece = nextPiece(line, 0); piece;
         piece = nextPiece(line, piece->end)) {
        const QStringView text = line.sliced(piece->start, piece->end - piece->start);
        Kind kind;
        if (isChordName(text))
            kind = Kind::Chord;
        else if (markPattern().match(text).hasMatch())
            kind = Kind::Mark;
        else if (text.size() > 2 && text.front() == u'(' && text.back() == u')'
                 && !text.contains(u'[') && !text.contains(u']'))
            kind = Kind::Remark;
        else
            return std::nullopt;
        anyChord = anyChord || kind == Kind::Chord;
        advanceTo(piece->start);
        const qsizetype first = column;
        advanceTo(piece->end);
        tokens.append({text.toString(), first, column - first, kind});
    }
    if (!anyChord)
        return std::nullopt;
    return tokens;
}

bool SheetChordLine::couldBeLyrics(const QList<Token> &tokens)
{
    static const QStringList words{u"A"_s, u"Am"_s, u"As"_s, u"Es"_s, u"Em"_s, u"Hm"_s};
    for (const Token &token : tokens) {
        if (token.kind != Kind::Chord || !words.contains(token.text))
            return false;
    }
    return !tokens.isEmpty();
}

bool SheetChordLine::takesNoColumn(QChar c)
{
    return c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing
        || c.category() == QChar::Mark_Enclosing;
}
