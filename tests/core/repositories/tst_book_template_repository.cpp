// The songbook templates over a real data folder: the built-in default is
// there without being stored, a stored one takes its place, and the state
// object follows every write.

#include "data/database/DatabaseBackup.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/BookTemplateRepository.h"
#include "state/songbooks/BookTemplateLibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

BookTemplate named(const QString &id, const QString &name)
{
    // Only the id and name change, so every other field is the default's; saving one under the
    // default's id stores a complete default-shaped template.
    BookTemplate t = BookTemplateRepository::defaultTemplate();
    t.id = id;
    t.name = name;
    return t;
}

QStringList idsOf(const QList<std::shared_ptr<const BookTemplate>> &templates)
{
    // Ids are kept in the list's order, so comparing against a QStringList checks the order as
    // well as which templates are present.
    QStringList ids;
    for (const auto &t : templates)
        ids.append(t->id);
    return ids;
}

} // namespace

class TestBookTemplateRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // One repository object serves every test; each test gets a fresh data folder from init, not a
    // new repository.
    BookTemplateRepository templates;

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // Boxes are closed before the folder is switched, so the next open in this test reads the
        // new, empty folder and not the one the previous test wrote.
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
    }

    // Closes the boxes before the next init replaces dir, which deletes the old folder.
    void cleanup() { DatabaseManager::closeAll(); }

    void defaultTemplateIsAnA4BookWithContentsAndIndex()
    {
        const BookTemplate t = BookTemplateRepository::defaultTemplate();
        QCOMPARE(t.id, BookTemplateRepository::defaultTemplateId());
        QCOMPARE(t.pageSizeIndex, 0);
        QCOMPARE(t.orientationIndex, 0);
        for (double margin : t.marginsLTRB)
            QCOMPARE(margin, 56.7);
        QVERIFY(!t.hasCoverPage);
        QVERIFY(t.hasTOC);
        QCOMPARE(t.tocTitle, u"תוכן העניינים"_s);
        QVERIFY(t.indexOptions.alphabeticalIndex);
        QVERIFY(!t.allowTwoColumns);
        QVERIFY(t.sections.isEmpty());
    }

    void emptyBoxStillHasTheDefault()
    {
        // With nothing stored, getAll still gives exactly one template, the built-in default,
        // which is also found by id and by its name; an unknown id gives null.
        QCOMPARE(idsOf(templates.getAll()),
                 QStringList{BookTemplateRepository::defaultTemplateId()});
        QVERIFY(templates.getById(BookTemplateRepository::defaultTemplateId()));
        QVERIFY(!templates.getById(u"nothing"_s));
        QVERIFY(templates.findByName(BookTemplateRepository::defaultTemplate().name));
    }

    void storedDefaultReplacesTheBuiltInAndRemovingRestoresIt()
    {
        templates.save(named(u"b"_s, u"שני"_s));
        templates.save(named(BookTemplateRepository::defaultTemplateId(), u"שלי"_s));
        templates.save(named(u"a"_s, u"ראשון"_s));
        // The default first, then key order; the default once.
        QCOMPARE(idsOf(templates.getAll()), (QStringList{u"default"_s, u"a"_s, u"b"_s}));
        QCOMPARE(templates.getAll().first()->name, u"שלי"_s);

        templates.remove(BookTemplateRepository::defaultTemplateId());
        // After the stored default is removed, the built-in one takes its place again, so the
        // count stays at three.
        QCOMPARE(templates.getAll().first()->name, BookTemplateRepository::defaultTemplate().name);
        QCOMPARE(templates.getAll().size(), 3);
    }

    void findByNameThenById()
    {
        templates.save(named(u"x"_s, u"ערב שירה"_s));
        templates.save(named(u"ערב שירה"_s, u"אחר"_s));
        // "ערב שירה" is the name of x and the id of another template; the name match wins.
        QCOMPARE(templates.findByName(u"ערב שירה"_s)->id, u"x"_s);
        // "x" is no template's name, so the lookup falls back to the id.
        QCOMPARE(templates.findByName(u"x"_s)->name, u"ערב שירה"_s);
        QVERIFY(!templates.findByName(u"אין כזה"_s));
    }

    void templatesSurviveReopeningAndJoinBackups()
    {
        BookTemplate t = named(u"t"_s, u"שירון קיץ"_s);
        t.exportTransposeSteps = -3;
        templates.save(t);
        DatabaseManager::closeAll();
        // Closing every box makes this read open the file again, so the negative step count must
        // have been written and decoded back.
        QCOMPARE(templates.getById(u"t"_s)->exportTransposeSteps, -3);
        QVERIFY(DatabaseBackup::boxNames().contains(u"book_templates"_s));
    }

    void libraryFollowsWritesAndGivesIdsToNewTemplates()
    {
        BookTemplateLibrary library;
        QSignalSpy changed(&library, &BookTemplateLibrary::templatesChanged);
        // A fresh folder holds no stored template, so the only one listed is the built-in default.
        QCOMPARE(library.templates().size(), 1);

        // An empty id makes the library assign one, which save returns.
        const QString id = library.save(named(u""_s, u"חדש"_s));
        QVERIFY(!id.isEmpty());
        QCOMPARE(library.byId(id)->name, u"חדש"_s);
        QCOMPARE(library.templates().size(), 2);

        library.remove(id);
        QVERIFY(!library.byId(id));
        // The save and the remove together must emit at least three signals; the test does not pin
        // down how many each one emits.
        QVERIFY(changed.count() >= 3);
    }
};

QTEST_GUILESS_MAIN(TestBookTemplateRepository)
#include "tst_book_template_repository.moc"
