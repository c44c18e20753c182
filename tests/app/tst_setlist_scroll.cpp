// The set-list page's scroll rules without a window: which song is the
// current one for the sections in view, where a jump to a song lands (also
// one not laid out yet), and where a page turn goes, within the list's ends.

#include "playlists/SetlistScroll.h"

#include <QTest>

using Top = SetlistScroll::SectionTop;
using Extent = SetlistScroll::Extent;

Q_DECLARE_METATYPE(QList<SetlistScroll::SectionTop>)
Q_DECLARE_METATYPE(SetlistScroll::Extent)

class TestSetlistScroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window is 1000 high: its middle is 500.
    void theCurrentSongIsTheLastThatBeganAboveTheMiddle_data()
    {
        QTest::addColumn<QList<Top>>("laidOut");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        QTest::newRow("at the top") << QList<Top>{{0, 60}, {1, 1400}} << 0 << 0;
        QTest::newRow("the next has not reached the middle")
            << QList<Top>{{0, -800}, {1, 501}} << 0 << 0;
        QTest::newRow("the next reached the middle") << QList<Top>{{0, -800}, {1, 500}} << 0 << 1;
        QTest::newRow("two began above: the later one")
            << QList<Top>{{3, -900}, {4, 100}, {5, 300}, {6, 900}} << 3 << 5;
        QTest::newRow("handed over in any order")
            << QList<Top>{{6, 900}, {5, 300}, {3, -900}, {4, 100}} << 3 << 5;
        // A short last song at the end of the list: the list cannot move
        // further, its top stays below the middle, and the song before it
        // keeps the mark.
        QTest::newRow("a short last song is never marked")
            << QList<Top>{{8, -1200}, {9, 760}} << 8 << 8;
        QTest::newRow("scrolling back up") << QList<Top>{{2, 520}, {3, 1700}} << 3 << 3;
        QTest::newRow("back up past a top") << QList<Top>{{1, 200}, {2, 520}} << 3 << 1;
        QTest::newRow("nothing laid out keeps the mark") << QList<Top>{} << 4 << 4;
    }
    void theCurrentSongIsTheLastThatBeganAboveTheMiddle()
    {
        QFETCH(QList<Top>, laidOut);
        QFETCH(int, current);
        QFETCH(int, expected);
        QCOMPARE(SetlistScroll::currentSection(laidOut, 500, current), expected);
    }

    // A view 600 high over 5000 of content starting at `origin`.
    void aJumpLandsOnTheSectionWithinTheEnds_data()
    {
        QTest::addColumn<QList<Top>>("laidOut");
        QTest::addColumn<qreal>("origin");
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("expected");
        const QList<Top> firstTwo{{0, 0}, {1, 700}};
        QTest::newRow("laid out") << firstTwo << 0.0 << 1 << 700.0;
        QTest::newRow("the first") << firstTwo << 0.0 << 0 << 0.0;
        // Not laid out: counted on from the nearest that is, 500 a section.
        QTest::newRow("far, estimated") << firstTwo << 0.0 << 5 << 2700.0;
        QTest::newRow("beyond the end: as close as it allows") << firstTwo << 0.0 << 9 << 4400.0;
        QTest::newRow("nothing laid out: from the origin") << QList<Top>{} << 0.0 << 3 << 1500.0;
        // A lazily built list whose content starts above 0.
        QTest::newRow("moved origin") << QList<Top>{{4, -100}} << -300.0 << 0 << -300.0;
    }
    void aJumpLandsOnTheSectionWithinTheEnds()
    {
        QFETCH(QList<Top>, laidOut);
        QFETCH(qreal, origin);
        QFETCH(int, index);
        QFETCH(qreal, expected);
        const Extent extent{origin, 5000, 600};
        const qreal top = SetlistScroll::estimatedTop(laidOut, index, 500, origin);
        QCOMPARE(SetlistScroll::jumpTarget(top, extent), expected);
    }

    void aPageTurnMovesMostOfTheViewWithinTheEnds_data()
    {
        QTest::addColumn<Extent>("extent");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<int>("pages");
        QTest::addColumn<qreal>("expected");
        const Extent tall{0, 5000, 1000};
        QTest::newRow("down") << tall << 0.0 << 1 << 850.0;
        QTest::newRow("down twice") << tall << 850.0 << 1 << 1700.0;
        QTest::newRow("down at the end stays") << tall << 4000.0 << 1 << 4000.0;
        QTest::newRow("down near the end stops there") << tall << 3500.0 << 1 << 4000.0;
        QTest::newRow("up") << tall << 2000.0 << -1 << 1150.0;
        QTest::newRow("up near the top stops there") << tall << 300.0 << -1 << 0.0;
        QTest::newRow("content shorter than the view") << Extent{0, 400, 1000} << 0.0 << 1 << 0.0;
        QTest::newRow("moved origin") << Extent{-200, 5000, 1000} << -100.0 << -1 << -200.0;
    }
    void aPageTurnMovesMostOfTheViewWithinTheEnds()
    {
        QFETCH(Extent, extent);
        QFETCH(qreal, offset);
        QFETCH(int, pages);
        QFETCH(qreal, expected);
        QCOMPARE(SetlistScroll::pageTarget(offset, pages, extent), expected);
    }
};

QTEST_GUILESS_MAIN(TestSetlistScroll)
#include "tst_setlist_scroll.moc"
