#pragma once

#include <QObject>
#include <QString>

#include <optional>

// How transposed chords are spelled. The engine writes every transposed root
// with a sharp (Bb up a tone is C, A# down a tone is G#), which reads wrong
// to anyone playing in a flat key: a song in C moved up three semitones is
// in Eb, and its chords are Eb, Ab and Bb7, not D#, G# and A#7.
//
//   Sharps  the engine's spelling, the default; output stays byte for byte
//           what it always was.
//   Flats   every transposed sharp root written as its flat (C# as Db).
//   ByKey   as the target key is written: F, Bb, Eb, Ab, Db, Gb and their
//           relative minors (Dm, Gm, Cm, Fm, Bbm, Ebm) take flats, every
//           other key sharps; a song without a key keeps sharps.
//
// Only chords the engine transposed are respelled: at 0 semitones a text
// comes back exactly as written, flats and sharps alike.
class ChordSpelling
{
    Q_GADGET

public:
    enum class Choice { Sharps, Flats, ByKey };
    Q_ENUM(Choice)

    ChordSpelling() = delete;

    // The stored and command-line names: "sharps", "flats", "key".
    static QString name(Choice choice);
    static std::optional<Choice> fromName(const QString &name);

    // Whether chords in `key` are written with flats; the key may be spelled
    // either way ("Eb", "D#", "Ebm", "D#m"). An empty or unknown key: no.
    static bool keyUsesFlats(const QString &key);

    // The chord moved by `semitones` and spelled by `choice`; `sourceKey` is
    // the key the chord is written in (ByKey spells by where it lands).
    static QString transposeChord(const QString &chord, int semitones, Choice choice,
                                  const QString &sourceKey = {});

    // Every bracketed chord of the text, as transposeChord; at 0 semitones
    // the text comes back unchanged.
    static QString transposeText(const QString &text, int semitones, Choice choice,
                                 const QString &sourceKey = {});

    // Whether transposing from `sourceKey` by `semitones` writes flats.
    static bool usesFlats(int semitones, Choice choice, const QString &sourceKey);

    // A chord as the engine wrote it, each sharp root of its slash parts
    // turned into the flat of the same note (A#m7/C# as Bbm7/Db).
    static QString toFlats(const QString &chord);
};
