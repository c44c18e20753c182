/*
 * Checks TransposeEngine in three parts, each fed by its own table of rows. transposeChord moves a
 * chord's root, and each slash part separately, round the twelve semitones and always writes the
 * result with sharps; it copies the suffix as is and leaves anything that is no chord untouched.
 * transposeText applies that to every bracketed chord in a text, and leaves the text unchanged at
 * zero semitones. getDiatonicChords returns a fixed list for each key. A last test moves every
 * sharp-spelled chord by n and back by -n.
 */
#include "domain/TransposeEngine.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The int limits check that the semitone count wraps without overflow. INT_MAX is 178956970 × 12 +
// 7, so C moves by 7 to G. INT_MIN is a multiple of 12 minus 8, which is +4, so C moves to E.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

const QStringList &sharpRoots()
{
    // The twelve names in semitone order from C: the spellings the engine returns, and so the only
    // ones that round-trip.
    static const QStringList roots = {u"C"_s,  u"C#"_s, u"D"_s,  u"D#"_s, u"E"_s,  u"F"_s,
                                      u"F#"_s, u"G"_s,  u"G#"_s, u"A"_s,  u"A#"_s, u"B"_s};
    return roots;
}

} // namespace

class TestTransposeEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transposeChord_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expected");

        QTest::newRow("root/C up 2") << u"C"_s << 2 << u"D"_s;
        // Wrapping in both directions: B (11) + 1 is 12, which is 0, or C. C − 13 reduces to −1,
        // which is 11, or B, so a negative remainder is brought back into 0–11.
        QTest::newRow("root/B up 1 wraps") << u"B"_s << 1 << u"C"_s;
        QTest::newRow("root/C down 1 wraps") << u"C"_s << -1 << u"B"_s;
        QTest::newRow("root/C down 13") << u"C"_s << -13 << u"B"_s;
        QTest::newRow("root/C up an octave") << u"C"_s << 12 << u"C"_s;
        QTest::newRow("root/A up 3 to a natural") << u"A"_s << 3 << u"C"_s;
        QTest::newRow("root/sharp down 1") << u"F#"_s << -1 << u"F"_s;
        QTest::newRow("root/sharp at 0") << u"G#"_s << 0 << u"G#"_s;

        // The suffix is carried over character for character.
        QTest::newRow("suffix/m7") << u"Am7"_s << 3 << u"Cm7"_s;
        QTest::newRow("suffix/with space") << u"Am 7"_s << 2 << u"Bm 7"_s;
        // Only the root is read; the "#" and "b" in the suffix are copied and never moved.
        QTest::newRow("suffix/with # and b") << u"C#m7b5"_s << 1 << u"Dm7b5"_s;
        QTest::newRow("suffix/with #11") << u"Cmaj7#11"_s << 1 << u"C#maj7#11"_s;
        QTest::newRow("suffix/hebrew") << u"Amמינור"_s << 2 << u"Bmמינור"_s;
        QTest::newRow("suffix/emoji") << u"C🎸"_s << 1 << u"C#🎸"_s;
        // A lone surrogate in the suffix passes through unchanged.
        QTest::newRow("suffix/lone surrogate") << QString(u"A"_s + QChar(0xD800) + u"m"_s) << 1
                                               << QString(u"A#"_s + QChar(0xD800) + u"m"_s);

        // Flat roots always come back sharp, 0 semitones included.
        QTest::newRow("flat/Bb up 1") << u"Bb"_s << 1 << u"B"_s;
        // Flats come back sharp even when nothing moves: Bb is A#, Cb is B, and Fb is E, so Fb + 1
        // gives F.
        QTest::newRow("flat/Bb at 0") << u"Bb"_s << 0 << u"A#"_s;
        QTest::newRow("flat/Ebm7 at 0") << u"Ebm7"_s << 0 << u"D#m7"_s;
        QTest::newRow("flat/Cb at 0") << u"Cb"_s << 0 << u"B"_s;
        QTest::newRow("flat/Fb up 1") << u"Fb"_s << 1 << u"F"_s;
        QTest::newRow("flat/Db down 1") << u"Db"_s << -1 << u"C"_s;
        QTest::newRow("flat/Gb up 1") << u"Gb"_s << 1 << u"G"_s;
        QTest::newRow("flat/Ab up 1") << u"Ab"_s << 1 << u"A"_s;
        QTest::newRow("flat/Cbm at 0") << u"Cbm"_s << 0 << u"Bm"_s;

        // Not in the scale, so never respelled.
        QTest::newRow("unnamed/E# up 1") << u"E#"_s << 1 << u"E#"_s;
        QTest::newRow("unnamed/B# down 3") << u"B#"_s << -3 << u"B#"_s;
        QTest::newRow("unnamed/E#m7 at 0") << u"E#m7"_s << 0 << u"E#m7"_s;

        QTest::newRow("slash/C/E") << u"C/E"_s << 2 << u"D/F#"_s;
        // "9" is no note name, so only the C before the slash moves.
        QTest::newRow("slash/6/9 keeps the 9") << u"C6/9"_s << 2 << u"D6/9"_s;
        // Each slash part moves on its own: C/E/G + 1 gives C#/F/G#.
        QTest::newRow("slash/two slashes") << u"C/E/G"_s << 1 << u"C#/F/G#"_s;
        QTest::newRow("slash/flat bass at 0") << u"Am/Bb"_s << 0 << u"Am/A#"_s;
        // A slash with nothing before it keeps what follows unmoved, as "/G" and the "/E" of
        // "C//E" both show.
        QTest::newRow("slash/at start") << u"/G"_s << 1 << u"/G"_s;
        QTest::newRow("slash/at end") << u"C/"_s << 1 << u"C#/"_s;
        QTest::newRow("slash/doubled") << u"C//E"_s << 1 << u"C#//E"_s;
        QTest::newRow("slash/non-chord part") << u"N.C./G"_s << 2 << u"N.C./A"_s;
        QTest::newRow("slash/E# part") << u"E#/C"_s << 1 << u"E#/C#"_s;

        // A part that does not open with an upper-case note letter is returned unchanged: empty,
        // lower-case, H, N.C., a leading space or Hebrew.
        QTest::newRow("foreign/empty") << QString() << 5 << QString();
        QTest::newRow("foreign/lower-case") << u"am"_s << 2 << u"am"_s;
        QTest::newRow("foreign/H7") << u"H7"_s << 2 << u"H7"_s;
        QTest::newRow("foreign/N.C.") << u"N.C."_s << 2 << u"N.C."_s;
        QTest::newRow("foreign/leading space") << u" C"_s << 2 << u" C"_s;
        QTest::newRow("foreign/hebrew") << u"לה"_s << 2 << u"לה"_s;
        QTest::newRow("foreign/lower-case B flat") << u"bb"_s << 2 << u"bb"_s;

        // A chord holding a line break is not a chord, wherever the break is.
        QTest::newRow("break/trailing line feed") << u"C\n"_s << 1 << u"C\n"_s;
        QTest::newRow("break/trailing carriage return") << u"C\r"_s << 1 << u"C\r"_s;
        QTest::newRow("break/line separator") << u"C\u2028"_s << 1 << u"C\u2028"_s;
        QTest::newRow("break/paragraph separator") << u"Cm\u2029"_s << 1 << u"Cm\u2029"_s;
        QTest::newRow("break/inside suffix") << u"Cm\nx"_s << 1 << u"Cm\nx"_s;
        QTest::newRow("break/leading") << u"\nC"_s << 1 << u"\nC"_s;
        QTest::newRow("break/before slash") << u"C\n/E"_s << 1 << u"C\n/F"_s;
        QTest::newRow("break/after slash") << u"C/\nE"_s << 1 << u"C#/\nE"_s;
        // A vertical tab is no line break, so this chord moves.
        QTest::newRow("break/vertical tab is no break") << u"C\v"_s << 1 << u"C#\v"_s;

        // 1200 is 100 octaves and leaves C where it is; −1201 reduces to −1, giving B.
        QTest::newRow("range/many octaves up") << u"C"_s << 1200 << u"C"_s;
        QTest::newRow("range/many octaves down") << u"C"_s << -1201 << u"B"_s;
        QTest::newRow("range/INT_MAX") << u"C"_s << kIntMax << u"G"_s;
        // B (11) + 7 is 18, which is 6, or F#.
        QTest::newRow("range/B by INT_MAX") << u"B"_s << kIntMax << u"F#"_s;
        QTest::newRow("range/INT_MIN") << u"C"_s << kIntMin << u"E"_s;
        // INT_MIN acts as +4: B becomes D#, and D becomes F#.
        QTest::newRow("range/slash chord by INT_MIN") << u"Bm7/D"_s << kIntMin << u"D#m7/F#"_s;
    }

    void transposeChord()
    {
        QFETCH(QString, chord);
        QFETCH(int, semitones);
        QFETCH(QString, expected);

        QCOMPARE(TransposeEngine::transposeChord(chord, semitones), expected);
    }

    void transposeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expected");

        // Only the text inside brackets is read as a chord; the lyrics around it are copied.
        QTest::newRow("line of hebrew") << u"[Am]שלום [G]עולם"_s << 2 << u"[Bm]שלום [A]עולם"_s;
        QTest::newRow("down") << u"[D]x [G/B]y"_s << -2 << u"[C]x [F/A]y"_s;
        // At zero the text comes back unchanged, flats included, unlike transposeChord, which
        // would give A# for Bb.
        QTest::newRow("0 keeps flats") << u"[Bb]x [Ebm7]"_s << 0 << u"[Bb]x [Ebm7]"_s;
        // A whole octave still respells: Bb becomes A#.
        QTest::newRow("an octave respells flats") << u"[Bb]x"_s << 12 << u"[A#]x"_s;
        QTest::newRow("no brackets") << u"שלום עולם\n"_s << 3 << u"שלום עולם\n"_s;
        QTest::newRow("empty text") << QString() << 3 << QString();
        // An empty bracket pair is no chord and stays.
        QTest::newRow("empty brackets") << u"a[]b"_s << 1 << u"a[]b"_s;
        QTest::newRow("non-chords kept") << u"[N.C.] [H7] [am]"_s << 1 << u"[N.C.] [H7] [am]"_s;
        // With nested brackets nothing moves, the inner C included.
        QTest::newRow("nested brackets") << u"[[C]]"_s << 1 << u"[[C]]"_s;
        // Only the complete "[C]" moves; the stray ']' and the unclosed "[D" stay as written.
        QTest::newRow("stray brackets") << u"a]b[C]c[D"_s << 1 << u"a]b[C#]c[D"_s;
        QTest::newRow("E# kept beside moved chords") << u"[E#][C]"_s << 1 << u"[E#][C#]"_s;
        // Chords in a header line move like any other.
        QTest::newRow("header chord moved")
            << u"## פזמון [C]\n[G]x"_s << 2 << u"## פזמון [D]\n[A]x"_s;
        // Bare letters outside brackets are lyrics, even in a header.
        QTest::newRow("header without chord") << u"## C D E\n[C]"_s << 2 << u"## C D E\n[D]"_s;
        // The '\r' stands outside the brackets, so the chords before it move normally.
        QTest::newRow("CRLF lines") << u"[C]לה\r\n[G]לו\r\n"_s << 1 << u"[C#]לה\r\n[G#]לו\r\n"_s;

        // The bracket pattern crosses line breaks; the chord it captures is
        // then no chord, except for the parts a slash splits off.
        QTest::newRow("bracket over a break") << u"[C\nD]x\n[G]"_s << 1 << u"[C\nD]x\n[G#]"_s;
        QTest::newRow("break at chord end") << u"[C\n]"_s << 1 << u"[C\n]"_s;
        QTest::newRow("break before slash") << u"[C\n/E]x"_s << 1 << u"[C\n/F]x"_s;
        // The first '[' pairs with the ']' of "[G]", capturing a line break, so nothing moves, G
        // included.
        QTest::newRow("unclosed at line end") << u"[Am\nלה [G]"_s << 1 << u"[Am\nלה [G]"_s;

        // INT_MIN acts as +4 here too: C becomes E, and Am/E becomes C#m/G#.
        QTest::newRow("INT_MIN") << u"[C]x[Am/E]"_s << kIntMin << u"[E]x[C#m/G#]"_s;
        QTest::newRow("INT_MAX") << u"[C]x"_s << kIntMax << u"[G]x"_s;
    }

    void transposeText()
    {
        QFETCH(QString, text);
        QFETCH(int, semitones);
        QFETCH(QString, expected);

        QCOMPARE(TransposeEngine::transposeText(text, semitones), expected);
    }

    // The table is the contract: every key, every chord, every spelling.
    void diatonicChords_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("chords");

        // Each key's name is also its row name, so a failure names the key.
        const auto row = [](const QString &key, const QStringList &chords) {
            QTest::newRow(qPrintable(key)) << key << chords;
        };
        // Minor keys list i, ii°, III, iv, v, VI and VII; major keys list I, ii, iii, IV, V, vi
        // and vii°. All are spelled with sharps, so Dm's VI is A#.
        row(u"Am"_s, {u"Am"_s, u"Bdim"_s, u"C"_s, u"Dm"_s, u"Em"_s, u"F"_s, u"G"_s});
        row(u"Em"_s, {u"Em"_s, u"F#dim"_s, u"G"_s, u"Am"_s, u"Bm"_s, u"C"_s, u"D"_s});
        row(u"Dm"_s, {u"Dm"_s, u"Edim"_s, u"F"_s, u"Gm"_s, u"Am"_s, u"A#"_s, u"C"_s});
        row(u"Gm"_s, {u"Gm"_s, u"Adim"_s, u"A#"_s, u"Cm"_s, u"Dm"_s, u"D#"_s, u"F"_s});
        row(u"Cm"_s, {u"Cm"_s, u"Ddim"_s, u"D#"_s, u"Fm"_s, u"Gm"_s, u"G#"_s, u"A#"_s});
        row(u"Fm"_s, {u"Fm"_s, u"Gdim"_s, u"G#"_s, u"A#m"_s, u"Cm"_s, u"C#"_s, u"D#"_s});
        row(u"Bm"_s, {u"Bm"_s, u"C#dim"_s, u"D"_s, u"Em"_s, u"F#m"_s, u"G"_s, u"A"_s});
        row(u"F#m"_s, {u"F#m"_s, u"G#dim"_s, u"A"_s, u"Bm"_s, u"C#m"_s, u"D"_s, u"E"_s});
        row(u"C#m"_s, {u"C#m"_s, u"D#dim"_s, u"E"_s, u"F#m"_s, u"G#m"_s, u"A"_s, u"B"_s});
        row(u"G#m"_s, {u"G#m"_s, u"A#dim"_s, u"B"_s, u"C#m"_s, u"D#m"_s, u"E"_s, u"F#"_s});
        row(u"D#m"_s, {u"D#m"_s, u"Fdim"_s, u"F#"_s, u"G#m"_s, u"A#m"_s, u"B"_s, u"C#"_s});
        row(u"A#m"_s, {u"A#m"_s, u"Cdim"_s, u"C#"_s, u"D#m"_s, u"Fm"_s, u"F#"_s, u"G#"_s});
        row(u"C"_s, {u"C"_s, u"Dm"_s, u"Em"_s, u"F"_s, u"G"_s, u"Am"_s, u"Bdim"_s});
        row(u"G"_s, {u"G"_s, u"Am"_s, u"Bm"_s, u"C"_s, u"D"_s, u"Em"_s, u"F#dim"_s});
        row(u"D"_s, {u"D"_s, u"Em"_s, u"F#m"_s, u"G"_s, u"A"_s, u"Bm"_s, u"C#dim"_s});
        row(u"A"_s, {u"A"_s, u"Bm"_s, u"C#m"_s, u"D"_s, u"E"_s, u"F#m"_s, u"G#dim"_s});
        row(u"E"_s, {u"E"_s, u"F#m"_s, u"G#m"_s, u"A"_s, u"B"_s, u"C#m"_s, u"D#dim"_s});
        row(u"B"_s, {u"B"_s, u"C#m"_s, u"D#m"_s, u"E"_s, u"F#"_s, u"G#m"_s, u"A#dim"_s});
        row(u"F"_s, {u"F"_s, u"Gm"_s, u"Am"_s, u"A#"_s, u"C"_s, u"Dm"_s, u"Edim"_s});
        // F#'s seventh is spelled E#dim, the one place the table leaves the twelve sharp names.
        row(u"F#"_s, {u"F#"_s, u"G#m"_s, u"A#m"_s, u"B"_s, u"C#"_s, u"D#m"_s, u"E#dim"_s});
        row(u"C#"_s, {u"C#"_s, u"D#m"_s, u"Fm"_s, u"F#"_s, u"G#"_s, u"A#m"_s, u"Cdim"_s});
        row(u"G#"_s, {u"G#"_s, u"A#m"_s, u"Cm"_s, u"C#"_s, u"D#"_s, u"Fm"_s, u"Gdim"_s});
        row(u"D#"_s, {u"D#"_s, u"Fm"_s, u"Gm"_s, u"G#"_s, u"A#"_s, u"Cm"_s, u"Ddim"_s});
        row(u"A#"_s, {u"A#"_s, u"Cm"_s, u"Dm"_s, u"D#"_s, u"F"_s, u"Gm"_s, u"Adim"_s});

        // Exact, case-sensitive lookup; no flat-named keys.
        for (const QString &absent : {u"Bb"_s, u"Eb"_s, u"Db"_s, u"g"_s, u"am"_s, u"G "_s, u" G"_s,
                                      u"Gmaj"_s, u"E#"_s, u"Hm"_s, QString()}) {
            QTest::addRow("absent '%s'", qPrintable(absent)) << absent << QStringList();
        }
    }

    void diatonicChords()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, chords);

        QCOMPARE(TransposeEngine::getDiatonicChords(key), chords);
    }

    // Every sharp-spelled chord comes back from a move by n and then by -n.
    void oppositeMovesCancel_data()
    {
        QTest::addColumn<int>("semitones");
        // From −13 to 13: zero, both directions, and one step past an octave each way.
        for (int n = -13; n <= 13; ++n)
            QTest::addRow("%d", n) << n;
    }

    void oppositeMovesCancel()
    {
        QFETCH(int, semitones);

        // Twelve roots, eight suffixes and thirteen basses (none, then the twelve roots) make 1248
        // chords for each n. Flat spellings are left out because they come back sharp.
        const QStringList suffixes = {QString(), u"m"_s,    u"7"_s,   u"m7"_s,
                                      u"maj7"_s, u"sus4"_s, u"dim"_s, u"add9"_s};
        QStringList basses = sharpRoots();
        basses.prepend(QString()); // no bass
        for (const QString &root : sharpRoots()) {
            for (const QString &suffix : suffixes) {
                for (const QString &bass : basses) {
                    const QString chord =
                        root + suffix + (bass.isEmpty() ? QString() : QString(u'/' + bass));
                    const QString moved = TransposeEngine::transposeChord(chord, semitones);
                    const QString back = TransposeEngine::transposeChord(moved, -semitones);
                    // On failure the message shows the chord, its moved form and what came back.
                    QVERIFY2(back == chord,
                             qPrintable(u"%1 -> %2 -> %3"_s.arg(chord, moved, back)));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTransposeEngine)
#include "tst_transpose_engine.moc"
