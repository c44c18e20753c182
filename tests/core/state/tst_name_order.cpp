// Lists read by name (tags, the songs offered for a set list) in the
// dictionary order of the interface's language: Hebrew until it changes.
// Every pair below is one that the store's order (code units) puts the
// other way round.

#include "state/library/NameOrder.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

class TestNameOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesReadInHebrewOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Hebrew before Latin") << u"תפוז"_s << u"Apple"_s;
        QTest::newRow("capitals do not lead") << u"apple"_s << u"Banana"_s;
        QTest::newRow("numbers by value") << u"שיר 2"_s << u"שיר 10"_s;
        QTest::newRow("a final letter is its plain one") << u"מכבי"_s << u"מךז"_s;
        QTest::newRow("vowel points do not count") << u"בית"_s << u"בֹּקֶר"_s;
    }
    void namesReadInHebrewOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(first > second); // the store would list `second` first
        QVERIFY(NameOrder::lessThan(first, second));
        QVERIFY(!NameOrder::lessThan(second, first));
    }

    // One mixed library in each interface language: a Hebrew reader finds
    // the Hebrew titles first, an English reader the English ones; within
    // each script both go by dictionary, not by code unit.
    void aMixedLibraryReadsInEachLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Hebrew") << QLocale(QLocale::Hebrew, QLocale::Israel)
                                << QStringList{u"אהבה"_s,  u"ים 2"_s,   u"ים 10"_s, u"שיר"_s,
                                               u"apple"_s, u"Banana"_s, u"Zebra"_s};
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringList{u"apple"_s, u"Banana"_s, u"Zebra"_s, u"אהבה"_s,
                                                u"ים 2"_s,  u"ים 10"_s,  u"שיר"_s};
        QTest::newRow("British English")
            << QLocale(QLocale::English, QLocale::UnitedKingdom)
            << QStringList{u"apple"_s, u"Banana"_s, u"Zebra"_s, u"אהבה"_s,
                           u"ים 2"_s,  u"ים 10"_s,  u"שיר"_s};
    }
    void aMixedLibraryReadsInEachLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, expected);
        NameOrder::setLocale(locale);
        const auto restore =
            qScopeGuard([] { NameOrder::setLocale(QLocale(QLocale::Hebrew, QLocale::Israel)); });
        const auto song = [](const QString &title) {
            return std::make_shared<const Song>(title, Song::Changes{.title = title});
        };
        const QList<std::shared_ptr<const Song>> stored{
            song(u"Zebra"_s), song(u"שיר"_s),    song(u"ים 10"_s), song(u"apple"_s),
            song(u"אהבה"_s),  song(u"Banana"_s), song(u"ים 2"_s)};
        QStringList titles;
        for (const auto &s : NameOrder::songs(stored))
            titles.append(s->title);
        QCOMPARE(titles, expected);
    }

    // A change reaches a thread whose collator was made before it.
    void aChangeReachesOtherThreads()
    {
        const auto restore =
            qScopeGuard([] { NameOrder::setLocale(QLocale(QLocale::Hebrew, QLocale::Israel)); });
        bool before = false;
        bool after = false;
        QSemaphore changed;
        QSemaphore compared;
        std::thread other([&] {
            before = NameOrder::lessThan(u"אבא"_s, u"Abba"_s);
            compared.release();
            changed.acquire();
            after = NameOrder::lessThan(u"אבא"_s, u"Abba"_s);
        });
        compared.acquire();
        NameOrder::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        changed.release();
        other.join();
        QVERIFY(before);
        QVERIFY(!after);
    }

    // Tags by name; two tags of one name (names need not be unique) keep
    // the order they came in, so the chips do not swap between loads.
    void tagsByName()
    {
        const auto tag = [](const char *id, const QString &name) {
            return std::make_shared<const Tag>(QString::fromLatin1(id), name);
        };
        const QList<std::shared_ptr<const Tag>> stored{tag("1", u"Rock"_s),   tag("2", u"שמח"_s),
                                                       tag("3", u"אהבה"_s),   tag("4", u"rock"_s),
                                                       tag("5", u"ערב 10"_s), tag("6", u"ערב 9"_s)};
        QStringList ids;
        for (const auto &t : NameOrder::tags(stored))
            ids.append(t->id);
        QCOMPARE(ids, (QStringList{u"3"_s, u"6"_s, u"5"_s, u"2"_s, u"1"_s, u"4"_s}));
    }

    // Songs by title, one title by artist, then as given.
    void songsByTitleThenArtist()
    {
        const auto song = [](const char *id, const QString &title, const QString &artist) {
            return std::make_shared<const Song>(QString::fromLatin1(id),
                                                Song::Changes{.title = title, .artist = artist});
        };
        const QList<std::shared_ptr<const Song>> stored{
            song("a", u"Yesterday"_s, u""_s), song("b", u"שלום"_s, u"להקה"_s),
            song("c", u"שלום"_s, u"אמן"_s),   song("d", u"הללויה"_s, u""_s),
            song("e", u"שלום"_s, u"אמן"_s),   song("f", u"yellow"_s, u""_s)};
        QStringList ids;
        for (const auto &s : NameOrder::songs(stored))
            ids.append(s->id);
        QCOMPARE(ids, (QStringList{u"d"_s, u"c"_s, u"e"_s, u"b"_s, u"f"_s, u"a"_s}));
    }
};

QTEST_GUILESS_MAIN(TestNameOrder)
#include "tst_name_order.moc"
