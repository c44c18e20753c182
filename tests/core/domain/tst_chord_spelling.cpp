#include "domain/ChordSpelling.h"
#include "domain/TransposeEngine.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Choice = ChordSpelling::Choice;
Q_DECLARE_METATYPE(ChordSpelling::Choice)

class TestChordSpelling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transposeChord_data()
    {
        QTest::addColumn<QString>("chord");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("key"); // the key the chord is written in
        QTest::addColumn<QString>("expected");

        // A song in C up three semitones is in Eb.
        for (const auto &[from, to] : {std::pair{u"C"_s, u"Eb"_s},
                                       {u"F"_s, u"Ab"_s},
                                       {u"G7"_s, u"Bb7"_s},
                                       {u"Am"_s, u"Cm"_s},
                                       {u"Am/G"_s, u"Cm/Bb"_s},
                                       {u"C/E"_s, u"Eb/G"_s}}) {
            QTest::addRow("C+3 by key: %s", qPrintable(from))
                << from << 3 << Choice::ByKey << u"C"_s << to;
        }
        QTest::newRow("sharps as ever") << u"C"_s << 3 << Choice::Sharps << u"C"_s << u"D#"_s;
        QTest::newRow("flats, every part")
            << u"A/C#"_s << 1 << Choice::Flats << QString() << u"Bb/D"_s;
        QTest::newRow("flats, three parts")
            << u"C/E/G"_s << 1 << Choice::Flats << QString() << u"Db/F/Ab"_s;
        QTest::newRow("flats keep the suffix")
            << u"Fm7b5"_s << 1 << Choice::Flats << QString() << u"Gbm7b5"_s;
        QTest::newRow("flats at 0 undo the engine's sharp")
            << u"Bb"_s << 0 << Choice::Flats << QString() << u"Bb"_s;
        QTest::newRow("natural roots stay") << u"C"_s << 2 << Choice::Flats << QString() << u"D"_s;
        QTest::newRow("E# is not the engine's")
            << u"E#"_s << 2 << Choice::Flats << QString() << u"E#"_s;
        QTest::newRow("no chord") << u"N.C."_s << 2 << Choice::Flats << QString() << u"N.C."_s;
        QTest::newRow("a part that is no chord")
            << u"C6/9"_s << 1 << Choice::Flats << QString() << u"Db6/9"_s;
        // Sharp keys stay sharp, flat keys go flat, minors by their
        // relative major.
        QTest::newRow("G up to A") << u"C#m"_s << 2 << Choice::ByKey << u"G"_s << u"D#m"_s;
        QTest::newRow("G up to Ab") << u"C"_s << 1 << Choice::ByKey << u"G"_s << u"Db"_s;
        QTest::newRow("Am up to Bbm") << u"E7"_s << 1 << Choice::ByKey << u"Am"_s << u"F7"_s;
        QTest::newRow("Am up to Bbm, the III")
            << u"C"_s << 1 << Choice::ByKey << u"Am"_s << u"Db"_s;
        QTest::newRow("Em up to Fm") << u"D"_s << 1 << Choice::ByKey << u"Em"_s << u"Eb"_s;
        QTest::newRow("Dm up to Em") << u"A#"_s << 2 << Choice::ByKey << u"Dm"_s << u"C"_s;
        QTest::newRow("Dm up to Em, the V") << u"A7"_s << 2 << Choice::ByKey << u"Dm"_s << u"B7"_s;
        QTest::newRow("Bb down to A") << u"Eb"_s << -1 << Choice::ByKey << u"Bb"_s << u"D"_s;
        QTest::newRow("Bb down to A, the VI")
            << u"Gm"_s << -1 << Choice::ByKey << u"Bb"_s << u"F#m"_s;
        QTest::newRow("D up to Gb") << u"A"_s << 4 << Choice::ByKey << u"D"_s << u"Db"_s;
        QTest::newRow("a key written with a sharp")
            << u"C"_s << 0 << Choice::ByKey << u"A#"_s << u"C"_s;
        QTest::newRow("no key keeps sharps")
            << u"C"_s << 1 << Choice::ByKey << QString() << u"C#"_s;
        QTest::newRow("unknown key keeps sharps")
            << u"C"_s << 1 << Choice::ByKey << u"H"_s << u"C#"_s;
    }

    void transposeChord()
    {
        QFETCH(QString, chord);
        QFETCH(int, semitones);
        QFETCH(Choice, choice);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ChordSpelling::transposeChord(chord, semitones, choice, key), expected);
    }

    // Every spelling of every key of the picker, and the flat names.
    void keyUsesFlats_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("flats");

        const QStringList flatKeys{u"F"_s,   u"Bb"_s,    u"A#"_s, u"Eb"_s,  u"D#"_s,  u"Ab"_s,
                                   u"G#"_s,  u"Db"_s,    u"C#"_s, u"Gb"_s,  u"F#"_s,  u"Dm"_s,
                                   u"Gm"_s,  u"Cm"_s,    u"Fm"_s, u"Bbm"_s, u"A#m"_s, u"Ebm"_s,
                                   u"D#m"_s, u"Fmaj7"_s, u"Cm7"_s};
        const QStringList sharpKeys{u"C"_s,   u"G"_s,   u"D"_s,     u"A"_s,    u"E"_s,
                                    u"B"_s,   u"Am"_s,  u"Em"_s,    u"Bm"_s,   u"F#m"_s,
                                    u"C#m"_s, u"G#m"_s, u"Cmaj7"_s, QString(), u"am"_s};
        for (const QString &key : flatKeys)
            QTest::addRow("flat %s", qPrintable(key)) << key << true;
        for (const QString &key : sharpKeys)
            QTest::addRow("sharp '%s'", qPrintable(key)) << key << false;
    }

    void keyUsesFlats()
    {
        QFETCH(QString, key);
        QFETCH(bool, flats);
        QCOMPARE(ChordSpelling::keyUsesFlats(key), flats);
    }

    void transposeText()
    {
        const QString text = u"## [C]פתיחה\n[C]שלום [G7]עולם [Am/G]\n[]ו[ N.C. ]"_s;
        QCOMPARE(ChordSpelling::transposeText(text, 3, Choice::ByKey, u"C"_s),
                 u"## [Eb]פתיחה\n[Eb]שלום [Bb7]עולם [Cm/Bb]\n[]ו[ N.C. ]"_s);
        // The default choice and a sharp target are the engine's, exactly.
        for (int semitones : {-13, -1, 1, 2, 6, 11}) {
            QCOMPARE(ChordSpelling::transposeText(text, semitones, Choice::Sharps, u"C"_s),
                     TransposeEngine::transposeText(text, semitones));
        }
        QCOMPARE(ChordSpelling::transposeText(text, 2, Choice::ByKey, u"C"_s),
                 TransposeEngine::transposeText(text, 2));
        // Not transposed, not respelled.
        const QString sharps = u"[A#]x [C#m]y"_s;
        QCOMPARE(ChordSpelling::transposeText(sharps, 0, Choice::Flats), sharps);
    }

    // A line of a song in C major and one in A minor, moved into every key
    // with "by key": the tonic, IV (iv), V7, vi (VI) and a slash bass land
    // on the flat keys (Db Eb F Ab Bb Gb, Bbm Cm Dm Ebm Fm Gm) with flats,
    // on the rest with sharps.
    void byKeyIntoEveryKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expected");

        const QString major = u"[C] [F] [G7] [Am] [C/E]"_s;
        const QStringList majors{u"[C] [F] [G7] [Am] [C/E]"_s, u"[Db] [Gb] [Ab7] [Bbm] [Db/F]"_s,
                                 u"[D] [G] [A7] [Bm] [D/F#]"_s, u"[Eb] [Ab] [Bb7] [Cm] [Eb/G]"_s,
                                 u"[E] [A] [B7] [C#m] [E/G#]"_s, u"[F] [Bb] [C7] [Dm] [F/A]"_s,
                                 // Gb's IV is Cb in print; a natural root is never respelled.
                                 u"[Gb] [B] [Db7] [Ebm] [Gb/Bb]"_s, u"[G] [C] [D7] [Em] [G/B]"_s,
                                 u"[Ab] [Db] [Eb7] [Fm] [Ab/C]"_s, u"[A] [D] [E7] [F#m] [A/C#]"_s,
                                 u"[Bb] [Eb] [F7] [Gm] [Bb/D]"_s, u"[B] [E] [F#7] [G#m] [B/D#]"_s};
        const QString minor = u"[Am] [Dm] [E7] [F] [G/B]"_s;
        const QStringList minors{
            u"[Am] [Dm] [E7] [F] [G/B]"_s,     u"[Bbm] [Ebm] [F7] [Gb] [Ab/C]"_s,
            u"[Bm] [Em] [F#7] [G] [A/C#]"_s,   u"[Cm] [Fm] [G7] [Ab] [Bb/D]"_s,
            u"[C#m] [F#m] [G#7] [A] [B/D#]"_s, u"[Dm] [Gm] [A7] [Bb] [C/E]"_s,
            u"[Ebm] [Abm] [Bb7] [B] [Db/F]"_s, u"[Em] [Am] [B7] [C] [D/F#]"_s,
            u"[Fm] [Bbm] [C7] [Db] [Eb/G]"_s,  u"[F#m] [Bm] [C#7] [D] [E/G#]"_s,
            u"[Gm] [Cm] [D7] [Eb] [F/A]"_s,    u"[G#m] [C#m] [D#7] [E] [F#/A#]"_s};
        for (int semitones = 0; semitones < 12; ++semitones) {
            QTest::addRow("C +%d", semitones)
                << u"C"_s << major << semitones << majors.at(semitones);
            QTest::addRow("Am +%d", semitones)
                << u"Am"_s << minor << semitones << minors.at(semitones);
        }
        // Down is the same key as up by the rest of the octave; a key
        // written with a flat is the same key as its sharp.
        QTest::newRow("C -9 is Eb") << u"C"_s << major << -9 << majors.at(3);
        QTest::newRow("Bb written as A#, +1")
            << u"A#"_s << u"[A#] [D#] [F7] [Gm] [A#/D]"_s << 1 << majors.at(11);
        QTest::newRow("Eb +0 keeps what is written")
            << u"Eb"_s << u"[D#] [Ab]"_s << 0 << u"[D#] [Ab]"_s;
        // Without a key there is nothing to spell by: the engine's sharps.
        QTest::newRow("no key, +3") << QString() << major << 3 << u"[D#] [G#] [A#7] [Cm] [D#/G]"_s;
        QTest::newRow("no key, minor +1")
            << QString() << minor << 1 << u"[A#m] [D#m] [F7] [F#] [G#/C]"_s;
    }

    void byKeyIntoEveryKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, semitones);
        QFETCH(QString, expected);
        QCOMPARE(ChordSpelling::transposeText(text, semitones, Choice::ByKey, key), expected);
    }

    // "flats" names each of the five black keys by its flat, also in a
    // bass, whatever the key.
    void flatsForEveryBlackKey()
    {
        QCOMPARE(ChordSpelling::transposeText(u"[C] [C#m/G#] [D#7] [F#] [G#/C] [A#sus4]"_s, 12,
                                              Choice::Flats, u"E"_s),
                 u"[C] [Dbm/Ab] [Eb7] [Gb] [Ab/C] [Bbsus4]"_s);
    }

    void names()
    {
        for (Choice choice : {Choice::Sharps, Choice::Flats, Choice::ByKey})
            QCOMPARE(ChordSpelling::fromName(ChordSpelling::name(choice)), choice);
        QCOMPARE(ChordSpelling::name(Choice::ByKey), u"key"_s);
        QVERIFY(!ChordSpelling::fromName(u"Flats"_s));
        QVERIFY(!ChordSpelling::fromName(QString()));
    }
};

QTEST_GUILESS_MAIN(TestChordSpelling)
#include "tst_chord_spelling.moc"
