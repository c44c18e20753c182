#include "SongbookFlow.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A sheet written as its rows' heights: "10" a row, "h10" a section title
// (no cut right after it), "b10" a blank row, "10x3" three rows alike.
SongbookFlow::Rows rowsFrom(const QString &shape)
{
    SongbookFlow::Rows rows;
    qreal y = 0;
    bool afterHeader = false;
    for (const QString &word : shape.split(u' ', Qt::SkipEmptyParts)) {
        const bool header = word.startsWith(u'h');
        const bool blank = word.startsWith(u'b');
        const QStringList parts = word.mid(header || blank ? 1 : 0).split(u'x');
        const qreal height = parts.at(0).toDouble();
        const int times = parts.size() > 1 ? parts.at(1).toInt() : 1;
        for (int i = 0; i < times; ++i) {
            rows.tops.append(y);
            rows.cutBefore.append(rows.tops.size() == 1 || !afterHeader);
            rows.blank.append(blank);
            y += height;
            afterHeader = header;
        }
    }
    rows.bottom = y;
    return rows;
}

// The plan in short: per page its divider bands ("d1@40"), its bands of
// songs ("0[0,3)@20+": item 0, rows 0 to 3, at 20 on the page, opening the
// song; "~" a continuation under its small title; "r" and "l" the columns of
// a two-column song) or "D1" for a divider's own page; then the page each
// item starts on.
QString describe(const SongbookPlan &plan)
{
    QStringList pages;
    for (qsizetype p = 0; p < plan.pages.size(); ++p) {
        const SongbookPlan::Page &page = plan.pages.at(p);
        QStringList parts;
        if (page.kind == SongbookPlan::Page::Kind::Divider)
            parts.append(u"D%1"_s.arg(page.item));
        for (const auto &band : plan.dividerBands) {
            if (band.page == p)
                parts.append(u"d%1@%2"_s.arg(band.item).arg(band.pageY));
        }
        for (const auto &slice : page.slices) {
            const QString column = slice.column < 0  ? QString()
                                 : slice.column == 0 ? u"r"_s
                                                     : u"l"_s;
            const QString mark = slice.opensSong         ? u"+"_s
                               : slice.headingHeight > 0 ? u"~"_s
                                                         : QString();
            parts.append(u"%1%2[%3,%4)@%5%6"_s.arg(slice.item)
                             .arg(column)
                             .arg(slice.firstRow)
                             .arg(slice.endRow)
                             .arg(slice.pageY)
                             .arg(mark));
        }
        pages.append(u"p%1: %2"_s.arg(p + 1).arg(parts.join(u' ')));
    }
    QStringList starts;
    for (int page : plan.startPages)
        starts.append(QString::number(page));
    return pages.join(u" | "_s) + u" / starts "_s + starts.join(u' ');
}

} // namespace

class TestSongbookFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Items: "rows" a song with heading 20 ("two:" in two columns, "new:"
    // starting a page of its own), "divider" a heading band of 15 in the
    // flow, "divider page" one on a page of its own. A page is 100 high, 10
    // between songs, the continuation title 5, a contents line 2.
    void placement_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("plan");

        QTest::newRow("a song that fits")
            << QStringList{u"10x3"_s} << u"p1: 0[0,3)@20+ / starts 1"_s;
        QTest::newRow("the next song below it, fitting exactly")
            << QStringList{u"10x3"_s, u"10x2"_s} << u"p1: 0[0,3)@20+ 1[0,2)@80+ / starts 1 1"_s;
        QTest::newRow("a song that does not fit what is left starts a page")
            << QStringList{u"10x3"_s, u"10x3"_s}
            << u"p1: 0[0,3)@20+ | p2: 1[0,3)@20+ / starts 1 2"_s;
        QTest::newRow("a long song reads on under its small title")
            << QStringList{u"10x10"_s} << u"p1: 0[0,8)@20+ | p2: 0[8,10)@5~ / starts 1"_s;
        QTest::newRow("no cut right after a section title")
            << QStringList{u"10x7 h10 10x2"_s} << u"p1: 0[0,7)@20+ | p2: 0[7,10)@5~ / starts 1"_s;
        QTest::newRow("blank rows at the top of a page are left out")
            << QStringList{u"b10 10x8 b10 10"_s}
            << u"p1: 0[1,9)@20+ | p2: 0[10,11)@5~ / starts 1"_s;
        QTest::newRow("a row taller than a page still moves on")
            << QStringList{u"150"_s, u"10"_s} << u"p1: 0[0,1)@20+ | p2: 1[0,1)@20+ / starts 1 2"_s;
        QTest::newRow("two columns balanced")
            << QStringList{u"two:10x6"_s} << u"p1: 0r[0,3)@20+ 0l[3,6)@20 / starts 1"_s;
        QTest::newRow("two columns over two pages: filled, then balanced")
            << QStringList{u"two:10x20"_s}
            << u"p1: 0r[0,8)@20+ 0l[8,16)@20 | p2: 0r[16,18)@5~ 0l[18,20)@5 / starts 1"_s;
        QTest::newRow("a song that must start a page")
            << QStringList{u"10"_s, u"new:10"_s}
            << u"p1: 0[0,1)@20+ | p2: 1[0,1)@20+ / starts 1 2"_s;
        QTest::newRow("a divider low on a page starts the next, its song with it")
            << QStringList{u"10x5"_s, u"divider"_s, u"10x2"_s}
            << u"p1: 0[0,5)@20+ | p2: d1@0 2[0,2)@45+ / starts 1 2 2"_s;
        QTest::newRow("the song under a divider stays with it")
            << QStringList{u"10"_s, u"divider"_s, u"10x2"_s}
            << u"p1: d1@40 0[0,1)@20+ 2[0,1)@85+ | p2: 2[1,2)@5~ / starts 1 1 1"_s;
        QTest::newRow("a divider on a page of its own")
            << QStringList{u"10"_s, u"divider page"_s, u"10"_s}
            << u"p1: 0[0,1)@20+ | p2: D1 | p3: 2[0,1)@20+ / starts 1 2 3"_s;
    }

    void placement()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, plan);

        SongbookPlan placed;
        placed.startPages = QList<int>(items.size(), 0);
        SongbookFlow flow(placed,
                          {.pageHeight = 100, .songGap = 10, .listLine = 2, .continuation = 5});
        for (int i = 0; i < items.size(); ++i) {
            QString shape = items.at(i);
            if (shape == u"divider"_s || shape == u"divider page"_s) {
                flow.placeDivider(i, {shape == u"divider page"_s, 15});
                continue;
            }
            SongbookFlow::Song song;
            song.heading = 20;
            if (shape.startsWith(u"two:"_s)) {
                song.twoColumns = true;
                shape.remove(0, 4);
            } else if (shape.startsWith(u"new:"_s)) {
                song.startOnNewPage = true;
                shape.remove(0, 4);
            }
            song.rows = rowsFrom(shape);
            flow.placeSong(i, song);
        }
        QCOMPARE(describe(placed), plan);
    }
};

QTEST_GUILESS_MAIN(TestSongbookFlow)
#include "tst_songbook_flow.moc"
