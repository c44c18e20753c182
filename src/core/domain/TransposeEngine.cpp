#include "TransposeEngine.h"

#include "domain/ChordPattern.h"

#include <QRegularExpression>
#include <QStringView>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Every transposed chord is spelled from this scale, so output never carries
// a flat root.
constexpr std::array<QStringView, 12> kScale = {
    u"C", u"C#", u"D", u"D#", u"E", u"F", u"F#", u"G", u"G#", u"A", u"A#", u"B",
};

// E# and B# are deliberately absent: a chord rooted on either is left as
// written rather than respelled.
struct FlatSpelling
{
    QStringView flat;
    QStringView sharp;
};
constexpr std::array<FlatSpelling, 7> kFlatToSharp = {{
    {u"Db", u"C#"},
    {u"Eb", u"D#"},
    {u"Fb", u"E"},
    {u"Gb", u"F#"},
    {u"Ab", u"G#"},
    {u"Bb", u"A#"},
    {u"Cb", u"B"},
}};

struct DiatonicKey
{
    QStringView key;
    std::array<QStringView, 7> chords;
};

// Fixed data, not derived from the scale: the spellings must stay exactly as
// listed, odd ones included (F# lists E#dim, C# lists Cdim).
constexpr std::array<DiatonicKey, 24> kDiatonic = {{
    {u"Am", {u"Am", u"Bdim", u"C", u"Dm", u"Em", u"F", u"G"}},
    {u"Em", {u"Em", u"F#dim", u"G", u"Am", u"Bm", u"C", u"D"}},
    {u"Dm", {u"Dm", u"Edim", u"F", u"Gm", u"Am", u"A#", u"C"}},
    {u"Gm", {u"Gm", u"Adim", u"A#", u"Cm", u"Dm", u"D#", u"F"}},
    {u"Cm", {u"Cm", u"Ddim", u"D#", u"Fm", u"Gm", u"G#", u"A#"}},
    {u"Fm", {u"Fm", u"Gdim", u"G#", u"A#m", u"Cm", u"C#", u"D#"}},
    {u"Bm", {u"Bm", u"C#dim", u"D", u"Em", u"F#m", u"G", u"A"}},
    {u"F#m", {u"F#m", u"G#dim", u"A", u"Bm", u"C#m", u"D", u"E"}},
    {u"C#m", {u"C#m", u"D#dim", u"E", u"F#m", u"G#m", u"A", u"B"}},
    {u"G#m", {u"G#m", u"A#dim", u"B", u"C#m", u"D#m", u"E", u"F#"}},
    {u"D#m", {u"D#m", u"Fdim", u"F#", u"G#m", u"A#m", u"B", u"C#"}},
    {u"A#m", {u"A#m", u"Cdim", u"C#", u"D#m", u"Fm", u"F#", u"G#"}},
    {u"C", {u"C", u"Dm", u"Em", u"F", u"G", u"Am", u"Bdim"}},
    {u"G", {u"G", u"Am", u"Bm", u"C", u"D", u"Em", u"F#dim"}},
    {u"D", {u"D", u"Em", u"F#m", u"G", u"A", u"Bm", u"C#dim"}},
    {u"A", {u"A", u"Bm", u"C#m", u"D", u"E", u"F#m", u"G#dim"}},
    {u"E", {u"E", u"F#m", u"G#m", u"A", u"B", u"C#m", u"D#dim"}},
    {u"B", {u"B", u"C#m", u"D#m", u"E", u"F#", u"G#m", u"A#dim"}},
    {u"F", {u"F", u"Gm", u"Am", u"A#", u"C", u"Dm", u"Edim"}},
    {u"F#", {u"F#", u"G#m", u"A#m", u"B", u"C#", u"D#m", u"E#dim"}},
    {u"C#", {u"C#", u"D#m", u"Fm", u"F#", u"G#", u"A#m", u"Cdim"}},
    {u"G#", {u"G#", u"A#m", u"Cm", u"C#", u"D#", u"Fm", u"Gdim"}},
    {u"D#", {u"D#", u"Fm", u"Gm", u"G#", u"A#", u"Cm", u"Ddim"}},
    {u"A#", {u"A#", u"Cm", u"Dm", u"D#", u"F", u"Gm", u"Adim"}},
}};

// A root (a capital A to G, optionally # or a lower-case b) followed by the
// suffix. The whole chord must match: the suffix may hold anything except a
// line break (line feed, carriage return, U+2028, U+2029), and \z rather
// than $ so a chord ending in a line feed does not match.
const QRegularExpression &rootPattern()
{
    static const QRegularExpression pattern(u"\\A([A-G][#b]?)([^\\n\\r\\x{2028}\\x{2029}]*)\\z"_s);
    return pattern;
}

// Any int, INT_MIN included, to 0..11 without overflowing.
int semitoneShift(int semitones)
{
    const int remainder = semitones % 12;
    return remainder < 0 ? remainder + 12 : remainder;
}

int scaleIndex(QStringView root)
{
    for (const FlatSpelling &spelling : kFlatToSharp) {
        if (root == spelling.flat) {
            root = spelling.sharp;
            break;
        }
    }
    for (qsizetype i = 0; i < qsizetype(kScale.size()); ++i) {
        if (kScale[size_t(i)] == root)
            return int(i);
    }
    return -1;
}

// One chord without slashes: moved, or appended as written when it is not a
// chord the scale can move.
void appendMovedPart(QString &out, QStringView chord, int shift)
{
    QString storage;
    const QRegularExpressionMatch match =
        rootPattern().match(ChordPattern::matchable(chord, storage));
    if (!match.hasMatch()) {
        out += chord;
        return;
    }
    const qsizetype rootLength = match.capturedLength(1);
    const int index = scaleIndex(chord.first(rootLength));
    if (index < 0) {
        out += chord;
        return;
    }
    out += kScale[size_t((index + shift) % 12)];
    out += chord.sliced(rootLength);
}

// Splits at every "/" that has something before it and moves each part; a
// "/" at the start of what remains does not split, so "/G" stays whole.
void appendMovedChord(QString &out, QStringView chord, int shift)
{
    qsizetype slash;
    while ((slash = chord.indexOf(u'/')) > 0) {
        appendMovedPart(out, chord.first(slash), shift);
        out += u'/';
        chord = chord.sliced(slash + 1);
    }
    appendMovedPart(out, chord, shift);
}

} // namespace

QString TransposeEngine::transposeChord(const QString &chord, int semitones)
{
    if (chord.isEmpty())
        return chord;
    QString out;
    out.reserve(chord.size() + 2);
    appendMovedChord(out, chord, semitoneShift(semitones));
    return out;
}

QString TransposeEngine::transposeText(const QString &text, int semitones)
{
    if (semitones == 0)
        return text;

    const QStringView view(text);
    const QList<ChordPattern::Match> matches = ChordPattern::findAll(view);
    if (matches.isEmpty())
        return text;

    const int shift = semitoneShift(semitones);
    QString out;
    out.reserve(text.size() + matches.size());
    qsizetype copied = 0;
    for (const ChordPattern::Match &match : matches) {
        out += view.sliced(copied, match.chordStart - copied); // up to and with the "["
        appendMovedChord(out, match.chordIn(view), shift);
        out += u']';
        copied = match.end;
    }
    out += view.sliced(copied);
    return out;
}

QStringList TransposeEngine::getDiatonicChords(const QString &key)
{
    for (const DiatonicKey &row : kDiatonic) {
        if (row.key == key) {
            QStringList chords;
            chords.reserve(qsizetype(row.chords.size()));
            for (QStringView chord : row.chords)
                chords.append(chord.toString());
            return chords;
        }
    }
    return {};
}
