#include "ChordSpelling.h"

#include "ChordPattern.h"
#include "TransposeEngine.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<QStringView, 3> kNames{u"sharps", u"flats", u"key"};

// Pitch classes from C = 0, for roots written with a sharp, a flat or
// neither; -1 when the text does not begin with a root.
int pitchClass(QStringView root, qsizetype *rootLength)
{
    static constexpr std::array<int, 7> kNatural{9, 11, 0, 2, 4, 5, 7}; // A..G
    *rootLength = 0;
    if (root.isEmpty() || root.front() < u'A' || root.front() > u'G')
        return -1;
    int pitch = kNatural.at(root.front().unicode() - u'A');
    *rootLength = 1;
    if (root.size() > 1 && (root.at(1) == u'#' || root.at(1) == u'b')) {
        pitch += root.at(1) == u'#' ? 1 : -1;
        *rootLength = 2;
    }
    return (pitch + 12) % 12;
}

// The flat name of each pitch class that the engine writes with a sharp.
QString flatOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'C':
        return u"Db"_s;
    case u'D':
        return u"Eb"_s;
    case u'F':
        return u"Gb"_s;
    case u'G':
        return u"Ab"_s;
    case u'A':
        return u"Bb"_s;
    default:
        return {};
    }
}

QString partToFlats(const QString &part)
{
    if (part.size() < 2 || part.at(1) != u'#')
        return part;
    const QString flat = flatOf(part.front());
    // E# and B# are not the engine's; they stay as they came.
    return flat.isEmpty() ? part : flat + part.mid(2);
}

} // namespace

QString ChordSpelling::name(Choice choice)
{
    return kNames.at(static_cast<size_t>(choice)).toString();
}

std::optional<ChordSpelling::Choice> ChordSpelling::fromName(const QString &name)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames.at(i))
            return static_cast<Choice>(i);
    }
    return std::nullopt;
}

bool ChordSpelling::keyUsesFlats(const QString &key)
{
    qsizetype rootLength = 0;
    const int pitch = pitchClass(key, &rootLength);
    if (pitch < 0)
        return false;
    const QStringView quality = QStringView(key).mid(rootLength);
    // "m", "min", "m7": minor; "maj7" and the rest count as major.
    const bool minor = quality.startsWith(u'm') && !quality.startsWith(u"maj");
    // F Bb Eb Ab Db Gb, and the minors a minor third below them.
    static constexpr std::array<bool, 12> kFlatMajor{false, true,  false, true,  false, true,
                                                     true,  false, true,  false, true,  false};
    return kFlatMajor.at(static_cast<size_t>(minor ? (pitch + 3) % 12 : pitch));
}

bool ChordSpelling::usesFlats(int semitones, Choice choice, const QString &sourceKey)
{
    switch (choice) {
    case Choice::Sharps:
        return false;
    case Choice::Flats:
        return true;
    case Choice::ByKey:
        return !sourceKey.isEmpty()
            && keyUsesFlats(TransposeEngine::transposeChord(sourceKey, semitones));
    }
    return false;
}

QString ChordSpelling::toFlats(const QString &chord)
{
    // Split as the engine does: at the first slash that is not the first
    // character, the rest split again.
    const qsizetype slash = chord.indexOf(u'/');
    if (slash > 0)
        return partToFlats(chord.left(slash)) + u'/' + toFlats(chord.mid(slash + 1));
    return partToFlats(chord);
}

QString ChordSpelling::transposeChord(const QString &chord, int semitones, Choice choice,
                                      const QString &sourceKey)
{
    const QString moved = TransposeEngine::transposeChord(chord, semitones);
    return usesFlats(semitones, choice, sourceKey) ? toFlats(moved) : moved;
}

QString ChordSpelling::transposeText(const QString &text, int semitones, Choice choice,
                                     const QString &sourceKey)
{
    if (semitones == 0 || !usesFlats(semitones, choice, sourceKey))
        return TransposeEngine::transposeText(text, semitones);
    const QStringView view(text);
    QString out;
    out.reserve(text.size() + 16);
    qsizetype copied = 0;
    for (const ChordPattern::Match &match : ChordPattern::findAll(view)) {
        out += view.sliced(copied, match.chordStart - copied); // up to and with the "["
        out += toFlats(TransposeEngine::transposeChord(match.chordIn(view).toString(), semitones));
        out += u']';
        copied = match.end;
    }
    out += view.sliced(copied);
    return out;
}
