// Songbooks written to real PDF files and read back with poppler's tools
// (pdftotext, pdffonts): page breaks, the contents' page numbers, columns,
// index order, versions and transposition per entry, embedded fonts, bad
// input and cancelling.

#include "SongbookApplication.h"
#include "SongbookRenderer.h"
#include "data/repositories/BookTemplateRepository.h"
#include "songbook/SongbookRules.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using SongPtr = std::shared_ptr<const Song>;

// Builds a library song with the given id, title and optional artist whose only version is named
// "רגיל", the same name the versions test uses for its plain text, so every entry made here
// exports that one text.
SongPtr song(const QString &id, const QString &title, const QString &text,
             const QString &artist = {})
{
    return std::make_shared<const Song>(
        id, Song::Changes{
                .title = title, .artist = artist, .versions = OrderedStringMap{{u"רגיל"_s, text}}});
}

// `lines` chord lines "c<i>" over "lyric<i>", a section title "part<k>"
// before every tenth.
QString numberedText(int lines, int from = 0)
{
    QStringList out;
    for (int i = from; i < from + lines; ++i) {
        if (i % 10 == 0)
            out.append(u"## part%1"_s.arg(i / 10));
        out.append(u"[c%1]lyric%1"_s.arg(i));
    }
    return out.join(u'\n');
}

// Searches PATH; an empty result means the tool is not installed, which initTestCase turns into a
// failure before any test runs.
QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    // A start failure, a run longer than 60 seconds or a non-zero exit all give an empty string.
    // Callers then find no pages or words and fail on their own checks rather than here.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, with the direction marks pdftotext puts around
// runs taken out.
QStringList pageTexts(const QString &pdf, bool layout = false)
{
    // UTF-8 output so the Hebrew titles and labels compare equal to the QString literals; "-" as
    // the output file sends the text to standard output, where run() reads it.
    QStringList args{u"-enc"_s, u"UTF-8"_s};
    if (layout)
        args.append(u"-layout"_s);
    QString text = run(tool(u"pdftotext"_s), args + QStringList{pdf, u"-"_s});
    // Strips the left-to-right and right-to-left marks and the U+202A to U+202E embedding and
    // override marks, which would otherwise split strings such as "Header 2/5" or "lyric12" and
    // make contains() miss them.
    text.remove(QRegularExpression(u"[\u200e\u200f\u202a-\u202e]"_s));
    // pdftotext ends every page with a form feed, so the split leaves one empty piece after the
    // last page. Removing it makes the list's size equal the PDF's page count.
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The words of one page with their boxes (points from the top left), as
// pdftotext -bbox lists them.
struct Word
{
    // yMax is matched by the pattern but not kept; the tests compare only left edges, tops and
    // right edges.
    qreal xMin, yMin, xMax;
    QString text;
};
QList<Word> wordsOf(const QString &pdf, int page)
{
    // -f and -l set to the same 1-based number limit the HTML to that one page.
    const QString html = run(tool(u"pdftotext"_s), {u"-bbox"_s, u"-f"_s, QString::number(page),
                                                    u"-l"_s, QString::number(page), pdf, u"-"_s});
    // Static so the pattern is compiled once for all calls. The four groups are xMin, yMin, xMax
    // and the word's text; a word whose text contains "<" would not match.
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"_s);
    QList<Word> words;
    for (const auto &match : word.globalMatch(html)) {
        words.append({match.captured(1).toDouble(), match.captured(2).toDouble(),
                      match.captured(3).toDouble(), match.captured(4)});
    }
    return words;
}

// Collects the numbers that follow `prefix` as a whole word. The leading \b stops "c" from
// matching inside "lyric12", and the trailing one stops a match on a longer token: text "lyric7
// lyric70" gives {7, 70}. `prefix` goes into the pattern unescaped.
QSet<int> numbersAfter(const QString &prefix, const QString &text)
{
    QSet<int> out;
    QRegularExpression re(u"\\b"_s + prefix + u"(\\d+)\\b"_s);
    for (const auto &match : re.globalMatch(text))
        out.insert(match.captured(1).toInt());
    return out;
}

// With no contents page and no alphabetical index, the book holds only song pages, so page counts
// and per-page checks are not shifted by front or back matter.
BookTemplate plainTemplate()
{
    BookTemplate t = BookTemplateRepository::defaultTemplate();
    t.hasTOC = false;
    t.indexOptions.alphabeticalIndex = false;
    return t;
}

} // namespace

// Every PDF is written under `dir`, which QTemporaryDir removes with the test object; tests that
// reuse a name overwrite the earlier file.
class TestSongbookRenderer : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString pdfPath(const QString &name) const { return dir.filePath(name + u".pdf"_s); }

    SongbookRenderer::Result write(SongbookRenderer &renderer, const QString &name)
    {
        return renderer.writePdf(pdfPath(name));
    }

private Q_SLOTS:
    // The bundled fonts must be registered before any renderer measures or draws text; otherwise
    // the plans and embedded-font checks would depend on the fonts installed on the machine.
    void initTestCase()
    {
        SongbookApplication::loadBundledFonts();
        QVERIFY2(!tool(u"pdftotext"_s).isEmpty() && !tool(u"pdffonts"_s).isEmpty(),
                 "poppler-utils is missing: run scripts/setup.sh");
    }

    void pageBreaksKeepChordsWithTheirLyrics_data()
    {
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("one column") << false;
        QTest::newRow("two columns") << true;
    }
    void pageBreaksKeepChordsWithTheirLyrics()
    {
        QFETCH(bool, twoColumns);
        const int lines = 150;
        BookTemplate t = plainTemplate();
        t.allowTwoColumns = twoColumns;
        // The test later requires each slice to be in a column exactly when twoColumns is set, so
        // a threshold of 0 must let this 150-line song go into columns.
        t.twoColumnThreshold = 0;
        SongbookRenderer renderer(
            t, SongbookContent::fromSongs({song(u"s"_s, u"Long song"_s, numberedText(lines))}));
        const auto result = write(renderer, u"breaks"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // 150 lines plus 15 section titles must need at least three pages, so there are at least
        // two cuts to check.
        QVERIFY(result.pageCount >= 3);

        const QStringList pages = pageTexts(pdfPath(u"breaks"_s));
        // The PDF read back must have as many pages as the renderer reported.
        QCOMPARE(pages.size(), result.pageCount);
        QSet<int> seen;
        for (int p = 0; p < pages.size(); ++p) {
            const QSet<int> chords = numbersAfter(u"c"_s, pages[p]);
            const QSet<int> lyrics = numbersAfter(u"lyric"_s, pages[p]);
            // Every chord on the page has its lyric on the same page.
            QCOMPARE(chords, lyrics);
            // `seen` gathers lyrics over all earlier pages, so a line repeated on a later page,
            // for example at a continuation, is caught.
            QVERIFY2(!seen.intersects(lyrics), "a line printed twice");
            seen.unite(lyrics);
            // A section title is never the last thing on a page: the line
            // it heads is on the same page.
            for (int part : numbersAfter(u"part"_s, pages[p]))
                QVERIFY2(lyrics.contains(part * 10), qPrintable(u"part%1 alone"_s.arg(part)));
            // From the second page on, the song's title must appear again together with the
            // continuation word.
            if (p > 0)
                QVERIFY2(pages[p].contains(u"Long song"_s) && pages[p].contains(u"המשך"_s),
                         "a continued page repeats the title");
        }
        // All 150 distinct lyric numbers were found, so no line was lost at a cut.
        QCOMPARE(seen.size(), lines);

        // The plan says the same: cuts only at row boundaries, rows in
        // order, two columns side by side.
        int nextRow = 0;
        bool sideBySide = false;
        for (const auto &page : renderer.plan().pages) {
            for (const auto &slice : page.slices) {
                // firstRow may be greater than the previous endRow because rows can be skipped, as
                // blank rows at the top of a page are, but it may never go back.
                QVERIFY(slice.firstRow >= nextRow);
                QVERIFY(slice.endRow > slice.firstRow);
                nextRow = slice.endRow;
                // column is negative for a single-column slice; 0 and 1 are the two columns, and a
                // slice in column 1 shows that the song is printed side by side.
                QCOMPARE(slice.column >= 0, twoColumns);
                sideBySide = sideBySide || slice.column == 1;
            }
        }
        QCOMPARE(sideBySide, twoColumns);
    }

    void partsOfTheBookInOrder_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("pages"); // one letter a page

        // C cover, I intro, T contents, D divider page, S songs, B blank,
        // X index.
        QTest::newRow("default") << u"default"_s << u"TSSX"_s;
        // tocPositionIndex 1 moves the contents after the songs, so the pages run cover, intro,
        // songs, contents, index.
        QTest::newRow("cover, intro, contents at the end") << u"front"_s << u"CISSTX"_s;
        // The first divider has its own page; the second is a band on song b's page. After each
        // section a blank page follows, giving T D S B S B X.
        QTest::newRow("dividers and blank pages") << u"dividers"_s << u"TDSBSBX"_s;
    }
    void partsOfTheBookInOrder()
    {
        QFETCH(QString, what);
        QFETCH(QString, pages);
        BookTemplate t = BookTemplateRepository::defaultTemplate();
        SongbookContent content = SongbookContent::fromSongs(
            {song(u"a"_s, u"Alpha"_s, numberedText(5)), song(u"b"_s, u"Beta"_s, numberedText(5))});
        // Each song on a page of its own, so the letters are fixed.
        for (auto &item : content.items) {
            // The entry is copied and put back as a new shared pointer because items hold pointers
            // to const entries.
            SongEntry entry = *item.entry();
            entry.startOnNewPage = true;
            item.section = std::make_shared<const SongEntry>(entry);
        }
        if (what == u"front"_s) {
            t.hasCoverPage = true;
            t.hasIntroPage = true;
            t.introText = u"שירים לערב של חברים"_s;
            t.tocPositionIndex = 1;
        } else if (what == u"dividers"_s) {
            t.blankPagesAfterSections = true;
            t.blankPagesCount = 1;
            SectionDivider own(u"Part one"_s);
            own.startOnNewPage = true;
            SectionDivider band(u"Part two"_s);
            content.items.insert(0, {std::make_shared<const SectionDivider>(own), nullptr});
            // After the first insert the items are [Part one, a, b], so index 2 puts Part two
            // between a and b.
            content.items.insert(2, {std::make_shared<const SectionDivider>(band), nullptr});
        }
        SongbookRenderer renderer(t, content);
        QString letters;
        using Kind = SongbookPlan::Page::Kind;
        for (const auto &page : renderer.plan().pages) {
            switch (page.kind) {
            case Kind::Cover:
                letters += u'C';
                break;
            case Kind::Intro:
                letters += u'I';
                break;
            case Kind::Contents:
                letters += u'T';
                break;
            case Kind::Divider:
                letters += u'D';
                break;
            case Kind::Songs:
                letters += u'S';
                break;
            case Kind::Blank:
                letters += u'B';
                break;
            case Kind::Index:
                letters += u'X';
                break;
            }
        }
        QCOMPARE(letters, pages);
        // Dividers are contents headings with their pages.
        if (what == u"dividers"_s) {
            const auto &contents = renderer.plan().contents;
            // Two divider headings and two songs. The contents is page 1 and Part one's page is
            // page 2; Part two's band is on page 5 (T1 D2 S3 B4 S5).
            QCOMPARE(contents.size(), 4);
            QCOMPARE(contents[0].kind, SongbookPlan::Line::Kind::Heading);
            QCOMPARE(contents[0].page, 2);
            QCOMPARE(contents[2].text, u"Part two"_s);
            QCOMPARE(contents[2].page, 5);
            // Only the divider without its own page becomes a band in the flow.
            QCOMPARE(renderer.plan().dividerBands.size(), 1);
        }
    }

    void twoColumnsTakeFewerPages()
    {
        const auto content =
            SongbookContent::fromSongs({song(u"s"_s, u"Long"_s, numberedText(200))});
        BookTemplate one = plainTemplate();
        BookTemplate two = plainTemplate();
        two.allowTwoColumns = true;
        two.twoColumnThreshold = 100;
        SongbookRenderer oneColumn(one, content);
        SongbookRenderer twoColumns(two, content);
        QVERIFY(twoColumns.pageCount() < oneColumn.pageCount());
        // Two columns must save pages but not more than about half: with 9 pages in one column,
        // two columns need at least 4.
        QVERIFY(twoColumns.pageCount() * 2 >= oneColumn.pageCount() - 1);
    }

    void contentsPointToThePagesSongsStartOn()
    {
        QList<SongPtr> songs;
        for (int i = 0; i < 24; ++i) {
            // Lengths from a few lines to more than a page.
            const int lines = 3 + (i * 17) % 70;
            // Zero-padding to Title00..Title23 keeps every title from being contained in another,
            // for example "Title1" inside "Title10", which the contains() checks below would
            // otherwise confuse.
            songs.append(song(u"id%1"_s.arg(i), u"Title%1"_s.arg(i, 2, 10, QChar(u'0')),
                              numberedText(lines, i * 1000)));
        }
        BookTemplate t = BookTemplateRepository::defaultTemplate();
        t.hasCoverPage = true;
        t.coverTitle = u"שירון בדיקה"_s;
        SongbookRenderer renderer(t, SongbookContent::fromSongs(songs));
        const auto result = write(renderer, u"contents"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));

        // Layout mode keeps each contents line on one text line, so the pattern below sees a page
        // number, a dot leader and a title together.
        const QStringList pages = pageTexts(pdfPath(u"contents"_s), true);
        QVERIFY(pages[0].contains(u"שירון בדיקה"_s));
        QVERIFY(pages[1].contains(u"תוכן העניינים"_s));
        const QRegularExpression entry(u"^\\s*(\\d+)\\s*\\.{3,}.*?(Title\\d+)\\s*$"_s,
                                       QRegularExpression::MultilineOption);
        QHash<QString, int> listed;
        for (const auto &match : entry.globalMatch(pages[1]))
            listed.insert(match.captured(2), match.captured(1).toInt());
        // Every song must be listed once, which also means the whole contents fits on page index
        // 1.
        QCOMPARE(listed.size(), songs.size());

        for (int i = 0; i < songs.size(); ++i) {
            const QString title = songs[i]->title;
            const int page = listed.value(title);
            // The printed number is a 1-based page, so page - 1 is its index in `pages`; it must
            // equal the planned start page.
            QCOMPARE(page, renderer.plan().startPages[i]);
            // The song's first line is on that page and on no page before.
            const QString first = u"lyric%1"_s.arg(i * 1000);
            QVERIFY2(pages[page - 1].contains(first), qPrintable(title));
            // Starts after the cover and contents pages. The '\n' after the lyric stops
            // "lyric1000" from matching inside "lyric10000", which belongs to song 10.
            for (int p = 2; p < page - 1; ++p)
                QVERIFY2(!pages[p].contains(first + u'\n') && !pages[p].contains(title),
                         qPrintable(title));
        }
    }

    void indexFollowsHebrewOrder()
    {
        const QList<SongPtr> songs{
            song(u"1"_s, u"תמיד"_s, u"[Am]שיר ראשון"_s, u"להקה ב"_s),
            song(u"2"_s, u"אור"_s, u"[C]אור"_s, u"להקה א"_s),
            song(u"3"_s, u"כל הדרך"_s, u"[G]בוקר טוב"_s, u"להקה ב"_s),
            song(u"4"_s, u"ךםן"_s, u"[G]זה"_s),
            song(u"5"_s, u"שיר 10"_s, u"[G]עשר"_s),
            song(u"6"_s, u"שיר 9"_s, u"[G]תשע"_s),
        };
        BookTemplate t = plainTemplate();
        t.indexOptions.alphabeticalIndex = true;
        t.indexOptions.artistsIndex = true;
        SongbookRenderer renderer(t, SongbookContent::fromSongs(songs));
        const auto &plan = renderer.plan();
        // The first index is by title and first line, the second by artist.
        QCOMPARE(plan.indexes.size(), 2);

        QStringList entries;
        QStringList headings;
        bool firstLineListed = false;
        for (const auto &line : plan.indexes[0].lines) {
            if (line.kind == SongbookPlan::Line::Kind::Heading) {
                headings.append(line.text);
                continue;
            }
            QVERIFY(line.page > 0);
            // Each entry must fall under the last heading before it, that is, under its own letter
            // as SongbookRules computes it.
            QCOMPARE(SongbookRules::indexLetter(line.text), headings.last());
            entries.append(line.text);
            // "בוקר טוב" is the first line of a song with a different title, so it must appear as
            // an entry of its own.
            firstLineListed = firstLineListed || line.text == u"בוקר טוב"_s;
        }
        QVERIFY(firstLineListed);
        // A first line equal to its title is not listed twice.
        QCOMPARE(entries.count(u"אור"_s), 1);
        QStringList sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end(), SongbookRules::titleLess);
        // The entries as listed must already be in titleLess order; a stable sort that changed
        // nothing proves it.
        QCOMPARE(entries, sorted);
        // The numbers in titles are compared by value, so "שיר 9" comes before "שיר 10", which
        // plain character order would reverse.
        QVERIFY(entries.indexOf(u"שיר 9"_s) < entries.indexOf(u"שיר 10"_s));
        // "כל הדרך" begins with kaf and "ךםן" with final kaf; both must fall under one heading.
        QCOMPARE(headings.count(u"כ"_s), 1);

        QStringList artists;
        for (const auto &line : plan.indexes[1].lines) {
            if (line.kind == SongbookPlan::Line::Kind::Heading)
                artists.append(line.text);
        }
        // Headings are artists in order, and the song with no artist adds none.
        QCOMPARE(artists, (QStringList{u"להקה א"_s, u"להקה ב"_s}));
    }

    void versionAndTranspositionPerEntry_data()
    {
        QTest::addColumn<QString>("templateVersion");
        QTest::addColumn<int>("templateSteps");
        QTest::addColumn<QString>("entryVersion");
        // 99 is a marker that leaves the entry's transposeSteps unset, so the template's steps
        // apply.
        QTest::addColumn<int>("entrySteps"); // 99: none
        QTest::addColumn<int>("spelling");
        QTest::addColumn<QString>("chord");
        QTest::addColumn<QString>("lyric");

        const int sharps = int(ChordSpelling::Choice::Sharps);
        const int flats = int(ChordSpelling::Choice::Flats);
        QTest::newRow("as written")
            << u""_s << 0 << u""_s << 99 << sharps << u"Am7"_s << u"plainwords"_s;
        QTest::newRow("template moves every song")
            << u""_s << 2 << u""_s << 99 << sharps << u"Bm7"_s << u"plainwords"_s;
        // The entry's -2 replaces the template's +2 instead of adding to it: Am7 down two steps is
        // Gm7, while adding them would leave Am7.
        QTest::newRow("entry's own steps")
            << u""_s << 2 << u""_s << -2 << sharps << u"Gm7"_s << u"plainwords"_s;
        QTest::newRow("template's version")
            << u"אקוסטי"_s << 0 << u""_s << 99 << sharps << u"Cmaj7"_s << u"acousticwords"_s;
        // The entry picks the second version, Cmaj7, and moves it up one step to C#maj7; with
        // flats spelling the same chord is Dbmaj7.
        QTest::newRow("entry's version and steps")
            << u""_s << 0 << u"אקוסטי"_s << 1 << sharps << u"C#maj7"_s << u"acousticwords"_s;
        QTest::newRow("the spelling setting")
            << u""_s << 0 << u"אקוסטי"_s << 1 << flats << u"Dbmaj7"_s << u"acousticwords"_s;
    }
    void versionAndTranspositionPerEntry()
    {
        QFETCH(QString, templateVersion);
        QFETCH(int, templateSteps);
        QFETCH(QString, entryVersion);
        QFETCH(int, entrySteps);
        QFETCH(int, spelling);
        QFETCH(QString, chord);
        QFETCH(QString, lyric);

        const auto s = std::make_shared<const Song>(
            u"s"_s,
            Song::Changes{.title = u"Versions"_s,
                          .versions = OrderedStringMap{{u"רגיל"_s, u"[Am7]plainwords"_s},
                                                       {u"אקוסטי"_s, u"[Cmaj7]acousticwords"_s}}});
        BookTemplate t = plainTemplate();
        t.versionToExport = templateVersion;
        t.exportTransposeSteps = templateSteps;
        SongEntry entry(u"s"_s);
        // Left unset when empty so the test shows what the template alone does.
        if (!entryVersion.isEmpty())
            entry.versionName = entryVersion;
        if (entrySteps != 99)
            entry.transposeSteps = entrySteps;
        SongbookContent content;
        content.items.append(SongbookContent::Item{std::make_shared<const SongEntry>(entry), s});
        SongbookRenderer::Options options;
        options.spelling = ChordSpelling::Choice(spelling);
        SongbookRenderer renderer(t, content, options);
        QVERIFY(write(renderer, u"versions"_s).ok());

        const QString text = pageTexts(pdfPath(u"versions"_s)).join(u'\n');
        // The chord must stand as a whole word; escape() makes characters such as '#' in the chord
        // name match literally.
        QVERIFY2(QRegularExpression(u"(^|\\s)"_s + QRegularExpression::escape(chord) + u"(\\s|$)"_s)
                     .match(text)
                     .hasMatch(),
                 qPrintable(text));
        QVERIFY2(text.contains(lyric), qPrintable(text));
        // The lyric of the other version must be absent, so exactly one version was printed.
        const QString other = lyric == u"plainwords"_s ? u"acousticwords"_s : u"plainwords"_s;
        QVERIFY(!text.contains(other));
    }

    // Each leader of the contents runs up to its title, a short title's as
    // far as a long one's: the gap between the dots and the title is the
    // same on every line (within one dot), not what is left over.
    void contentsLeadersReachTheirTitles()
    {
        BookTemplate t = BookTemplateRepository::defaultTemplate();
        t.indexOptions.alphabeticalIndex = false;
        SongbookRenderer renderer(t,
                                  SongbookContent::fromSongs(
                                      {song(u"a"_s, u"אב"_s, u"[Am]שורה"_s),
                                       song(u"b"_s, u"שיר עם שם ארוך מאוד מאוד"_s, u"[G]שורה"_s)}));
        QVERIFY(write(renderer, u"leaders"_s).ok());
        // Page 1 is the contents page: there is no cover, and with the alphabetical index off the
        // only leaders in the book are the contents' two.
        const QList<Word> words = wordsOf(pdfPath(u"leaders"_s), 1);
        QList<qreal> gaps;
        for (const Word &dots : words) {
            if (!dots.text.startsWith(u"..."_s))
                continue;
            // The nearest word to the right of the leader on its line.
            qreal next = std::numeric_limits<qreal>::max();
            for (const Word &other : words) {
                // Same line means tops within 3 points; only words starting at or to the right of
                // the leader's end count.
                if (std::abs(other.yMin - dots.yMin) < 3 && other.xMin >= dots.xMax)
                    next = std::min(next, other.xMin);
            }
            QVERIFY(next < std::numeric_limits<qreal>::max());
            gaps.append(next - dots.xMax);
        }
        QCOMPARE(gaps.size(), 2);
        // The two gaps may differ by less than 4 points, about one dot, and each must be under 20
        // points, so a short title's leader runs on rather than stopping early.
        QVERIFY2(std::abs(gaps[0] - gaps[1]) < 4 && gaps[0] < 20,
                 qPrintable(u"%1 and %2 pt"_s.arg(gaps[0]).arg(gaps[1])));
    }

    void fontsAreEmbedded()
    {
        SongbookRenderer renderer(
            BookTemplateRepository::defaultTemplate(),
            SongbookContent::fromSongs({song(u"s"_s, u"שלום"_s, u"[Am]ערב [G]טוב\n## פזמון"_s)}));
        QVERIFY(write(renderer, u"fonts"_s).ok());
        const QStringList rows =
            run(tool(u"pdffonts"_s), {pdfPath(u"fonts"_s)}).split(u'\n', Qt::SkipEmptyParts);
        // A heading, a rule, then one row per font.
        QVERIFY(rows.size() >= 3);
        // The first two rows of pdffonts output are the column names and a rule of dashes.
        for (const QString &row : rows.mid(2)) {
            const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
            // name type... encoding emb sub uni object ID: emb is the
            // fifth column from the end.
            QVERIFY2(columns.size() >= 6 && columns[columns.size() - 5] == u"yes"_s,
                     qPrintable(row));
        }
    }

    // Tab strings are printed in a fixed-width font (embedded like the
    // others) and read back whole, left to right, column for column.
    void tabLinesPrintInAFixedWidthFont()
    {
        SongbookRenderer renderer(
            BookTemplateRepository::defaultTemplate(),
            SongbookContent::fromSongs({song(
                u"s"_s, u"שלום"_s, u"[Am]ערב [G]טוב\ne|---0---2---|\nB|---1-----3-|\nסוף"_s)}));
        QVERIFY(write(renderer, u"tabs"_s).ok());
        const QString fonts = run(tool(u"pdffonts"_s), {pdfPath(u"tabs"_s)});
        QVERIFY2(fonts.contains(u"Mono"_s), qPrintable(fonts));
        // By the glyphs' places: pdftotext's own reading order would move
        // the closing bar of a line on a right-to-left page.
        QStringList lines;
        // Page 2 is the song; page 1 is the default template's contents.
        for (const Word &word : wordsOf(pdfPath(u"tabs"_s), 2)) {
            if (word.text.contains(u"---"_s))
                lines.append(word.text);
        }
        // Each tab string has no spaces, so it reads back as one word; both lines must appear
        // whole and in this order.
        QCOMPARE(lines, (QStringList{u"e|---0---2---|"_s, u"B|---1-----3-|"_s}));
    }

    void headerFooterAndPageNumbersOnEveryPageButTheCover()
    {
        BookTemplate t = plainTemplate();
        t.hasCoverPage = true;
        // {page} and {pages} are filled in per page: on the third of five pages the header reads
        // "Header 3/5".
        t.headerText = u"Header {page}/{pages}"_s;
        t.footerText = u"Footer"_s;
        t.pageNumberPositionIndex = 0;
        SongbookRenderer renderer(
            t, SongbookContent::fromSongs({song(u"s"_s, u"Long"_s, numberedText(120))}));
        const auto result = write(renderer, u"frame"_s);
        QVERIFY(result.ok());
        const QStringList pages = pageTexts(pdfPath(u"frame"_s));
        // Page index 0 is the cover, which has no header; page index p shows page number p + 1 out
        // of the total.
        QVERIFY(!pages[0].contains(u"Header"_s));
        for (int p = 1; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains(u"Header %1/%2"_s.arg(p + 1).arg(pages.size())));
            QVERIFY(pages[p].contains(u"Footer"_s));
        }
    }

    void badInputGivesABookOrAMessage_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("said"); // in the error or a warning

        QTest::newRow("no songs") << u"empty"_s << false << u"אין בספר שירים"_s;
        QTest::newRow("negative margins") << u"negative"_s << true << u""_s;
        QTest::newRow("zero margins") << u"zero"_s << true << u""_s;
        QTest::newRow("margins wider than the page") << u"wide"_s << false << u"השוליים"_s;
        QTest::newRow("a logo that is not there") << u"logo"_s << true << u"הלוגו"_s;
        QTest::newRow("a song with no versions") << u"noversions"_s << true << u"אין גרסאות"_s;
        QTest::newRow("a song not in the library") << u"missing"_s << true << u"הושמט"_s;
        QTest::newRow("a 2,000-line song") << u"long"_s << true << u""_s;
    }
    void badInputGivesABookOrAMessage()
    {
        QFETCH(QString, what);
        QFETCH(bool, written);
        QFETCH(QString, said);

        BookTemplate t = BookTemplateRepository::defaultTemplate();
        // Sections are cleared, so the book is built only from the content items below.
        t.sections = {};
        SongbookContent content =
            SongbookContent::fromSongs({song(u"a"_s, u"שיר"_s, u"[Am]שלום"_s)});
        if (what == u"empty"_s)
            content = {};
        else if (what == u"negative"_s)
            t.marginsLTRB = {-20, -1, -300, -5};
        else if (what == u"zero"_s)
            t.marginsLTRB = {0, 0, 0, 0};
        else if (what == u"wide"_s)
            t.marginsLTRB = {300, 20, 300, 20};
        else if (what == u"logo"_s)
            t.logoImagePath = dir.filePath(u"no-such-logo.png"_s);
        else if (what == u"noversions"_s)
            content.items.append(SongbookContent::Item{
                std::make_shared<const SongEntry>(u"b"_s),
                std::make_shared<const Song>(
                    u"b"_s, Song::Changes{.title = u"ריק"_s, .versions = OrderedStringMap()})});
        else if (what == u"missing"_s)
            content.items.append(
                SongbookContent::Item{std::make_shared<const SongEntry>(u"gone"_s), nullptr});
        else if (what == u"long"_s)
            content = SongbookContent::fromSongs({song(u"l"_s, u"ארוך"_s, numberedText(2000))});

        SongbookRenderer renderer(t, content);
        const auto result = write(renderer, what);
        // written says whether a PDF must result; the file must exist exactly when writePdf
        // reports success.
        QCOMPARE(result.ok(), written);
        QCOMPARE(QFile::exists(pdfPath(what)), written);
        const QString told = result.error + result.warnings.join(u'\n');
        // QString::contains with an empty string is true, so rows with no expected text pass on
        // any message.
        QVERIFY2(told.contains(said), qPrintable(told));
        // A book that was not written must always say why in the error.
        if (!written)
            QVERIFY(!result.error.isEmpty());
        if (what == u"long"_s) {
            // 2,000 lines must spread over more than 30 pages and each lyric, 0 to 1999, must be
            // printed.
            QVERIFY(result.pageCount > 30);
            const QStringList pages = pageTexts(pdfPath(what));
            QSet<int> lyrics;
            for (const QString &page : pages)
                lyrics.unite(numbersAfter(u"lyric"_s, page));
            QCOMPARE(lyrics.size(), 2000);
        }
    }

    void cancelLeavesNoFileAndKeepsAnOldOne()
    {
        const QString path = pdfPath(u"cancel"_s);
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // A file already at the path, which a cancelled write must leave untouched.
            old.write("old book");
        }
        QList<SongPtr> songs;
        for (int i = 0; i < 10; ++i)
            songs.append(song(u"%1"_s.arg(i), u"Song%1"_s.arg(i), numberedText(30)));
        // The callback stops after two steps, during planning, and after fifteen, during drawing,
        // so cancelling in either stage is covered.
        for (int stopAt : {2, 15}) { // while planning, while drawing
            SongbookRenderer renderer(BookTemplateRepository::defaultTemplate(),
                                      SongbookContent::fromSongs(songs));
            int calls = 0;
            int lastTotal = 0;
            bool counted = true;
            const auto result = renderer.writePdf(path, [&](int done, int total) {
                ++calls;
                // done must count up by one from 1 and never pass total.
                counted = counted && done <= total && done == calls;
                lastTotal = total;
                // Returning false cancels: with stopAt 2 the first call returns true and the
                // second false, so exactly two calls are made.
                return done < stopAt;
            });
            QVERIFY(counted);
            QCOMPARE(result.status, SongbookRenderer::Result::Status::Cancelled);
            QCOMPARE(calls, stopAt);
            QVERIFY(lastTotal > 0);
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // The old content is still there, so cancelling neither deleted nor replaced the
            // existing file.
            QCOMPARE(old.readAll(), QByteArray("old book"));
        }
    }

    void previewDrawsOnePageAtItsSize()
    {
        SongbookRenderer renderer(
            BookTemplateRepository::defaultTemplate(),
            SongbookContent::fromSongs({song(u"s"_s, u"שלום"_s, u"[Am]ערב [G]טוב"_s)}));
        // One short song gives three pages: contents, the song and the index, at indexes 0 to 2.
        QCOMPARE(renderer.pageCount(), 3); // contents, song, index
        const QImage page = renderer.renderPage(1, 0.5);
        QCOMPARE(page.size(), (renderer.pageSize() * 0.5).toSize());
        // A4 is about 595 by 842 points; at scale 0.5 that is 297.5 by 421, which toSize() rounds
        // to 298 by 421.
        QCOMPARE(page.size(), QSize(298, 421)); // A4 in points, halved
        bool inked = false;
        // Stops at the first pixel that is not white; a blank image would mean the page was sized
        // but not drawn.
        for (int y = 0; y < page.height() && !inked; ++y) {
            for (int x = 0; x < page.width() && !inked; ++x)
                inked = page.pixel(x, y) != qRgb(255, 255, 255);
        }
        QVERIFY(inked);
        // Index 3 is past the last page and -1 is below the first; both give a null image instead
        // of a page.
        QVERIFY(renderer.renderPage(3, 1).isNull());
        QVERIFY(renderer.renderPage(-1, 1).isNull());
    }
};

QTEST_MAIN(TestSongbookRenderer)
#include "tst_songbook_renderer.moc"
