// The tag management rules against a real data folder: names trimmed and
// never blank, colours only from the palette, the no-colour choice clearing
// a colour, and a delete that asks with the count and takes the tag off
// every song first.

#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "state/library/SongLibrary.h"
#include "state/tags/TagManagement.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test runs on its own data folder, seeded by init with two tags (rock with a colour, slow
// without) and four songs: a, b and c carry slow and rock, and d carries slow only, so rock is
// used by exactly three songs.
class TestTagManagement : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SongLibrary> library;

private Q_SLOTS:
    // Every database is closed before the folder override is set, so later repositories do not
    // keep using a connection on the previous test's folder; the library is loaded only after the
    // tags and songs are saved, so it holds them from the start.
    void init()
    {
        // Assigning a new QTemporaryDir destroys the previous one, which removes its folder.
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        TagRepository().save(Tag(u"rock"_s, u"רוק"_s, u"#E53935"_s));
        TagRepository().save(Tag(u"slow"_s, u"שקט"_s));
        for (const QString &id : {u"a"_s, u"b"_s, u"c"_s})
            SongRepository().save(Song(id, {.tags = QStringList{u"slow"_s, u"rock"_s}}));
        SongRepository().save(Song(u"d"_s, {.tags = QStringList{u"slow"_s}}));
        library = std::make_unique<SongLibrary>();
        library->load();
    }

    // The library is dropped before the databases are closed, so nothing in it outlives its
    // connection.
    void cleanup()
    {
        library.reset();
        DatabaseManager::closeAll();
    }

    void createTrimsAndKeepsOnlyPaletteColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("storedName");  // "" when nothing is stored
        QTest::addColumn<QString>("storedColor"); // "" for none

        QTest::newRow("plain") << u"ישראלי"_s << u"#43A047"_s << u"ישראלי"_s << u"#43A047"_s;
        // Leading and trailing spaces and the tab are trimmed, and an empty colour stores no
        // colour.
        QTest::newRow("spaces around") << u"  ישראלי \t"_s << QString() << u"ישראלי"_s << QString();
        QTest::newRow("blank") << u"   "_s << u"#43A047"_s << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
        QTest::newRow("a colour not offered") << u"x"_s << u"#123456"_s << u"x"_s << QString();
        // Palette colours are matched as exact text, so the same colour written in small letters
        // is not kept.
        QTest::newRow("lower-case palette text") << u"x"_s << u"#43a047"_s << u"x"_s << QString();
    }

    void createTrimsAndKeepsOnlyPaletteColours()
    {
        QFETCH(QString, name);
        QFETCH(QString, color);
        QFETCH(QString, storedName);
        QFETCH(QString, storedColor);

        const std::optional<QString> id = TagManagement::create(*library, name, color);

        QCOMPARE(id.has_value(), !storedName.isEmpty());
        // The fixture holds two tags, so a successful create makes three and a refused one leaves
        // two.
        QCOMPARE(TagRepository().getAll().size(), storedName.isEmpty() ? 2 : 3);
        if (!id)
            return;
        // The id returned is 36 characters long, whatever the length of the name.
        QCOMPARE(id->size(), 36);
        const auto tag = library->tag(*id);
        QVERIFY(tag);
        QCOMPARE(tag->name, storedName);
        QCOMPARE(tag->color.value_or(QString()), storedColor);
    }

    void editingWithNoColourClearsTheColour()
    {
        QVERIFY(TagManagement::edit(*library, u"rock"_s, u" רוק כבד "_s, QString()));
        const auto stored = TagRepository().getAll();
        const auto rock = std::find_if(stored.begin(), stored.end(),
                                       [](const auto &tag) { return tag->id == u"rock"_s; });
        QCOMPARE((*rock)->name, u"רוק כבד"_s);
        QVERIFY(!(*rock)->color.has_value());

        // A blank name and an unknown id are both refused, and the check below shows that the
        // refused edit left the stored name as it was.
        QVERIFY(!TagManagement::edit(*library, u"rock"_s, u"  "_s, u"#E53935"_s));
        QVERIFY(!TagManagement::edit(*library, u"gone"_s, u"x"_s, QString()));
        QCOMPARE(library->tag(u"rock"_s)->name, u"רוק כבד"_s);
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("question");
        QTest::newRow("unused") << 0 << u"האם למחוק את התגית \"רוק\"?"_s;
        QTest::newRow("one song") << 1 << u"פעולה זו תסיר את התגית \"רוק\" משיר אחד."_s;
        QTest::newRow("three songs") << 3 << u"פעולה זו תסיר את התגית \"רוק\" מ-3 שירים."_s;
    }

    void deleteQuestion()
    {
        QFETCH(int, count);
        QFETCH(QString, question);
        QCOMPARE(TagManagement::deleteQuestion(u"רוק"_s, count), question);
    }

    void deletingATagUsedByThreeSongsTakesItOffThem()
    {
        // rock is on a, b and c before the delete; afterwards those three keep only slow, and d,
        // which never had rock, is unchanged.
        QCOMPARE(TagManagement::songsCarrying(*library, u"rock"_s), 3);
        TagManagement::remove(*library, u"rock"_s);

        QVERIFY(!library->tag(u"rock"_s));
        QCOMPARE(TagManagement::songsCarrying(*library, u"rock"_s), 0);
        for (const auto &song : SongRepository().getAll())
            QCOMPARE(song->tags, QStringList{u"slow"_s});
        QCOMPARE(TagRepository().getAll().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTagManagement)
#include "tst_tag_management.moc"
