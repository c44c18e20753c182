// Plain chord sheets read into songs: where each chord lands in its lyric,
// which lines are chords, labels or metadata, right-to-left sheets, and the
// real sheets of tests/core/exchange/data/sheets (their sources are in the
// SOURCES.tsv beside them).

#include "domain/ChordParser.h"
#include "exchange/ChordsOverLyricsReader.h"
#include "exchange/SheetChordLine.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString bodyOf(const Song &song)
{
    return song.versions.value(Song::defaultVersionName());
}

// The one song a sheet gives.
Song onlySong(const QString &text, const QString &fileName = u"sheet.txt"_s)
{
    const QList<Song> songs = ChordsOverLyricsReader::read(text, fileName);
    if (songs.size() != 1)
        qFatal("expected one song, got %d", int(songs.size()));
    return songs.first();
}

QString readSheet(const QString &name)
{
    QFile file(QDir(QStringLiteral(SHEETS_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sheet %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// A chord-marked line as its lyric and, for each chord, the lyric position
// it stands before.
struct Placed
{
    QString lyric;
    QList<qsizetype> positions;
};

Placed placedIn(const QString &line)
{
    Placed placed;
    const QList<ChordBlock> blocks = ChordParser::parseLine(line);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (i > 0 || !blocks.at(i).chord().isEmpty())
            placed.positions.append(placed.lyric.size());
        placed.lyric += blocks.at(i).text();
    }
    return placed;
}

// The words of a text, a bracketed chord being a word of its own wherever
// it stands ("Sc[Am]arborough" is "Scarborough" and "Am"); labels' colons
// and brackets and the "##" of headers left out.
QStringList words(QString text)
{
    static const QRegularExpression chord(uR"(\[([^\[\]]*)\])"_s);
    static const QRegularExpression space(u"\\s+"_s);
    QStringList out;
    for (auto it = chord.globalMatch(text); it.hasNext();)
        out.append(it.next().captured(1));
    text.remove(chord);
    for (QString word : text.split(space, Qt::SkipEmptyParts)) {
        word.remove(u'[').remove(u']');
        while (word.endsWith(u':'))
            word.chop(1);
        if (!word.isEmpty() && word != u"##")
            out.append(word);
    }
    return out;
}

} // namespace

class TestChordsOverLyricsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");

        // Each chord goes before the lyric character in its column.
        QTest::newRow("columns/inside words")
            << u"C       G\nHello there world"_s << u"[C]Hello th[G]ere world"_s;
        QTest::newRow("columns/over a space") << u"C    G\nHello world"_s << u"[C]Hello[G] world"_s;
        QTest::newRow("columns/indented lyric") << u"    G\n  Hello"_s << u"  He[G]llo"_s;
        QTest::newRow("columns/combining mark stays with its letter")
            << u"    G\ncafe\u0301 noir"_s << u"cafe\u0301[G] noir"_s;

        // Past the lyric's end a chord follows it after one space; the lyric
        // is not padded out to the chord's column.
        QTest::newRow("past the end/far") << u"C        G\nHello"_s << u"[C]Hello [G]"_s;
        QTest::newRow("past the end/right after the last letter")
            << u"C    G\nHello"_s << u"[C]Hello [G]"_s;
        QTest::newRow("past the end/several") << u"   C   G  D\nHi"_s << u"Hi [C] [G] [D]"_s;
        QTest::newRow("past the end/trailing spaces are no lyric")
            << u"C      G\nHello   "_s << u"[C]Hello [G]"_s;

        // Tabs stop every 8 columns, in chord lines and lyrics alike.
        QTest::newRow("tabs/chord line")
            << u"\tG\nGo tell it on the mountain"_s << u"Go tell [G]it on the mountain"_s;
        QTest::newRow("tabs/after a chord")
            << u"Am\tC\nSome lyric words"_s << u"[Am]Some lyr[C]ic words"_s;
        QTest::newRow("tabs/lyric") << u"        D\nla\tla"_s << u"la      [D]la"_s;

        QTest::newRow("line ends/crlf") << u"G\r\nHello\r\n"_s << u"[G]Hello"_s;
        QTest::newRow("line ends/cr") << u"G\rHello\rD\rWorld"_s << u"[G]Hello\n[D]World"_s;
        QTest::newRow("line ends/byte order mark") << u"\uFEFFG\nHello"_s << u"[G]Hello"_s;

        // Chords with no lyric right under them stay a line of chords.
        QTest::newRow("alone/at the end") << u"la la\nG   D"_s << u"la la\n[G] [D]"_s;
        QTest::newRow("alone/above a blank line") << u"G\n\nHello"_s << u"[G]\n\nHello"_s;
        QTest::newRow("alone/above another chord line")
            << u"G  D\nEm   C\nHello there"_s << u"[G] [D]\n[Em]Hello[C] there"_s;
        QTest::newRow("alone/bars and a remark")
            << u"| C | G |  (fade out)"_s << u"[|] [C] [|] [G] [|] (fade out)"_s;
        QTest::newRow("marks over a lyric")
            << u"G    D    x2\nla la la"_s << u"[G]la la[D] la [x2]"_s;

        // Words that are chord names too, decided by the lines around them.
        QTest::newRow("lookalike/under a chord line") << u"G\nA"_s << u"[G]A"_s;
        QTest::newRow("lookalike/am i") << u"G    D\nAm I blue"_s << u"[G]Am I [D]blue"_s;
        QTest::newRow("lookalike/over a lyric") << u"A\nWe sing"_s << u"[A]We sing"_s;
        QTest::newRow("lookalike/between blank lines")
            << u"G\nla la\n\nA\n\nla"_s << u"[G]la la\n\nA\n\nla"_s;
        QTest::newRow("lookalike/after a label")
            << u"Intro:\nAm\n\nG\nla"_s << u"## Intro\n[Am]\n\n[G]la"_s;
        QTest::newRow("lookalike/over another lookalike") << u"A\nAm"_s << u"[A]Am"_s;

        // A tab block is kept as it is; chords above it stay chords.
        QTest::newRow("tab block")
            << u"Am\n A|---0---|\n E|--0-0--|"_s << u"[Am]\n A|---0---|\n E|--0-0--|"_s;
    }

    void placement()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);

        QCOMPARE(bodyOf(onlySong(sheet)), expected);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");

        QTest::newRow("bracketed") << u"[Chorus]\nG\nla"_s << u"## Chorus\n[G]la"_s;
        QTest::newRow("bracketed with number") << u"[Verse 1]\nG\nla"_s << u"## Verse 1\n[G]la"_s;
        QTest::newRow("with colon") << u"Verse 2:\nG\nla"_s << u"## Verse 2\n[G]la"_s;
        QTest::newRow("without colon") << u"Chorus\nG\nla"_s << u"## Chorus\n[G]la"_s;
        QTest::newRow("chords after it")
            << u"Intro: Am  C  | G |"_s << u"## Intro\n[Am] [C] [|] [G] [|]"_s;
        QTest::newRow("czech refrain") << u"Refrén:\nG\nla"_s << u"## Refrén\n[G]la"_s;
        QTest::newRow("one letter") << u"R:\nG\nla"_s << u"## R\n[G]la"_s;
        QTest::newRow("repeat count") << u"Chorus x2\nG\nla"_s << u"## Chorus x2\n[G]la"_s;
        QTest::newRow("hebrew") << u"פזמון:\nG\nלה"_s << u"## פזמון\n[G]לה"_s;
        QTest::newRow("number alone") << u"2.\nG\nla"_s << u"## 2.\n[G]la"_s;
        QTest::newRow("number then chords") << u"2. Am  G\nla"_s << u"## 2.\n[Am] [G]\nla"_s;

        // A label written before the lyric on the same line: the chords
        // above count its columns, and one over the label itself goes to the
        // lyric's start.
        QTest::newRow("glued/number")
            << u"   C    G\n1. Když jsem byl"_s << u"## 1.\n[C]Když [G]jsem byl"_s;
        QTest::newRow("glued/chord over the label")
            << u"C     G\nR: la la la"_s << u"## R\n[C]la [G]la la"_s;
        QTest::newRow("glued/no chords") << u"R: la la"_s << u"## R\nla la"_s;

        // Lyrics that begin like a label.
        QTest::newRow("lyric/label word then words")
            << u"Chorus girls were dancing"_s << u"Chorus girls were dancing"_s;
        QTest::newRow("lyric/longer word") << u"Tagline here"_s << u"Tagline here"_s;
        QTest::newRow("lyric/plural") << u"Verses of old"_s << u"Verses of old"_s;
        QTest::newRow("lyric/letter alone") << u"R"_s << u"R"_s;
    }

    void sections()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);

        QCOMPARE(bodyOf(onlySong(sheet)), expected);
    }

    void metadata_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("body");

        // Capo, tuning and the like have no field in a song: they stay text.
        QTest::newRow("fields") << u"Title: Aura Lee\nArtist: George Poulton\nKey: C\nCapo: 2\n\n"
                                   u"C\nAs the blackbird"_s
                                << u"Aura Lee"_s << u"George Poulton"_s << u"C"_s
                                << u"Capo: 2\n\n[C]As the blackbird"_s;
        QTest::newRow("fields on one line")
            << u"Tuning: G C E A | Key: Am | Capo: No capo\n\nAm\nThere"_s << u"riff.v2"_s
            << QString() << u"Am"_s << u"Tuning: G C E A | Capo: No capo\n\n[Am]There"_s;
        QTest::newRow("names in any case")
            << u"TITLE: X\nby: Y\nG\nla"_s << u"X"_s << u"Y"_s << QString() << u"[G]la"_s;
        QTest::newRow("hebrew names") << u"שם השיר: ירושלים\nביצוע: שולי\nסולם: Am\nAm\nלה"_s
                                      << u"ירושלים"_s << u"שולי"_s << u"Am"_s << u"[Am]לה"_s;

        QTest::newRow("key/minor spelled out")
            << u"Key: A minor\nG\nla"_s << u"riff.v2"_s << QString() << u"Am"_s << u"[G]la"_s;
        QTest::newRow("key/major spelled out")
            << u"Key: F# major\nG\nla"_s << u"riff.v2"_s << QString() << u"F#"_s << u"[G]la"_s;
        QTest::newRow("key/german h")
            << u"Key: Hm\nG\nla"_s << u"riff.v2"_s << QString() << u"Bm"_s << u"[G]la"_s;
        QTest::newRow("key/german sharp")
            << u"Key: Fis\nG\nla"_s << u"riff.v2"_s << QString() << u"F#"_s << u"[G]la"_s;
        QTest::newRow("key/not a key stays text")
            << u"Key: see below\nG\nla"_s << u"riff.v2"_s << QString() << QString()
            << u"Key: see below\n[G]la"_s;

        // No title field: the lines at the top, else the file's name (a
        // lyric line is no title: the first one is in noTitleNorFileName).
        QTest::newRow("title/lines at the top")
            << u"Aura Lee\nby George Poulton\n\nC\nAs the blackbird"_s << u"Aura Lee"_s
            << u"George Poulton"_s << QString() << u"[C]As the blackbird"_s;
        QTest::newRow("title/one line at the top")
            << u"Aura Lee\n\n[Verse]\nC\nAs the blackbird"_s << u"Aura Lee"_s << QString()
            << QString() << u"## Verse\n[C]As the blackbird"_s;
        QTest::newRow("title/file name, not the first lyric")
            << u"G\nHello there\nD\nWorld"_s << u"riff.v2"_s << QString() << QString()
            << u"[G]Hello there\n[D]World"_s;
        QTest::newRow("title/file name, not a lyric after a glued label")
            << u"R: la la\nG\nmore"_s << u"riff.v2"_s << QString() << QString()
            << u"## R\nla la\n[G]more"_s;
        QTest::newRow("title/file name")
            << u"G  D\nEm  C"_s << u"riff.v2"_s << QString() << QString() << u"[G] [D]\n[Em] [C]"_s;
    }

    void metadata()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, key);
        QFETCH(QString, body);

        const Song song = onlySong(sheet, u"riff.v2.txt"_s);
        QCOMPARE(song.title, title);
        QCOMPARE(song.artist, artist);
        QCOMPARE(song.originalKey, key);
        QCOMPARE(bodyOf(song), body);
    }

    void aTitleAfterTheSongStartsTheNext()
    {
        const QList<Song> songs = ChordsOverLyricsReader::read(
            u"Title: One\nKey: G\nG\nla\n\nTitle: Two\nD\nda\n"_s, u"two.txt"_s);

        QCOMPARE(songs.size(), 2);
        QCOMPARE(songs.at(0).title, u"One"_s);
        QCOMPARE(songs.at(0).originalKey, u"G"_s);
        QCOMPARE(bodyOf(songs.at(0)), u"[G]la"_s);
        QCOMPARE(songs.at(1).title, u"Two"_s);
        QCOMPARE(songs.at(1).originalKey, QString());
        QCOMPARE(bodyOf(songs.at(1)), u"[D]da"_s);
        QVERIFY(songs.at(0).id != songs.at(1).id);
        QCOMPARE(songs.at(0).id.size(), 36);
        QCOMPARE(songs.at(0).versions.keys(), QStringList{Song::defaultVersionName()});
    }

    void nothingToReadGivesNoSong_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank lines") << u"\n  \r\n\t\n"_s;
    }

    void nothingToReadGivesNoSong()
    {
        QFETCH(QString, sheet);
        QVERIFY(ChordsOverLyricsReader::read(sheet, u"x.txt"_s).isEmpty());
    }

    void manySongsInOneSheet()
    {
        QString sheet;
        for (int i = 0; i < 10000; ++i)
            sheet += u"Title: Song %1\nG    D\nla la la\n\n"_s.arg(i);

        const QList<Song> songs = ChordsOverLyricsReader::read(sheet, u"all.txt"_s);

        QCOMPARE(songs.size(), 10000);
        QCOMPARE(songs.last().title, u"Song 9999"_s);
        QCOMPARE(bodyOf(songs.last()), u"[G]la la[D] la"_s);
    }

    // Whatever the text, reading ends with songs that hold it; nothing
    // grows out of proportion.
    void oddText_data()
    {
        QTest::addColumn<QString>("sheet");

        QTest::newRow("nul characters") << u"G\nla\u0000la\n\u0000\u0000"_s;
        QTest::newRow("lone surrogates")
            << QString(u"G   D\nla "_s + QChar(0xD800) + u" la\n"_s + QChar(0xDC00));
        QTest::newRow("control characters") << u"\u0001\u0002\f\v\nG\n\u0007"_s;
        QTest::newRow("open parentheses") << QString(200000, u'(');
        QTest::newRow("spaced open parentheses") << u"( "_s.repeated(100000);
        QTest::newRow("bars") << u"|"_s.repeated(200000);
        QTest::newRow("long chord run") << u"G "_s.repeated(100000) + u"\nla"_s;
        QTest::newRow("unclosed bracket at the end") << u"[Chorus]\nG\nla\n[Verse"_s;
        QTest::newRow("carriage returns") << QString(100000, u'\r');
    }

    void oddText()
    {
        QFETCH(QString, sheet);

        qsizetype size = 0;
        for (const Song &song : ChordsOverLyricsReader::read(sheet, u"odd.txt"_s))
            size += bodyOf(song).size() + song.title.size();
        QVERIFY(size <= 2 * sheet.size() + 16);
        ChordsOverLyricsReader::looksLikeSheet(sheet);
    }

    // Tabs far out on a line are single spaces: a line of tabs does not grow
    // eightfold.
    void tabsFarOutDoNotGrowTheText()
    {
        const QString sheet = u"la\t"_s + QString(100000, u'\t') + u"la"_s;
        const QString body = bodyOf(onlySong(sheet));
        QVERIFY(body.size() < 102000);
        QVERIFY(body.startsWith(u"la      "_s));
    }

    // Sheets typed in a right-to-left editor: the chord line is one
    // left-to-right run hanging from the right margin, so the chord typed
    // last stands over the Hebrew line's first word.
    void rightToLeft_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first chord typed last") << u"G   Am\nשלום עולם"_s << u"[Am]שלום [G]עולם"_s;
        QTest::newRow("leading spaces stand at the right")
            << u"    G   Am\nאני הולך הביתה"_s << u"אני [Am]הולך [G]הביתה"_s;
        QTest::newRow("past the end") << u"D       Am\nלה"_s << u"[Am]לה [D]"_s;
        QTest::newRow("points take no column") << u"G   Am\nשָׁלוֹם עוֹלָם"_s << u"[Am]שָׁלוֹם [G]עוֹלָם"_s;
        QTest::newRow("chords alone read from the right")
            << u"Am\nשלום\n\nG  D  Am"_s << u"[Am]שלום\n\n[Am] [D] [G]"_s;
        QTest::newRow("bars outside the run read from the right")
            << u"Am\nשלום\n\n| G | Am |"_s << u"[Am]שלום\n\n[|] [Am] [|] [G] [|]"_s;
        QTest::newRow("a latin line counts from the left")
            << u"Am\nשלום\nG\nעולם\n\nG    D\nHello world"_s
            << u"[Am]שלום\n[G]עולם\n\n[G]Hello[D] world"_s;
    }

    void rightToLeft()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);

        QCOMPARE(bodyOf(onlySong(sheet)), expected);
    }

    // A Hebrew song as it is stored after typing it in a right-to-left
    // editor, read whole.
    void hebrewSong()
    {
        const QString sheet = u"שם השיר: הבית שלנו\n"
                              u"ביצוע: להקת הגשר\n"
                              u"סולם: Em\n"
                              u"\n"
                              u"בית 1:\n"
                              u"C     Em\n"
                              u"יש לנו בית\n"
                              u"D   C  G\n"
                              u"על ההר הירוק\n"
                              u"\n"
                              u"פזמון:\n"
                              u"Em  D  C\n"_s;
        const Song song = onlySong(sheet, u"bayit.txt"_s);

        QCOMPARE(song.title, u"הבית שלנו"_s);
        QCOMPARE(song.artist, u"להקת הגשר"_s);
        QCOMPARE(song.originalKey, u"Em"_s);
        QCOMPARE(bodyOf(song), u"## בית 1\n"
                               u"[Em]יש לנו [C]בית\n"
                               u"[G]על [C]ההר [D]הירוק\n"
                               u"\n"
                               u"## פזמון\n"
                               u"[C] [D] [Em]"_s);
    }

    void looksLikeSheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sheet");

        QTest::newRow("chords over a lyric") << u"G   D\nHello world"_s << true;
        QTest::newRow("chord rows") << u"| C | G |\n| Am | F |"_s << true;
        QTest::newRow("hebrew") << u"G   Am\nשלום עולם"_s << true;
        QTest::newRow("prose") << u"Dear friend,\nI write to you.\n"_s << false;
        QTest::newRow("one chord line alone") << u"G"_s << false;
        QTest::newRow("inline chords") << u"[G]Hello [D]world\n[C]Bye"_s << false;
        QTest::newRow("chordpro directives") << u"{title: X}\nG\nHello"_s << false;
        QTest::newRow("json") << u"[{\"id\": \"x\", \"title\": \"G\"}]"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void looksLikeSheet()
    {
        QFETCH(QString, text);
        QFETCH(bool, sheet);

        QCOMPARE(ChordsOverLyricsReader::looksLikeSheet(text), sheet);
    }

    // A .txt file of inline "[G]" chords with no directive at all is
    // ChordPro, not a sheet: the importer must not take it for one.
    void inlineChordsInATextFileAreNoSheet()
    {
        QVERIFY(!ChordsOverLyricsReader::looksLikeSheet(
            readSheet(u"cp27-moxie-come-thou-fount.txt"_s)));
    }

    // Without a file name (a text that came from no file) the first lyric
    // names the song.
    void noTitleNorFileName()
    {
        QCOMPARE(onlySong(u"G\nHello there\nD\nWorld"_s, QString()).title, u"Hello there"_s);
        QCOMPARE(onlySong(u"R: la la\nG\nmore"_s, QString()).title, u"la la"_s);
    }

    void realSheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("col01") << u"col01-ukesongbook-house-rising-sun.txt"_s
                               << u"col01-ukesongbook-house-rising-sun"_s << u"Am"_s
                               << QStringList{
                                      u"There [Am]is a [C]house in [D]New Orleans [F]"_s,
                                      u"## Intro"_s,
                                      u"[Am] [C] [D] [F] [Am] [E] [Am] [E]"_s,
                                      u"[Am]Down in [E]New Or-[Am]leans."_s,
                                      u"## Outro"_s,
                                      u" A|------0---------3---------0---------0---|"_s,
                                      u"Organ Solo ( For about 12- 16 bars )"_s,
                                  };
        QTest::newRow("col02") << u"col02-ukesongbook-aura-lee.txt"_s
                               << u"col02-ukesongbook-aura-lee"_s << u"C"_s
                               << QStringList{u"## Intro"_s,
                                              u"[|] [C] [|] [Am] [|] [F] [|] [G7] [|] [C] [|]"_s,
                                              u"## Verse"_s, u"[G7]And swallows[C] in the air"_s};
        QTest::newRow("col03") << u"col03-ukesongbook-fr-frere-jacques.txt"_s
                               << u"col03-ukesongbook-fr-frere-jacques"_s << u"C"_s
                               << QStringList{u"[C]Frère Jacques"_s,
                                              u"[C]Ding, dan[G7]g, do[C]ng"_s};
        QTest::newRow("col04") << u"col04-ukesongbook-michael-row.txt"_s
                               << u"col04-ukesongbook-michael-row"_s << u"C"_s
                               << QStringList{u"[G7]Hallelujah [C]"_s};
        QTest::newRow("col05") << u"col05-fangohr-scarborough-fair.txt"_s
                               << u"col05-fangohr-scarborough-fair"_s << QString()
                               << QStringList{u"[Am]Are you go[G]ing to Sc[Am]arborough Fair?"_s};
    }

    // Every real sheet: its title and key, lines checked by eye, every word
    // of the file kept (chords as chords), and every lyric that stood under
    // a chord line carrying those chords at their columns.
    void realSheets()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(QStringList, lines);

        const QString sheet = readSheet(file);
        QVERIFY(ChordsOverLyricsReader::looksLikeSheet(sheet));
        const Song song = onlySong(sheet, file);
        QCOMPARE(song.title, title);
        QCOMPARE(song.artist, QString());
        QCOMPARE(song.originalKey, key);
        const QStringList body = bodyOf(song).split(u'\n');
        for (const QString &line : lines)
            QVERIFY2(body.contains(line), qPrintable(line));

        // Every word: the song's words with its chords taken out of their
        // brackets, plus what went into the song's fields.
        QHash<QString, int> kept;
        for (const QString &word : words(bodyOf(song) + u' ' + song.title))
            ++kept[word];
        // The key went into its field, with the separator before it.
        if (!key.isEmpty()) {
            kept[u"Key"_s] += 1;
            kept[key] += 1;
            if (sheet.contains(u"| Key:"_s))
                kept[u"|"_s] += 1;
        }
        for (const QString &word : words(sheet))
            QVERIFY2(kept[word]-- > 0, qPrintable(u"lost: "_s + word));

        // Every lyric under a chord line, with each chord at its column (or
        // at the end, past it).
        const QStringList source = sheet.split(u'\n');
        QList<Placed> placedLines;
        for (const QString &line : body)
            placedLines.append(placedIn(line));
        int checked = 0;
        for (qsizetype i = 0; i + 1 < source.size(); ++i) {
            const auto chords = SheetChordLine::read(source.at(i));
            const QString lyric = source.at(i + 1).trimmed();
            if (!chords || lyric.isEmpty() || SheetChordLine::read(source.at(i + 1)))
                continue;
            QList<qsizetype> expected;
            for (const SheetChordLine::Token &token : *chords)
                expected.append(std::min(token.column, lyric.size()));
            const auto found =
                std::find_if(placedLines.cbegin(), placedLines.cend(), [&](const Placed &p) {
                    return p.lyric.trimmed() == lyric && p.positions.size() == expected.size();
                });
            QVERIFY2(found != placedLines.cend(), qPrintable(lyric));
            QList<qsizetype> positions = found->positions;
            // A chord past the end follows the space put before it.
            for (qsizetype &p : positions)
                p = std::min(p, lyric.size());
            QCOMPARE(positions, expected);
            ++checked;
        }
        QVERIFY(checked > 0);
    }

    // A passage pasted into the editor keeps every line as written, its
    // title and metadata included, and takes its chords inline as a song's
    // lines would; a Hebrew passage reads its columns from the right.
    void aPassageKeepsEveryLine_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");

        QTest::newRow("title and key stay")
            << u"Walking Song\n\nKey: G\nG       C\nWalking down the road\n"_s
            << u"Walking Song\n\nKey: G\n[G]Walking [C]down the road"_s;
        QTest::newRow("hebrew") << u"G   Am\nשלום עולם\n"_s << u"[Am]שלום [G]עולם"_s;
    }
    void aPassageKeepsEveryLine()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        QVERIFY(ChordsOverLyricsReader::looksLikeSheet(sheet));
        QCOMPARE(ChordsOverLyricsReader::chordMarkedText(sheet), expected);
    }
};

QTEST_APPLESS_MAIN(TestChordsOverLyricsReader)
#include "tst_chords_over_lyrics_reader.moc"
