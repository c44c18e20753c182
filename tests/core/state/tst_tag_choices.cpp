// The tag dialog over several songs: which tags start ticked, and what the
// user's choices make of each song's tags. The songs differ on purpose (one
// carries a tag the other lacks, in another order), since that is where a
// dialog that simply wrote its ticked set would lose tags.

#include "state/library/TagChoices.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One row toggled in the dialog: the tag and the state it was left in.
using Toggle = std::pair<QString, bool>;
using Toggles = QList<Toggle>;

std::shared_ptr<const Song> songTagged(const QStringList &tags)
{
    return std::make_shared<const Song>(u"song"_s, Song::Changes{.tags = tags});
}

QList<std::shared_ptr<const Tag>> tagsNamed(const QStringList &ids)
{
    QList<std::shared_ptr<const Tag>> tags;
    for (const QString &id : ids)
        tags.append(std::make_shared<const Tag>(id, id.toUpper()));
    return tags;
}

} // namespace

class TestTagChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commonTags_data()
    {
        QTest::addColumn<QList<QStringList>>("songTags");
        QTest::addColumn<QStringList>("tagOrder");
        QTest::addColumn<QStringList>("expected");

        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("one song tagged a, one a and b")
            << QList<QStringList>{{u"a"_s}, {u"a"_s, u"b"_s}} << abc << QStringList{u"a"_s};
        QTest::newRow("in tag order, not the songs' order")
            << QList<QStringList>{{u"c"_s, u"a"_s}, {u"a"_s, u"c"_s}} << abc
            << QStringList{u"a"_s, u"c"_s};
        QTest::newRow("nothing shared")
            << QList<QStringList>{{u"a"_s}, {u"b"_s}} << abc << QStringList{};
        QTest::newRow("a song without tags shares none")
            << QList<QStringList>{{u"a"_s}, {}} << abc << QStringList{};
        QTest::newRow("no song loaded: every tag") << QList<QStringList>{} << abc << abc;
        QTest::newRow("an id no tag has is not offered")
            << QList<QStringList>{{u"gone"_s, u"b"_s}, {u"b"_s, u"gone"_s}} << abc
            << QStringList{u"b"_s};
    }

    void commonTags()
    {
        QFETCH(QList<QStringList>, songTags);
        QFETCH(QStringList, tagOrder);
        QFETCH(QStringList, expected);
        QList<std::shared_ptr<const Song>> songs;
        for (const QStringList &tags : songTags)
            songs.append(songTagged(tags));
        QCOMPARE(TagChoices::commonTagIds(songs, tagsNamed(tagOrder)), expected);
    }

    // Two songs, [a, c] and [b, a]: a is common and starts ticked, b and c
    // are each on one song only.
    void applying_data()
    {
        QTest::addColumn<Toggles>("toggles");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");

        QTest::newRow("apply without a change: both as they were")
            << Toggles{} << QStringList{u"a"_s, u"c"_s} << QStringList{u"b"_s, u"a"_s};
        QTest::newRow("a common tag left ticked after a toggle changes nothing")
            << Toggles{{u"a"_s, false}, {u"a"_s, true}} << QStringList{u"a"_s, u"c"_s}
            << QStringList{u"b"_s, u"a"_s};
        QTest::newRow("a common tag unticked leaves every song")
            << Toggles{{u"a"_s, false}} << QStringList{u"c"_s} << QStringList{u"b"_s};
        QTest::newRow("a tag ticked is appended where it is missing")
            << Toggles{{u"b"_s, true}} << QStringList{u"a"_s, u"c"_s, u"b"_s}
            << QStringList{u"b"_s, u"a"_s};
        QTest::newRow("a tag ticked and unticked again leaves every song")
            << Toggles{{u"c"_s, true}, {u"c"_s, false}} << QStringList{u"a"_s}
            << QStringList{u"b"_s, u"a"_s};
        QTest::newRow("new tags are appended in the order first touched")
            << Toggles{{u"d"_s, true}, {u"b"_s, true}}
            << QStringList{u"a"_s, u"c"_s, u"d"_s, u"b"_s} << QStringList{u"b"_s, u"a"_s, u"d"_s};
    }

    void applying()
    {
        QFETCH(Toggles, toggles);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);

        const QList<std::shared_ptr<const Song>> songs{songTagged({u"a"_s, u"c"_s}),
                                                       songTagged({u"b"_s, u"a"_s})};
        TagChoices choices(TagChoices::commonTagIds(songs, tagsNamed({u"a"_s, u"b"_s, u"c"_s})));
        QCOMPARE(choices.tickedIds(), QStringList{u"a"_s});
        for (const auto &[id, ticked] : toggles)
            choices.setTicked(id, ticked);
        QCOMPARE(choices.applyTo(songs.at(0)->tags), first);
        QCOMPARE(choices.applyTo(songs.at(1)->tags), second);
    }

    // Unticking takes one occurrence only, as a song's list is taken from
    // the store as it is (an import may have doubled an id).
    void unTickingRemovesTheFirstOccurrence()
    {
        TagChoices choices({u"a"_s});
        choices.setTicked(u"a"_s, false);
        QCOMPARE(choices.applyTo({u"a"_s, u"b"_s, u"a"_s}), (QStringList{u"b"_s, u"a"_s}));
        QVERIFY(!choices.isTicked(u"a"_s));
        QVERIFY(!choices.isTicked(u"never-touched"_s));
    }
};

QTEST_GUILESS_MAIN(TestTagChoices)
#include "tst_tag_choices.moc"
