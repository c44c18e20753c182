#pragma once

#include <QString>
#include <QStringList>

// Moves chords up or down by semitones, one chord at a time or every
// bracketed chord of a chord-marked text, and lists the diatonic chords of a
// key. Pure and stateless; never fails.
//
// Output is spelled with sharps only: whenever a chord is transformed, a flat
// root comes back as its sharp (Bb as A#), also for 0 semitones. Callers that
// want a chord untouched at 0 test for 0 themselves; transposeText does.
class TransposeEngine
{
public:
    TransposeEngine() = delete;

    // The chord moved by `semitones` (any value, negative or beyond an
    // octave), its suffix carried over exactly. Slash chords move every part
    // (C/E/G by 1 is C#/F/G#); a part that is not a chord stays as written
    // (the 9 of C6/9). A chord that does not begin with a root A to G (with an
    // optional # or b), or that holds a line break, comes back unchanged, and
    // so do the roots E# and B#, which the scale does not name.
    static QString transposeChord(const QString &chord, int semitones);

    // Every bracketed chord of the text moved by `semitones`; everything
    // outside the brackets, section headers included, is left as it is. At 0
    // the text comes back unchanged, flats included.
    static QString transposeText(const QString &text, int semitones);

    // The seven chords of the key, tonic first, spelled exactly as the table
    // lists them, enharmonic oddities included (E#dim as the seventh of F#,
    // Fdim as the second of D#m). Keys are the twelve sharp-named major and
    // twelve minor keys, matched exactly and case-sensitively; any other
    // text, flat-named keys included, gives an empty list.
    static QStringList getDiatonicChords(const QString &key);
};
