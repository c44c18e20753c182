// The lines of a songbook's contents and indexes, from a small book: what
// each list holds, its order and headings, and what it leaves out.

#include "data/records/SectionDivider.h"
#include "data/repositories/BookTemplateRepository.h"
#include "songbook/SongbookIndexes.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A line as one text: "H:heading", "E:title|detail|page", "F:first line|page".
QStringList shown(const QList<SongbookLine> &lines)
{
    // The text format is a heading's text with "|page" only when its page is non-zero, an entry's
    // text, detail and page, and a first line's text and page.
    QStringList out;
    for (const SongbookLine &line : lines) {
        switch (line.kind) {
        case SongbookLine::Kind::Heading:
            out.append(u"H:"_s + line.text + (line.page ? u"|%1"_s.arg(line.page) : QString()));
            break;
        case SongbookLine::Kind::Entry:
            out.append(u"E:%1|%2|%3"_s.arg(line.text, line.detail).arg(line.page));
            break;
        case SongbookLine::Kind::FirstLine:
            out.append(u"F:%1|%2"_s.arg(line.text).arg(line.page));
            break;
        }
    }
    return out;
}

SongbookContent::Item songItem(const Song &song)
{
    // The entry holds only the song's id; the song itself is carried next to it, as the list of
    // items needs.
    return {std::make_shared<SongEntry>(song.id), std::make_shared<const Song>(song)};
}

// A divider, two printed songs (one whose first line is its title), a song
// that did not make it into the book, and an entry whose song is gone.
SongbookContent book()
{
    SongbookContent content;
    // A divider has no song, so its second slot is null.
    content.items.append({std::make_shared<SectionDivider>(u"חלק א"_s), nullptr});
    // s1's text starts with a chord and has two spaces, so its first line differs from its title;
    // s2's first line is the same as its title.
    content.items.append(songItem(
        Song(u"s1"_s, {.title = u"שלום"_s,
                       .artist = u"אמן ב"_s,
                       .tags = QStringList{u"t1"_s},
                       .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]ערב  טוב\nשורה"_s}}})));
    content.items.append(
        songItem(Song(u"s2"_s, {.title = u"אהבה"_s,
                                .artist = u"אמן א"_s,
                                .tags = QStringList{u"t1"_s, u"t2"_s, u"t3"_s},
                                .versions = OrderedStringMap{{u"רגיל"_s, u"[C]אהבה"_s}}})));
    // s3 has no artist and, through kStartPages, no page.
    content.items.append(
        songItem(Song(u"s3"_s, {.title = u"בית"_s,
                                .tags = QStringList{u"t1"_s},
                                .versions = OrderedStringMap{{u"רגיל"_s, u"[G]בית"_s}}})));
    // An entry whose song is missing: its id names no song and its song slot is null.
    content.items.append({std::make_shared<SongEntry>(u"gone"_s), nullptr});
    return content;
}

// Start pages go by item position: the divider is on 1, s1 on 2, s2 on 3, while s3 and the missing
// entry have 0, meaning they are not printed.
const QList<int> kStartPages = {1, 2, 3, 0, 0};

} // namespace

class TestSongbookIndexes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Book order; a song left out of the pages keeps its line, without a page.
    void contentsInBookOrder()
    {
        // s3 keeps its line with page 0 and an empty artist; the entry with no song gets no line.
        QCOMPARE(
            shown(SongbookIndexes::contents(book(), kStartPages)),
            (QStringList{u"H:חלק א|1"_s, u"E:שלום|אמן ב|2"_s, u"E:אהבה|אמן א|3"_s, u"E:בית||0"_s}));
    }

    void indexes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("firstLines");
        QTest::addColumn<QStringList>("onlyTags"); // empty: every tag
        QTest::addColumn<QStringList>("expected");

        // s3 is left out because it has no page. s1's first line loses its chord and its double
        // space and is listed under ע; s2's first line equals its title, so it is not listed
        // again. The headings run א, ע, ש.
        QTest::newRow("alphabetical, with first lines")
            << u"alphabetical"_s << true << QStringList()
            << QStringList{u"H:א"_s, u"E:אהבה|אמן א|3"_s, u"H:ע"_s, u"F:ערב טוב|2"_s,
                           u"H:ש"_s, u"E:שלום|אמן ב|2"_s};
        QTest::newRow("alphabetical, titles only")
            << u"alphabetical"_s << false << QStringList()
            << QStringList{u"H:א"_s, u"E:אהבה|אמן א|3"_s, u"H:ש"_s, u"E:שלום|אמן ב|2"_s};
        // In this index the artist is the heading, so entries carry no detail.
        QTest::newRow("by artist")
            << u"artist"_s << true << QStringList()
            << QStringList{u"H:אמן א"_s, u"E:אהבה||3"_s, u"H:אמן ב"_s, u"E:שלום||2"_s};
        // t1, named רוק, holds s2 and s1 but not the unprinted s3; t2, named בלדה, holds s2 only.
        // Headings are sorted by name, and within רוק אהבה comes before שלום.
        QTest::newRow("by tag") << u"tag"_s << true << QStringList()
                                << QStringList{u"H:בלדה"_s, u"E:אהבה||3"_s, u"H:רוק"_s,
                                               u"E:אהבה||3"_s, u"E:שלום||2"_s};
        // The chosen tags can be given by id, as in this row, or by name, as in the next.
        QTest::newRow("by tag, chosen by id")
            << u"tag"_s << true << QStringList{u"t2"_s} << QStringList{u"H:בלדה"_s, u"E:אהבה||3"_s};
        QTest::newRow("by tag, chosen by name")
            << u"tag"_s << true << QStringList{u"רוק"_s}
            << QStringList{u"H:רוק"_s, u"E:אהבה||3"_s, u"E:שלום||2"_s};
    }

    void indexes()
    {
        QFETCH(QString, index);
        QFETCH(bool, firstLines);
        QFETCH(QStringList, onlyTags);
        QFETCH(QStringList, expected);

        BookTemplate bookTemplate = BookTemplateRepository::defaultTemplate();
        bookTemplate.indexOptions.firstLinesInIndex = firstLines;
        // With no tags chosen, the default template's tag choice stays as it is.
        if (!onlyTags.isEmpty())
            bookTemplate.indexOptions.tagsIndexTags = onlyTags;
        // "t3" has no name: its songs are under no heading of it.
        const QHash<QString, QString> tagNames{{u"t1"_s, u"רוק"_s}, {u"t2"_s, u"בלדה"_s}};

        QList<SongbookLine> lines;
        if (index == u"alphabetical")
            lines = SongbookIndexes::alphabetical(book(), kStartPages, bookTemplate);
        else if (index == u"artist")
            lines = SongbookIndexes::byArtist(book(), kStartPages);
        else
            lines = SongbookIndexes::byTag(book(), kStartPages, bookTemplate, tagNames);
        QCOMPARE(shown(lines), expected);
    }

    void anEmptyBookHasEmptyLists()
    {
        const BookTemplate bookTemplate = BookTemplateRepository::defaultTemplate();
        // An empty book and an empty page list give empty results, not a heading with nothing
        // under it.
        QVERIFY(SongbookIndexes::contents({}, {}).isEmpty());
        QVERIFY(SongbookIndexes::alphabetical({}, {}, bookTemplate).isEmpty());
        QVERIFY(SongbookIndexes::byArtist({}, {}).isEmpty());
        QVERIFY(SongbookIndexes::byTag({}, {}, bookTemplate, {}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSongbookIndexes)
#include "tst_songbook_indexes.moc"
