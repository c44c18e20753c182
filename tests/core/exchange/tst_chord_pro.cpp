// ChordPro in and out: what each directive becomes in a song, and songs
// written and read back unchanged.

#include "exchange/ChordProReader.h"
#include "exchange/ChordProWriter.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a test compares of a read song, in one line each field.
QString describe(const Song &song)
{
    // Puts title, artist, original key, then each version's name, key entry and text on separate
    // lines, so a single QCOMPARE shows every field that differs; the id is left out because the
    // reader assigns new ids.
    QStringList parts{u"title=" + song.title, u"artist=" + song.artist, u"key=" + song.originalKey};
    for (const auto &[name, text] : song.versions) {
        parts.append(u"version=" + name + u" key=" + song.versionKeys.value(name));
        parts.append(text);
    }
    return parts.join(u'\n');
}

std::shared_ptr<const Song> songOf(const QString &title, const QString &artist, const QString &key,
                                   const OrderedStringMap &versions,
                                   const OrderedStringMap &versionKeys = {})
{
    // Every song gets the same id "id"; comparisons go through describe(), which ignores ids, so
    // that does not matter here.
    return std::make_shared<const Song>(u"id"_s, Song::Changes{
                                                     .title = title,
                                                     .artist = artist,
                                                     .versions = versions,
                                                     .originalKey = key,
                                                     .versionKeys = versionKeys,
                                                 });
}

} // namespace

// The readsOneSong rows read each file as a single song whose whole text lands in the default
// version.
class ChordProTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOneSong_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        // Directive names match in any case and may be followed by a colon or a space; the blank
        // line after the header directives does not reach the text.
        QTest::newRow("fields, any case, colon or space")
            << u"{Title Amazing}\n{ARTIST: Someone}\n{Key:G}\n\n[G]line"_s << u"Amazing"_s
            << u"Someone"_s << u"G"_s << u"[G]line"_s;
        // "t" works as a short title; an artist directive with an empty value leaves the artist
        // empty.
        QTest::newRow("short title, empty artist")
            << u"{t: Short}\n{artist: }\nla"_s << u"Short"_s << QString() << QString() << u"la"_s;
        // A repeated artist directive adds to the first one, joined by ", ", instead of replacing
        // it.
        QTest::newRow("two artists") << u"{t:x}\n{artist: A}\n{artist: B}\nla"_s << u"x"_s
                                     << u"A, B"_s << QString() << u"la"_s;
        // meta title and meta artist fill the fields, while meta genre stays in the text exactly
        // as written.
        QTest::newRow("meta form")
            << u"{meta: title Meta T}\n{meta: artist M}\n{meta: genre Hymn}"_s << u"Meta T"_s
            << u"M"_s << QString() << u"{meta: genre Hymn}"_s;
        // A lower-case key letter is read as minor, so "a" becomes "Am".
        QTest::newRow("lower-case key is minor")
            << u"{t:x}\n{key: a}\nla"_s << u"x"_s << QString() << u"Am"_s << u"la"_s;
        // Section directives become "## " headers: soc gives Chorus, a plain value or a label=
        // attribute names the section, and end directives leave no line. The blank line between
        // sections is kept.
        QTest::newRow("sections, short and long, labels and defaults")
            << u"{t:x}\n{soc}\n[C]la\n{eoc}\n\n{sov: Verse 2}\nlyric\n{eov}\n"
               u"{start_of_bridge label=\"Middle\"}\nb\n{end_of_bridge}\n"
               u"{start_of_pre_chorus}\np\n{end_of_pre_chorus}\n{sot}\ne|--0--|\n{eot}"_s
            << u"x"_s << QString() << QString()
            << u"## Chorus\n[C]la\n\n## Verse 2\nlyric\n## Middle\nb\n## Pre chorus\np\n"
               u"## Tab\ne|--0--|"_s;
        // In this Hebrew song the default section names come out in Hebrew, and a {chorus} recall
        // adds only another header, not the chorus lines.
        QTest::newRow("Hebrew section names and chorus recall")
            << u"{title: שיר}\n{soc}\n[Am]לה לה\n{eoc}\nבית\n{chorus}\n{sov}\nעוד"_s << u"שיר"_s
            << QString() << QString() << u"## פזמון\n[Am]לה לה\nבית\n## פזמון\n## בית\nעוד"_s;
        // A bare recall reuses the label of the chorus above it; a recall with its own value uses
        // that value instead.
        QTest::newRow("recall takes the chorus's label")
            << u"{t:x}\n{soc: Refrén}\nr\n{eoc}\nv\n{chorus}\n{chorus: Twice}"_s << u"x"_s
            << QString() << QString() << u"## Refrén\nr\nv\n## Refrén\n## Twice"_s;
        // All four comment forms become headers, while an empty comment is dropped entirely.
        QTest::newRow("comments become headers, empty ones nothing")
            << u"{t:x}\n{c: Rit.}\n{CI:Slowly}\n{cb: Box}\n{gc: Capo 2}\n{comment:}\nla"_s << u"x"_s
            << QString() << QString() << u"## Rit.\n## Slowly\n## Box\n## Capo 2\nla"_s;
        // Only a '#' in the first column marks a file comment, even when followed by "## "; an
        // indented '#' line is kept as text.
        QTest::newRow("file comments left out")
            << u"# made by hand\n{t:x}\n## not a header here\nla\n #kept, not at the start"_s
            << u"x"_s << QString() << QString() << u"la\n #kept, not at the start"_s;
        // Unknown directives, and known ones with an empty value, pass through unchanged instead
        // of being dropped.
        QTest::newRow("unknown directives stay as written")
            << u"{t:x}\n{x_custom foo}\n{range: }\n{capo: }\nla"_s << u"x"_s << QString()
            << QString() << u"{x_custom foo}\n{range: }\n{capo: }\nla"_s;
        // Facts that have no song field are written back as "Label: value" lines in the text.
        QTest::newRow("facts without a field read as labelled lines")
            << u"{t:x}\n{CAPO:2}\n{st: Sub}\n{meta: tempo 120}\n{composer Someone Else}\nla"_s
            << u"x"_s << QString() << QString()
            << u"Capo: 2\nSubtitle: Sub\nTempo: 120\nComposer: Someone Else\nla"_s;
        // Text inside brackets is copied unchanged: annotations, slash chords, and a bracket at
        // the end of a line.
        QTest::newRow("chords and annotations where they stand")
            << u"{t:x}\nAm[F]azing [*Rit.]grace[F/C][C]\n[G] [D] [C]\nThe silent Word.[Chorus]"_s
            << u"x"_s << QString() << QString()
            << u"Am[F]azing [*Rit.]grace[F/C][C]\n[G] [D] [C]\nThe silent Word.[Chorus]"_s;
        // An unclosed bracket or brace at the end of the file is kept as text and does not swallow
        // the lines around it.
        QTest::newRow("unclosed bracket and brace at the end")
            << u"{t:x}\nla [Am\n{title"_s << u"x"_s << QString() << QString()
            << u"la [Am\n{title"_s;
        // Braces that do not start with a directive name, including empty and numeric ones, stay
        // as text.
        QTest::newRow("braces that are no directive")
            << u"{t:x}\n{G7/B}\n{}\n{: x}\n{1 2}"_s << u"x"_s << QString() << QString()
            << u"{G7/B}\n{}\n{: x}\n{1 2}"_s;
        // Only the first title and the first key fill fields; any later ones stay in the text
        // where they appear.
        QTest::newRow("repeated title and later key stay in the text")
            << u"{t:A}\nl1\n{t:B}\n{key: G}\nl2\n{key: A}\nl3"_s << u"A"_s << QString() << u"G"_s
            << u"l1\n{t:B}\nl2\n{key: A}\nl3"_s;
        // With no title directive, the title is the file name "My Song.cho" without its extension;
        // the first lyric line stays in the text with its trailing spaces.
        QTest::newRow("no title: the file's name, the first lyric stays a line")
            << u"\n{capo: 1}\n[C]  \n[G]Hello  [D]world\nmore"_s << u"My Song"_s << QString()
            << QString() << u"Capo: 1\n[C]  \n[G]Hello  [D]world\nmore"_s;
        QTest::newRow("no title: a first lyric without chords is no heading")
            << u"Hello world\n[G]more"_s << u"My Song"_s << QString() << QString()
            << u"Hello world\n[G]more"_s;
        // A line standing alone above the chorded lines becomes the title and is also kept in the
        // text.
        QTest::newRow("no title: a heading alone above the chords, kept in the text")
            << u"\nשיר הדרך\n\n[Am]שורה"_s << u"שיר הדרך"_s << QString() << QString()
            << u"שיר הדרך\n\n[Am]שורה"_s;
        // The title gets the double space collapsed to one, while the text keeps the line as it
        // was written.
        QTest::newRow("no title: a heading before a section")
            << u"Road  Song\n{soc}\n[C]la\n{eoc}"_s << u"Road Song"_s << QString() << QString()
            << u"Road  Song\n## Chorus\n[C]la"_s;
        QTest::newRow("no title: a line with chords is no heading")
            << u"[G]Hello\n\n[C]la"_s << u"My Song"_s << QString() << QString()
            << u"[G]Hello\n\n[C]la"_s;
        QTest::newRow("no title: no heading in a song without chords")
            << u"Hello\n\nworld"_s << u"My Song"_s << QString() << QString() << u"Hello\n\nworld"_s;
        QTest::newRow("title from the file name") << u"{artist: a}\n{soc}\n{eoc}"_s << u"My Song"_s
                                                  << u"a"_s << QString() << u"## Chorus"_s;
        // A bracket alone on its line that holds a section word becomes a header, even with spaces
        // around it or extra words; chords, other words and a bracket in the middle of a line stay
        // as they are.
        QTest::newRow("section words in brackets are headers, chords stay chords")
            << u"{t:x}\n[Verse 1]\n[Am]la\n [Pre-Chorus] \n[chorus x2]\n[פזמון]\n[בית 2]\n[Intro]\n"
               u"[Am]\n[Bb]\n[Verse of mine]\n[R]\nla [Bridge]"_s
            << u"x"_s << QString() << QString()
            << u"## Verse 1\n[Am]la\n## Pre-Chorus\n## chorus x2\n## פזמון\n## בית 2\n## Intro\n"
               u"[Am]\n[Bb]\n[Verse of mine]\n[R]\nla [Bridge]"_s;
        // Blank and whitespace-only lines are trimmed at both ends of the text; blank lines inside
        // it are kept.
        QTest::newRow("blank lines at the ends left out, inside kept")
            << u"{t:x}\n\n  \na\n\n\nb\n\n"_s << u"x"_s << QString() << QString() << u"a\n\n\nb"_s;
    }

    void readsOneSong()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // The file name passed here is the source of the "My Song" titles in the untitled rows.
        const QList<Song> songs = ChordProReader::read(file, u"My Song.cho"_s);
        QCOMPARE(songs.size(), 1);
        const Song &song = songs.first();
        QCOMPARE(song.title, title);
        QCOMPARE(song.artist, artist);
        QCOMPARE(song.originalKey, key);
        // Whatever the file holds, the reader gives the song one version, under the default name,
        // with no version keys.
        QCOMPARE(song.versions.keys(), QStringList{Song::defaultVersionName()});
        QCOMPARE(song.versions.value(Song::defaultVersionName()), text);
        QVERIFY(song.versionKeys.isEmpty());
    }

    // A song with no title of its own is named after its file, without the
    // last extension; a text from no file by its first lyric.
    void namesAnUntitledSong_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");

        const QString lyric = u"{capo: 2}\n[Am]שלום [G]עולם\nעוד"_s;
        QTest::newRow("ChordPro name") << lyric << u"שיר הדרך.cho"_s << u"שיר הדרך"_s;
        // Only the last extension is removed, so the inner dot stays in the title.
        QTest::newRow("dots in the name") << lyric << u"riff.v2.chordpro"_s << u"riff.v2"_s;
        QTest::newRow("no extension") << lyric << u"README"_s << u"README"_s;
        // With no file name, the title comes from the first lyric with its chords removed.
        QTest::newRow("no file") << lyric << QString() << u"שלום עולם"_s;
        QTest::newRow("no file, no lyric")
            << u"{artist: a}\n{soc}\n{eoc}"_s << QString() << u"שיר ללא שם"_s;
    }

    void namesAnUntitledSong()
    {
        QFETCH(QString, file);
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        const QList<Song> songs = ChordProReader::read(file, fileName);
        QCOMPARE(songs.size(), 1);
        QCOMPARE(songs.first().title, title);
        // Only the rows using lyric are checked here; the lyric that supplies the title must still
        // appear in the text with its chord.
        if (file.contains(u"שלום"_s))
            QVERIFY(
                songs.first().versions.value(Song::defaultVersionName()).contains(u"[Am]שלום"_s));
    }

    void readsSeveralSongsWithFreshIds()
    {
        // new_song and ns are accepted in any case; a leading separator and a trailing one produce
        // no empty songs.
        const QList<Song> songs = ChordProReader::read(
            u"{new_song}\n{t:A}\na\n{ns}\n\n{title: B}\nb\n{NEW_SONG}\n\n"_s, u"f.cho"_s);
        QCOMPARE(songs.size(), 2);
        QCOMPARE(songs[0].title, u"A"_s);
        QCOMPARE(songs[1].title, u"B"_s);
        QCOMPARE(songs[1].versions.value(Song::defaultVersionName()), u"b"_s);
        // Songs read from the same file must each get their own id.
        QVERIFY(songs[0].id != songs[1].id);
        QCOMPARE(songs[0].id.size(), 36);
    }

    void readsNothingFromNothing()
    {
        QVERIFY(ChordProReader::read(QString(), u"x.cho"_s).isEmpty());
        // A file that holds only a comment and a separator yields no songs at all.
        QVERIFY(ChordProReader::read(u"\n# only a comment\n{ns}\n"_s, u"x.cho"_s).isEmpty());
    }

    // Many songs in one file, each its own: no song swallows the next.
    void readsTenThousandSongs()
    {
        QString file;
        // Every song here closes with a new_song, so the last song's separator must not start an
        // empty eleven-thousandth song.
        for (int i = 0; i < 10000; ++i)
            file += u"{title: Song %1}\n{soc}\n[Am]la %1\n{eoc}\n{new_song}\n"_s.arg(i);
        const QList<Song> songs = ChordProReader::read(file, u"many.cho"_s);
        QCOMPARE(songs.size(), 10000);
        QCOMPARE(songs.last().title, u"Song 9999"_s);
        // The last song's text keeps only its own chorus, with nothing from the songs before it.
        QCOMPARE(songs.last().versions.value(Song::defaultVersionName()),
                 u"## Chorus\n[Am]la 9999"_s);
        QSet<QString> ids;
        for (const Song &song : songs)
            ids.insert(song.id);
        // Putting the ids into a set shows that all 10000 of them are distinct.
        QCOMPARE(ids.size(), 10000);
    }

    // The file other programs read: fixed here so a change is a decision.
    void writesChordPro()
    {
        // The version text has a header, a blank line and a second header, which show how headers
        // map to section directives.
        const auto song = songOf(u"ירושלים של זהב"_s, u"נעמי שמר"_s, u"Am"_s,
                                 {{Song::defaultVersionName(),
                                   u"## בית\n[Am]אויר הרים צלול\n\n## פזמון\n[C]ירושלים"_s}});
        const auto other = songOf(u"Two"_s, QString(), QString(), {{u"רגיל"_s, u"la"_s}});
        // "## בית" becomes a verse and "## פזמון" a chorus, each labelled with its header. The
        // blank line stays inside the verse, songs are separated by "\n{new_song}\n", and the
        // second song, having no artist or key, writes no directives for them.
        QCOMPARE(ChordProWriter::write({song, other}),
                 u"{title: ירושלים של זהב}\n{artist: נעמי שמר}\n{key: Am}\n\n"
                 u"{start_of_verse: בית}\n[Am]אויר הרים צלול\n\n{end_of_verse}\n"
                 u"{start_of_chorus: פזמון}\n[C]ירושלים\n{end_of_chorus}\n"
                 u"\n{new_song}\n{title: Two}\n\nla\n"_s);
    }

    void roundTrips_data()
    {
        QTest::addColumn<std::shared_ptr<const Song>>("song");

        QTest::newRow("Hebrew song with sections")
            << songOf(u"ירושלים של זהב"_s, u"נעמי שמר"_s, u"Am"_s,
                      {{Song::defaultVersionName(),
                        u"## בית 1\n[Am]אויר הרים צלול כ[Dm]יין\n[G]וריח [C]אורנים\n\n"
                        u"## פזמון\n[Am]ירושלים של [Dm]זהב\n[E7]ושל נחושת\n\n## גשר\n[F]לה"_s}});
        // Live's empty key entry is not expected back, because roundTrips drops empty entries from
        // what it expects.
        QTest::newRow("versions with names and keys") << songOf(
            u"שיר"_s, u"אמן"_s, u"G"_s,
            {{u"רגיל"_s, u"[G]אחת"_s}, {u"אקוסטי"_s, u"[A]שתיים"_s}, {u"Live"_s, u"[G]three"_s}},
            {{u"אקוסטי"_s, u"A"_s}, {u"Live"_s, u""_s}});
        QTest::newRow("one version with another name")
            << songOf(u"x"_s, QString(), QString(), {{u"מקוצר"_s, u"la"_s}});
        // The default version's own key D must survive next to the song's original key C.
        QTest::newRow("default version with a key of its own")
            << songOf(u"x"_s, QString(), u"C"_s, {{Song::defaultVersionName(), u"la"_s}},
                      {{Song::defaultVersionName(), u"D"_s}});
        QTest::newRow("empty text")
            << songOf(u"x"_s, QString(), QString(), {{Song::defaultVersionName(), QString()}});
        // Each line here would read as a comment, directive, header, fact or section word if
        // written unescaped; all of them must come back as plain text.
        QTest::newRow("lines that would read as something else")
            << songOf(u"x"_s, u"a"_s, QString(),
                      {{Song::defaultVersionName(),
                        u"\n  \n# not a comment\n{title: fake}\n  {soc}\n##tight\n## spaced \n##\n"
                        u"{new_song}\n{x_tunevault_line: y}\n{x_tunevault_version: v}\n"
                        u"{capo: 3}\n{c: note}\nCapo: 3\nCapo:  3\nTime: \n[Am]la\n[Intro]\n"
                        u"[Verse 2]\n\n"_s}});
        // Headers that carry brackets or that follow one another directly must come back
        // unchanged.
        QTest::newRow("headers with chords and annotations")
            << songOf(u"x"_s, QString(), QString(),
                      {{Song::defaultVersionName(),
                        u"## Chorus [x2]\n[*Rit.]la [Am\n## Refrain\n## Bridge\nb\n## גשר"_s}});
    }

    void roundTrips()
    {
        QFETCH(std::shared_ptr<const Song>, song);
        // exportBytes produces bytes, decoded here as UTF-8 so the Hebrew rows read back
        // unchanged.
        const QList<Song> read =
            ChordProReader::read(QString::fromUtf8(ChordProWriter::exportBytes({song})), u"f"_s);
        QCOMPARE(read.size(), 1);
        // Keys of versions the song no longer has are not written.
        OrderedStringMap keys;
        // The expected keys drop entries of versions the song does not have and entries that are
        // empty.
        for (const auto &[name, key] : song->versionKeys) {
            if (song->versions.contains(name) && !key.isEmpty())
                keys.insert(name, key);
        }
        // copyWith replaces only the version keys, so every other field is still compared against
        // the original song.
        const Song expected = song->copyWith({.versionKeys = keys});
        QCOMPARE(describe(read.first()), describe(expected));
        // The keys map is compared directly because describe() shows only the key entries of
        // existing versions.
        QCOMPARE(read.first().versionKeys, keys);
    }

    void roundTripsSeveralSongs()
    {
        // A text ending in a line break, an empty second version and a text that is itself a song
        // separator must all come back unchanged, in their original order.
        const QList<std::shared_ptr<const Song>> songs = {
            songOf(u"A"_s, u"א"_s, QString(), {{u"רגיל"_s, u"a\n"_s}}),
            songOf(u"B"_s, QString(), u"Em"_s, {{u"v1"_s, u"b"_s}, {u"v2"_s, QString()}}),
            songOf(u"C"_s, QString(), QString(), {{u"רגיל"_s, u"{ns}"_s}}),
        };
        const QList<Song> read = ChordProReader::read(ChordProWriter::write(songs), u"f"_s);
        QCOMPARE(read.size(), songs.size());
        for (qsizetype i = 0; i < songs.size(); ++i)
            QCOMPARE(describe(read[i]), describe(*songs[i]));
    }

    // A line break in a field must not open a song or section of its own.
    void writesFieldsOnOneLine()
    {
        // The title embeds a line break and directives that, written as they are, would start a
        // second song.
        const auto song =
            songOf(u"A\n{new_song}\n{title: B}"_s, u"x\ny"_s, QString(), {{u"רגיל"_s, u"la"_s}});
        const QList<Song> read = ChordProReader::read(ChordProWriter::write({song}), u"f"_s);
        QCOMPARE(read.size(), 1);
        // Line breaks in fields are written as spaces, so the embedded directives stay inside the
        // title.
        QCOMPARE(read.first().title, u"A {new_song} {title: B}"_s);
        QCOMPARE(read.first().artist, u"x y"_s);
    }
};

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(ChordProTest)
#include "tst_chord_pro.moc"
