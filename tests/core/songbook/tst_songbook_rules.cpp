// A songbook's per-song choices (version, transposition, columns), the
// first sung line of a song, and the Hebrew order of its indexes.

#include "data/repositories/BookTemplateRepository.h"
#include "songbook/SongbookContent.h"
#include "songbook/SongbookRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a song with id "s" whose versions keep the order given, so the first pair passed in is
// the song's first version.
Song songWithVersions(const OrderedStringMap &versions)
{
    return Song(u"s"_s, {.title = u"שיר"_s, .versions = versions});
}

// The text "-" becomes no value, which leaves the entry without a version of its own so the
// template's choice applies.
std::optional<QString> optionalText(const QString &text)
{
    return text == u"-"_s ? std::nullopt : std::optional<QString>(text);
}

// The value 99 becomes no value. Any other number, 0 included, stays a real choice, which the row
// where the entry's 0 wins relies on.
std::optional<qint64> optionalSteps(int steps)
{
    return steps == 99 ? std::nullopt : std::optional<qint64>(steps);
}

} // namespace

class TestSongbookRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The last two rows name versions the song does not have. An unknown entry name falls back to
    // the template's name, and when both names are unknown the result is the song's first version.
    void versionToPrint_data()
    {
        QTest::addColumn<QString>("templateVersion");
        QTest::addColumn<QString>("entryVersion"); // "-" for none
        QTest::addColumn<QString>("expected");

        QTest::newRow("nothing asked: the first") << u""_s << u"-"_s << u"רגיל"_s;
        QTest::newRow("the template's") << u"אקוסטי"_s << u"-"_s << u"אקוסטי"_s;
        QTest::newRow("the entry's over the template's") << u"אקוסטי"_s << u"קצר"_s << u"קצר"_s;
        QTest::newRow("entry's missing: the template's") << u"אקוסטי"_s << u"אין"_s << u"אקוסטי"_s;
        QTest::newRow("both missing: the first") << u"אין"_s << u"גם אין"_s << u"רגיל"_s;
    }
    void versionToPrint()
    {
        QFETCH(QString, templateVersion);
        QFETCH(QString, entryVersion);
        QFETCH(QString, expected);
        // Three versions in a fixed order. The first one is the result whenever neither the
        // template nor the entry names a version the song has.
        const Song song = songWithVersions(
            {{u"רגיל"_s, u"[Am]א"_s}, {u"אקוסטי"_s, u"[C]ב"_s}, {u"קצר"_s, u"[G]ג"_s}});
        // Each row starts from the default template, so only versionToExport differs between rows.
        BookTemplate t = BookTemplateRepository::defaultTemplate();
        t.versionToExport = templateVersion;
        SongEntry entry(u"s"_s);
        entry.versionName = optionalText(entryVersion);
        // The entry is passed by pointer. The test for a song without versions passes nullptr for
        // no entry.
        QCOMPARE(SongbookRules::versionToPrint(song, &entry, t), expected);
    }

    void songWithoutVersionsPrintsNone()
    {
        // With no versions, the result is an empty QString even when no entry is given.
        const Song song = songWithVersions({});
        QCOMPARE(
            SongbookRules::versionToPrint(song, nullptr, BookTemplateRepository::defaultTemplate()),
            QString());
    }

    void transposeSteps_data()
    {
        QTest::addColumn<int>("templateSteps");
        QTest::addColumn<int>("entrySteps"); // 99 for none
        QTest::addColumn<int>("expected");

        // The folding rows expect what the C++ remainder by 12 gives: 14 → 2, −13 → −1, 12 → 0. An
        // entry's own steps replace the template's before any folding, and an entry's 0 is kept
        // rather than falling through to the template.
        QTest::newRow("template's") << 3 << 99 << 3;
        QTest::newRow("entry's wins") << 3 << -2 << -2;
        QTest::newRow("entry's 0 wins") << 5 << 0 << 0;
        QTest::newRow("an octave is nothing") << 12 << 99 << 0;
        QTest::newRow("folded") << 14 << 99 << 2;
        QTest::newRow("folded down") << -13 << 99 << -1;
    }
    void transposeSteps()
    {
        QFETCH(int, templateSteps);
        QFETCH(int, entrySteps);
        QFETCH(int, expected);
        BookTemplate t = BookTemplateRepository::defaultTemplate();
        t.exportTransposeSteps = templateSteps;
        SongEntry entry(u"s"_s);
        entry.transposeSteps = optionalSteps(entrySteps);
        QCOMPARE(SongbookRules::transposeSteps(&entry, t), expected);
    }

    void twoColumns_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("entryChoice"); // -1 none, 0 no, 1 yes
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("expected");

        // The entry's choice beats both the template's permission and its threshold. The threshold
        // counts as reached at equality (40 lines against 40 gives true, 39 gives false), and a
        // threshold of 0 gives two columns to any song when allowed.
        QTest::newRow("not allowed") << false << 10 << -1 << 50 << false;
        QTest::newRow("below the threshold") << true << 40 << -1 << 39 << false;
        QTest::newRow("at the threshold") << true << 40 << -1 << 40 << true;
        QTest::newRow("no threshold: every song") << true << 0 << -1 << 1 << true;
        QTest::newRow("entry asks, template does not allow") << false << 40 << 1 << 3 << true;
        QTest::newRow("entry refuses a long song") << true << 10 << 0 << 80 << false;
    }
    void twoColumns()
    {
        QFETCH(bool, allowed);
        QFETCH(int, threshold);
        QFETCH(int, entryChoice);
        QFETCH(int, lines);
        QFETCH(bool, expected);
        BookTemplate t = BookTemplateRepository::defaultTemplate();
        t.allowTwoColumns = allowed;
        t.twoColumnThreshold = threshold;
        SongEntry entry(u"s"_s);
        // For -1, twoColumns is left unset so the template decides. Otherwise it holds an explicit
        // yes or no.
        if (entryChoice >= 0)
            entry.twoColumns = entryChoice == 1;
        QCOMPARE(SongbookRules::twoColumns(&entry, t, lines), expected);
    }

    void firstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Expected behaviour: bracketed chords are removed and runs of spaces collapse to one.
        // Lines starting with "## ", blank lines, lines holding only whitespace and lines holding
        // only chords are skipped, and carriage returns are dropped. When nothing is sung, the
        // result is an empty string.
        QTest::newRow("chords out") << u"[Am]ערב [G]יורד"_s << u"ערב יורד"_s;
        QTest::newRow("titles and blanks skipped")
            << u"## פתיחה\n\n  \n[C]שלום  לך"_s << u"שלום לך"_s;
        QTest::newRow("a line of chords is not sung") << u"[Am][G]\n[F]עולם"_s << u"עולם"_s;
        QTest::newRow("nothing sung") << u"## פזמון\n[Am]"_s << u""_s;
        QTest::newRow("carriage returns") << u"\r\nשורה\r\n"_s << u"שורה"_s;
    }
    void firstLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SongbookRules::firstLine(text), expected);
    }

    void hebrewOrder_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("alphabet") << QStringList{u"תפוח"_s, u"בית"_s, u"אבא"_s, u"גשם"_s}
                                  << QStringList{u"אבא"_s, u"בית"_s, u"גשם"_s, u"תפוח"_s};
        // A final letter sorts as its letter, not by its code point (ך comes
        // before כ in Unicode, which would put "ךז" first).
        QTest::newRow("final letters")
            << QStringList{u"ךז"_s, u"כב"_s} << QStringList{u"כב"_s, u"ךז"_s};
        // Digits compare by value, so "10" sorts after "2" even though its first digit is smaller.
        QTest::newRow("numbers by value") << QStringList{u"שיר 10"_s, u"שיר 2"_s, u"שיר 1"_s}
                                          << QStringList{u"שיר 1"_s, u"שיר 2"_s, u"שיר 10"_s};
        // Letter case does not separate Latin titles, so both spellings of alpha come before beta.
        QTest::newRow("case does not split Latin")
            << QStringList{u"beta"_s, u"Alpha"_s, u"alpha"_s}
            << QStringList{u"Alpha"_s, u"alpha"_s, u"beta"_s};
    }
    void hebrewOrder()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, expected);
        QList<std::shared_ptr<const Song>> songs;
        for (const QString &title : titles)
            songs.append(std::make_shared<const Song>(title, Song::Changes{.title = title}));
        QStringList sorted;
        for (const auto &song : SongbookRules::sortedByTitle(songs))
            sorted.append(song->title);
        QCOMPARE(sorted, expected);
    }

    void indexLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Final forms map to their base letter and Latin letters are upper-cased. A leading quote
        // mark is passed over, and a digit or an empty text gives "#".
        QTest::newRow("hebrew") << u"שלום"_s << u"ש"_s;
        QTest::newRow("final form") << u"ךך"_s << u"כ"_s;
        QTest::newRow("latin upper") << u"morning"_s << u"M"_s;
        QTest::newRow("quote skipped") << u"\"הבה\""_s << u"ה"_s;
        QTest::newRow("digit") << u"1948"_s << u"#"_s;
        QTest::newRow("empty") << u""_s << u"#"_s;
    }
    void indexLetter()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SongbookRules::indexLetter(text), expected);
    }

    void playlistContentKeepsOrderVersionsAndDropsMissingSongs()
    {
        const auto a = std::make_shared<const Song>(u"a"_s, Song::Changes{.title = u"א"_s});
        const auto b = std::make_shared<const Song>(u"b"_s, Song::Changes{.title = u"ב"_s});
        Playlist playlist(u"p"_s);
        // "gone" has no song behind it. The expected content keeps b, then a, in playlist order
        // and drops the missing id.
        playlist.songIds = {u"b"_s, u"gone"_s, u"a"_s};
        playlist.songVersions.insert(u"a"_s, u"אקוסטי"_s);
        // The lookup returns nullptr for any id other than a and b. That null is what makes
        // fromPlaylist drop an item.
        const auto content = SongbookContent::fromPlaylist(playlist, [&](const QString &id) {
            return id == u"a"_s ? a : id == u"b"_s ? b : nullptr;
        });
        QCOMPARE(content.items.size(), 2);
        QCOMPARE(content.items[0].song, b);
        // b has no entry in songVersions, so its entry carries no versionName. a carries the
        // version stored for it.
        QVERIFY(!content.items[0].entry()->versionName);
        QCOMPARE(content.items[1].entry()->versionName, u"אקוסטי"_s);

        // Saved with a template and read back: the same entries.
        const auto again =
            SongbookContent::fromSections(content.toSections(), [&](const QString &) { return a; });
        QCOMPARE(again.items.size(), 2);
        QCOMPARE(again.items[1].entry()->songId, u"a"_s);
    }
};

QTEST_GUILESS_MAIN(TestSongbookRules)
#include "tst_songbook_rules.moc"
