#include "data/records/Song.h"
#include "data/records/Tag.h"
#include "library/TagListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using Entry = TagListModel::Entry;

class TestTagListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The roles QML delegates read, and the rows in the order handed over.
    void rolesAndRows()
    {
        TagListModel model;
        QAbstractItemModelTester tester(&model);
        model.setEntries({{u"b"_s, u"שקט"_s, QString()}, {u"a"_s, u"רוק"_s, u"#1E88E5"_s}});
        QCOMPARE(model.rowCount(), 2);
        const QHash<int, QByteArray> roles = model.roleNames();
        const QModelIndex second = model.index(1);
        QCOMPARE(second.data(roles.key("tagId")).toString(), u"a"_s);
        QCOMPARE(second.data(roles.key("name")).toString(), u"רוק"_s);
        QCOMPARE(second.data(roles.key("color")).toString(), u"#1E88E5"_s);
        QCOMPARE(model.index(0).data(roles.key("color")).toString(), QString());
    }

    // The same rows again (a list read again) leave the views alone; other
    // rows reset them, and the count says so only when it changed.
    void equalRowsChangeNothing()
    {
        TagListModel model;
        QAbstractItemModelTester tester(&model);
        const QList<Entry> rows{{u"a"_s, u"רוק"_s, QString()}};
        model.setEntries(rows);
        QSignalSpy reset(&model, &TagListModel::modelReset);
        QSignalSpy counted(&model, &TagListModel::countChanged);

        model.setEntries(rows);
        QCOMPARE(reset.count(), 0);

        model.setEntries({{u"a"_s, u"רוק"_s, u"#E53935"_s}});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(counted.count(), 0);

        model.append({u"b"_s, u"שקט"_s, QString()});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(counted.count(), 1);
        QVERIFY(model.containsName(u"שקט"_s));
        QVERIFY(!model.containsName(u"שק"_s));
    }

    // All tags by name in Hebrew order, numbers by value; a song's tags in
    // the song's order, those without a record left out.
    void entriesOfAllAndOfSong()
    {
        const QList<std::shared_ptr<const Tag>> tags{
            std::make_shared<const Tag>(u"t10"_s, u"10"_s),
            std::make_shared<const Tag>(u"rock"_s, u"רוק"_s),
            std::make_shared<const Tag>(u"t9"_s, u"9"_s),
            std::make_shared<const Tag>(u"quiet"_s, u"אט"_s),
        };
        QStringList names;
        for (const Entry &entry : TagListModel::entriesOfAll(tags))
            names.append(entry.name);
        QCOMPARE(names, (QStringList{u"9"_s, u"10"_s, u"אט"_s, u"רוק"_s}));

        const Song song(u"s"_s, {.tags = QStringList{u"rock"_s, u"gone"_s, u"quiet"_s}});
        QStringList ofSong;
        for (const Entry &entry : TagListModel::entriesOfSong(song, TagValues::byId(tags)))
            ofSong.append(entry.id);
        QCOMPARE(ofSong, (QStringList{u"rock"_s, u"quiet"_s}));
    }
};

QTEST_GUILESS_MAIN(TestTagListModel)
#include "tst_tag_list_model.moc"
