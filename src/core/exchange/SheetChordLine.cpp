#include "SheetChordLine.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A character that shares the column of the one before it: a combining mark
// (Hebrew points, accents typed apart) or the second half of a surrogate
// pair.
bool takesNoColumn(QChar c)
{
    return c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing
        || c.category() == QChar::Mark_Enclosing;
}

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

// The line cut into the pieces a chord line is made of: runs of non-space
// characters, bar lines cut out of them, and a parenthesis holding spaces
// kept whole.
QList<Piece> piecesOf(QStringView line)
{
    QList<Piece> pieces;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        if (line.at(i) == u'(') {
            const qsizetype close = line.indexOf(u')', i);
            // Bounded by the line's length limit, so this scan stays cheap.
            if (close > 0) {
                const QStringView inside = line.sliced(i, close - i);
                bool spaced = false;
                for (const QChar c : inside)
                    spaced = spaced || c.isSpace();
                if (spaced) {
                    pieces.append({i, close + 1});
                    i = close + 1;
                    continue;
                }
            }
        }
        qsizetype end = i;
        while (end < n && !line.at(end).isSpace())
            ++end;
        // Bar lines glued to chords ("|C|Am|", "|:G") stand apart.
        qsizetype at = i;
        while (at < end) {
            qsizetype stop = at;
            if (isBarStart(line, at)) {
                if (line.at(stop) == u':')
                    ++stop;
                while (stop < end && line.at(stop) == u'|')
                    ++stop;
                if (stop < end && line.at(stop) == u':')
                    ++stop;
            } else {
                while (stop < end && !isBarStart(line, stop))
                    ++stop;
            }
            pieces.append({at, stop});
            at = stop;
        }
        i = end;
    }
    return pieces;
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
            if (!takesNoColumn(line.at(index)))
                ++column;
        }
    };
    for (const Piece &piece : piecesOf(line)) {
        const QStringView text = line.sliced(piece.start, piece.end - piece.start);
        Kind kind;
        if (isChordName(text))
            kind = Kind::Chord;
        else if (markPattern().match(text).hasMatch())
            kind = Kind::Mark;
        else if (text.size() > 2 && text.front() == u'(' && text.back() == u')')
            kind = Kind::Remark;
        else
            return std::nullopt;
        anyChord = anyChord || kind == Kind::Chord;
        advanceTo(piece.start);
        const qsizetype first = column;
        advanceTo(piece.end);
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
