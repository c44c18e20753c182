/*
 * Tests the list of chord names a chord bar offers and where a custom chord sits in that list.
 * With a key from the table, the list is that key's seven diatonic chords followed by the custom
 * names. With no key, or a key outside the table, the list is the chords marked in the text, each
 * once in order of first appearance, then the custom names. indexOfCustomChord is checked on its
 * own, then against names(), so both must count the same leading chords.
 */
#include "editor/ChordBarChords.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestChordBarChords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("customNames");
        QTest::addColumn<QStringList>("expected");

        // Am's seven diatonic chords in scale order, expected whenever the key is Am whatever the
        // text holds.
        const QStringList am = {u"Am"_s, u"Bdim"_s, u"C"_s, u"Dm"_s, u"Em"_s, u"F"_s, u"G"_s};
        // Marks G, Em, G again, C/E and a D7 padded with spaces, so rows using it check
        // de-duplication and trimming.
        const QString sung = u"[G]ערב [Em]יורד\n[G] [C/E]על [ D7 ]ההר"_s;
        QTest::newRow("diatonic only") << u"Am"_s << QString() << QStringList{} << am;
        QTest::newRow("diatonic then custom, in order")
            << u"Am"_s << QString() << QStringList{u"Am7"_s, u"Esus4"_s}
            << am + QStringList{u"Am7"_s, u"Esus4"_s};
        QTest::newRow("a key: its chords, not the text's")
            << u"Am"_s << sung << QStringList{} << am;
        // The second [G] is dropped and " D7 " comes out as D7; the custom X follows the text's
        // chords.
        QTest::newRow("no key: the text's chords once each, in order, then custom")
            << QString() << sung << QStringList{u"X"_s}
            << QStringList{u"G"_s, u"Em"_s, u"C/E"_s, u"D7"_s, u"X"_s};
        QTest::newRow("flat key is no key: the text's chords")
            << u"Bb"_s << u"[Bb]א [F]ב"_s << QStringList{} << QStringList{u"Bb"_s, u"F"_s};
        // A label, an empty mark, a blank mark and a Hebrew word all give no name, so only [Am]
        // counts.
        QTest::newRow("labels and empty marks are no chords")
            << QString() << u"[Verse 1]\n[]א[ ]ב[פזמון][Am]ג"_s << QStringList{}
            << QStringList{u"Am"_s};
        // "[Am" meets a line break before any "]", so Am is never a mark; only [C] is.
        QTest::newRow("a mark left open on its line")
            << QString() << u"[Am\nב]ג[C]"_s << QStringList{} << QStringList{u"C"_s};
        QTest::newRow("no key, no chords: custom only")
            << QString() << u"שלום"_s << QStringList{u"X"_s} << QStringList{u"X"_s};
        QTest::newRow("nothing at all") << QString() << QString() << QStringList{} << QStringList{};
    }

    void names()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QStringList, customNames);
        QFETCH(QStringList, expected);
        QCOMPARE(ChordBarChords::names(key, text, customNames), expected);
    }

    void indexOfCustomChord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("customIds");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qsizetype>("expected"); // -1 for none

        QTest::newRow("no key, first custom")
            << QString() << QString() << QStringList{u"c1"_s} << u"c1"_s << qsizetype(0);
        // The text's marks G, D, G give two distinct names, so c1 is third, at index 2.
        QTest::newRow("no key, after the text's two chords")
            << QString() << u"[G]א[D]ב[G]"_s << QStringList{u"c1"_s} << u"c1"_s << qsizetype(2);
        // With key Am the text's [G] is ignored: seven diatonic chords take indexes 0 to 6, c1 is
        // 7 and c2 is 8.
        QTest::newRow("after the seven of Am")
            << u"Am"_s << u"[G]"_s << QStringList{u"c1"_s, u"c2"_s} << u"c2"_s << qsizetype(8);
        // Bb is outside the table and the text is empty, so nothing precedes the custom chords and
        // c2 is at 1.
        QTest::newRow("key outside the table")
            << u"Bb"_s << QString() << QStringList{u"c1"_s, u"c2"_s} << u"c2"_s << qsizetype(1);
        QTest::newRow("unknown id")
            << u"Am"_s << QString() << QStringList{u"c1"_s} << u"zz"_s << qsizetype(-1);
        // With no custom ids even an empty id finds nothing.
        QTest::newRow("no custom chords")
            << u"Am"_s << QString() << QStringList{} << QString() << qsizetype(-1);
    }

    void indexOfCustomChord()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QStringList, customIds);
        QFETCH(QString, id);
        QFETCH(qsizetype, expected);

        const std::optional<qsizetype> index =
            ChordBarChords::indexOfCustomChord(key, text, customIds, id);
        // value_or(-1) maps no result to the table's -1.
        QCOMPARE(index.value_or(-1), expected);
        // The index picks that chord from the bar's list.
        if (index) {
            // Each id becomes "name of <id>" and is passed as a custom name, so the name at the
            // returned index must be that id's; in the Am row index 8 gives "name of c2".
            QStringList names = customIds;
            for (QString &name : names)
                name.prepend(u"name of "_s);
            QCOMPARE(ChordBarChords::names(key, text, names).at(*index), u"name of "_s + id);
        }
    }
};

QTEST_APPLESS_MAIN(TestChordBarChords)
#include "tst_chord_bar_chords.moc"
