// The folder listing behind the file chooser, on a small real folder: what it
// shows and in which order, what it says when a folder cannot be listed,
// moving up, and how it reads what a user typed.

#include "files/FolderListing.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Opens the file for writing, truncating any earlier contents, and writes the bytes. The default
// "{}" keeps a .json fixture from being empty. A failed QVERIFY2 returns only from this helper, so
// the caller keeps running.
void writeFile(const QString &path, const QByteArray &bytes = "{}")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// Flattens the listing into strings and adds '/' to folders, so one comparison checks both order
// and kind. For example, the folder data.json becomes "data.json/" while the file A.json stays
// "A.json".
QStringList names(const FolderListing &listing)
{
    QStringList result;
    for (const FolderListing::Entry &entry : listing.entries())
        result.append(entry.isFolder ? entry.name + u'/' : entry.name);
    return result;
}

} // namespace

// All tests share one temporary folder built once in initTestCase. Tests that add entries remove
// them again once their checks pass, so later tests see the fixture as it was built.
class TestFolderListing : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object goes away, as QTemporaryDir does by default.
    QTemporaryDir fixture;

    // Absolute path of a name inside the fixture. For example, at("nested/deeper") is the fixture
    // path followed by /nested/deeper.
    QString at(const QString &relative) const { return fixture.filePath(relative); }

private Q_SLOTS:
    // A folder with what a user's folder holds: mixed case, numbers, hidden
    // entries, a folder whose name looks like a file, a file named like the
    // extension alone.
    void initTestCase()
    {
        // The interface's locale, which decides the order: Hebrew names
        // come before Latin ones.
        QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
        // Every later path comes from this folder, so nothing can run if it could not be created.
        QVERIFY(fixture.isValid());
        QDir root(fixture.path());
        // mkpath creates missing parents, so nested/deeper also makes nested. data.json is a
        // folder that only looks like a file, and .cache is hidden.
        for (const QString &folder :
             {u"Zeta"_s, u"alpha"_s, u"data.json"_s, u".cache"_s, u"nested/deeper"_s})
            QVERIFY(root.mkpath(folder));
        // The files mix case (A, b, UPPER.JSON) and numbers (song2, song10). There is also a
        // hidden .hidden.json, a file named json with no dot, the non-matching notes.txt and a
        // Hebrew name.
        for (const QString &file :
             {u"b.json"_s, u"A.json"_s, u"song10.json"_s, u"song2.json"_s, u"UPPER.JSON"_s,
              u"notes.txt"_s, u".hidden.json"_s, u"json"_s, u"שירים.json"_s})
            writeFile(at(file));
    }

    void listsFoldersFirstThenFilesInReadingOrder()
    {
        FolderListing listing;
        // The tester checks the model's invariants on every change made by setExtension and
        // setFolder, and reports through QtTest.
        QAbstractItemModelTester tester(&listing,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Here the extension is set before the folder; filtersByExtension sets them the other way
        // round.
        listing.setExtension(u"json"_s);
        listing.setFolder(fixture.path());

        QCOMPARE(listing.error(), QString());
        // The four visible folders come first, then the files. Among the files, the Hebrew name
        // leads under the Hebrew default locale and case is ignored (A, b, UPPER). Numbers compare
        // by value, so song2 precedes song10. Hidden entries, notes.txt and json are absent.
        QCOMPARE(names(listing), (QStringList{u"alpha/"_s, u"data.json/"_s, u"nested/"_s,
                                              u"Zeta/"_s, u"שירים.json"_s, u"A.json"_s, u"b.json"_s,
                                              u"song2.json"_s, u"song10.json"_s, u"UPPER.JSON"_s}));
        // The count property and the model's row count report the same number.
        QCOMPARE(listing.count(), 10);
        QCOMPARE(listing.rowCount(), 10);
    }

    void filtersByExtension_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("files");

        // The six .json files in listing order; UPPER.JSON shows that matching ignores case.
        const QStringList json{u"שירים.json"_s, u"A.json"_s,      u"b.json"_s,
                               u"song2.json"_s, u"song10.json"_s, u"UPPER.JSON"_s};
        QTest::newRow("json") << u"json"_s << json;
        // A leading dot or capitals in the asked extension give the same result as plain json.
        QTest::newRow("with a dot") << u".json"_s << json;
        QTest::newRow("upper case") << u"JSON"_s << json;
        QTest::newRow("txt") << u"txt"_s << QStringList{u"notes.txt"_s};
        QTest::newRow("none matching") << u"pdf"_s << QStringList{};
        // Extensions separated by a space are all shown, merged into one name order rather than
        // grouped by extension.
        QTest::newRow("several kinds")
            << u"txt .JSON"_s
            << QStringList{u"שירים.json"_s, u"A.json"_s,      u"b.json"_s,    u"notes.txt"_s,
                           u"song2.json"_s, u"song10.json"_s, u"UPPER.JSON"_s};
        // With no extension every visible file appears, including json, which has no dot;
        // .hidden.json stays hidden.
        QTest::newRow("empty shows every file")
            << QString()
            << QStringList{u"שירים.json"_s, u"A.json"_s,     u"b.json"_s,      u"json"_s,
                           u"notes.txt"_s,  u"song2.json"_s, u"song10.json"_s, u"UPPER.JSON"_s};
    }

    // Folders are always shown, whatever the extension: they lead to files.
    void filtersByExtension()
    {
        QFETCH(QString, extension);
        QFETCH(QStringList, files);

        FolderListing listing;
        // The folder is set before the spy, so the spy sees only what setExtension causes.
        listing.setFolder(fixture.path());
        QSignalSpy reset(&listing, &QAbstractItemModel::modelReset);
        listing.setExtension(extension);
        // A non-empty extension must reset the model exactly once; for the empty row no reset
        // count is asserted.
        if (!extension.isEmpty())
            QCOMPARE(reset.count(), 1);

        QStringList shown = names(listing);
        const QStringList folders{u"alpha/"_s, u"data.json/"_s, u"nested/"_s, u"Zeta/"_s};
        // The first four rows are the folders in every data row, including pdf, where no file
        // matches.
        QCOMPARE(shown.mid(0, 4), folders);
        QCOMPARE(shown.mid(4), files);
    }

    void rolesDescribeEachEntry()
    {
        const QString path = at(u"nested/song.json"_s);
        // Filler of exactly 12 * 1024 = 12288 bytes, so the size role reads 12288 and the detail
        // shows 12 KB.
        writeFile(path, QByteArray(12 * 1024, 'x'));
        QFile file(path);
        // setFileTime needs an open file; ReadWrite keeps the bytes written above.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A fixed local modification time, read back through the modified role and shown in the
        // detail text.
        const QDateTime when(QDate(2026, 12, 14), QTime(10, 30));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();

        FolderListing listing;
        listing.setFolder(at(u"nested"_s));
        // nested now holds the folder deeper and song.json: two rows, folder first.
        QCOMPARE(listing.count(), 2);
        // Roles are looked up by their QML names through roleNames, so the test does not depend on
        // role numbers.
        const QHash<int, QByteArray> roles = listing.roleNames();
        const auto value = [&](int row, const QByteArray &role) {
            return listing.data(listing.index(row), roles.key(role));
        };

        QCOMPARE(value(0, "name").toString(), u"deeper"_s);
        QCOMPARE(value(0, "isFolder").toBool(), true);
        // A folder reports size 0.
        QCOMPARE(value(0, "size").toLongLong(), 0);
        QCOMPARE(value(0, "path").toString(), at(u"nested/deeper"_s));

        QCOMPARE(value(1, "name").toString(), u"song.json"_s);
        QCOMPARE(value(1, "path").toString(), path);
        QCOMPARE(value(1, "isFolder").toBool(), false);
        QCOMPARE(value(1, "size").toLongLong(), 12 * 1024);
        QCOMPARE(value(1, "modified").toDateTime(), when);
        // Left to right inside the Hebrew list: the mark comes first.
        QCOMPARE(value(1, "detail").toString(), u"\u200E12 KB · 14/12/2026"_s);
        // indexOfName finds the row by exact name; a name that is not listed gives -1.
        QCOMPARE(listing.indexOfName(u"song.json"_s), 1);
        QCOMPARE(listing.indexOfName(u"missing.json"_s), -1);

        // Removed so that nested again holds only deeper for later tests.
        QVERIFY(QFile::remove(path));
    }

    void refreshSeesNewFiles()
    {
        FolderListing listing;
        // deeper starts out empty.
        listing.setFolder(at(u"nested/deeper"_s));
        QCOMPARE(listing.count(), 0);
        QSignalSpy counted(&listing, &FolderListing::countChanged);

        // The file is written after the listing was read, and it shows up here through the
        // explicit refresh.
        writeFile(at(u"nested/deeper/new.json"_s));
        listing.refresh();
        QCOMPARE(names(listing), QStringList{u"new.json"_s});
        // countChanged fires once as the count goes from 0 to 1.
        QCOMPARE(counted.count(), 1);
        QVERIFY(QFile::remove(at(u"nested/deeper/new.json"_s)));
    }

    void cannotList_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("error");

        QTest::newRow("missing") << u"no-such-folder"_s << u"התיקייה לא נמצאה"_s;
        // A path whose parents are also missing gets the same message as a plain missing folder.
        QTest::newRow("inside a missing one") << u"no/such/folder"_s << u"התיקייה לא נמצאה"_s;
        // An existing file given as the folder gets its own, different message.
        QTest::newRow("a file") << u"notes.txt"_s << u"זו אינה תיקייה"_s;
    }

    // A folder that cannot be listed leaves the list empty and says why;
    // a good folder afterwards clears the error.
    void cannotList()
    {
        QFETCH(QString, relative);
        QFETCH(QString, error);

        FolderListing listing;
        // Starting from a good listing lets the test see the rows go away and the error appear.
        listing.setFolder(fixture.path());
        QVERIFY(listing.count() > 0);
        QSignalSpy errorChanged(&listing, &FolderListing::errorChanged);

        listing.setFolder(at(relative));
        QCOMPARE(listing.error(), error);
        QCOMPARE(listing.count(), 0);
        // errorChanged fires exactly once, as the error goes from empty to the message.
        QCOMPARE(errorChanged.count(), 1);
        // Up still works from a folder that is not there.
        QCOMPARE(listing.parentFolder(), FolderListing::folderOf(at(relative)));

        // A good folder afterwards clears the message and fills the rows again.
        listing.setFolder(fixture.path());
        QCOMPARE(listing.error(), QString());
        QVERIFY(listing.count() > 0);
    }

    void unreadableFolderIsAnErrorNotACrash()
    {
        // The superuser is not bound by directory permissions, so the listing would succeed and
        // the test would prove nothing.
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        const QString locked = at(u"locked"_s);
        QVERIFY(QDir().mkpath(locked));
        writeFile(locked + u"/inside.json"_s);
        // With no permission bits the folder still exists but can be neither read nor entered.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));

        FolderListing listing;
        listing.setFolder(locked);
        // The results are copied before the permissions are restored, so the folder can still be
        // removed if a comparison below fails.
        const QString error = listing.error();
        const int count = listing.count();
        // Owner read, write and execute are given back so removeRecursively can enter and empty
        // the folder.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner));
        QCOMPARE(error, u"אין הרשאה לקרוא את התיקייה"_s);
        QCOMPARE(count, 0);
        QVERIFY(QDir(locked).removeRecursively());
    }

    void goesUpToTheRootAndStops()
    {
        FolderListing listing;
        listing.setFolder(at(u"nested/deeper"_s));
        QSignalSpy moved(&listing, &FolderListing::folderChanged);

        // One step up from nested/deeper lands on nested and emits folderChanged once.
        QVERIFY(listing.goUp());
        QCOMPARE(listing.folder(), at(u"nested"_s));
        QVERIFY(listing.canGoUp());
        QCOMPARE(moved.count(), 1);

        // Climbs to the filesystem root. The 64-step cap ends the loop with a failure if goUp
        // never returns false.
        int steps = 0;
        while (listing.goUp())
            QVERIFY(++steps < 64);
        QVERIFY(QDir(listing.folder()).isRoot());
        // At the root there is no parent, so parentFolder is empty and canGoUp is false.
        QCOMPARE(listing.parentFolder(), QString());
        QVERIFY(!listing.canGoUp());
        const int moves = moved.count();
        // goUp at the root returns false, stays where it is and emits nothing.
        QVERIFY(!listing.goUp());
        QVERIFY(QDir(listing.folder()).isRoot());
        QCOMPARE(moved.count(), moves);
        QCOMPARE(listing.error(), QString());
    }

    void folderIsKeptClean()
    {
        FolderListing listing;
        // A path with .. and a trailing slash is stored normalized: fixture/nested/../alpha/
        // becomes fixture/alpha.
        listing.setFolder(fixture.path() + u"/nested/../alpha/"_s);
        QCOMPARE(listing.folder(), at(u"alpha"_s));
        QSignalSpy moved(&listing, &FolderListing::folderChanged);
        // The same folder given with a trailing slash counts as no change, so folderChanged stays
        // silent.
        listing.setFolder(at(u"alpha"_s) + u'/');
        QCOMPARE(moved.count(), 0);
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        const QString home = FolderListing::homeFolder();
        // A typed absolute path ignores the current folder.
        QTest::newRow("absolute") << u"/a/b"_s << u"/x/y.json"_s << u"/x/y.json"_s;
        QTest::newRow("a name") << u"/a/b"_s << u"y.json"_s << u"/a/b/y.json"_s;
        // Relative parts are applied to the current folder: /a/b with ../c/y.json gives
        // /a/c/y.json.
        QTest::newRow("relative with parts") << u"/a/b"_s << u"../c/y.json"_s << u"/a/c/y.json"_s;
        // Spaces and tabs around the input are trimmed.
        QTest::newRow("spaces around") << u"/a"_s << u"  y.json \t"_s << u"/a/y.json"_s;
        // ~ alone, and ~/ at the start, stand for homeFolder.
        QTest::newRow("home") << u"/a"_s << u"~"_s << home;
        QTest::newRow("under home") << u"/a"_s << u"~/x.json"_s << home + u"/x.json"_s;
        QTest::newRow("from the root") << u"/"_s << u"x.json"_s << u"/x.json"_s;
        // Doubled and trailing separators are removed: /x//y/ gives /x/y.
        QTest::newRow("doubled separators") << u"/a"_s << u"/x//y/"_s << u"/x/y"_s;
        // Input made only of blanks resolves to an empty path.
        QTest::newRow("blank") << u"/a"_s << u"   "_s << QString();
    }

    void resolve()
    {
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(FolderListing::resolve(folder, typed), expected);
    }

    void withExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");

        QTest::newRow("left out") << u"songs"_s << u"json"_s << u"songs.json"_s;
        // An extension that is already there is kept as typed, whatever its case.
        QTest::newRow("there") << u"songs.json"_s << u"json"_s << u"songs.json"_s;
        QTest::newRow("there in capitals") << u"songs.JSON"_s << u"json"_s << u"songs.JSON"_s;
        // A different extension stays, and the asked one is appended after it.
        QTest::newRow("another one") << u"songs.txt"_s << u"json"_s << u"songs.txt.json"_s;
        // A trailing dot is reused rather than doubled.
        QTest::newRow("trailing dot") << u"songs."_s << u"json"_s << u"songs.json"_s;
        // .json alone counts as a name without an extension, so .json is appended once more.
        QTest::newRow("only the extension") << u".json"_s << u"json"_s << u".json.json"_s;
        QTest::newRow("dotted extension") << u"songs"_s << u".json"_s << u"songs.json"_s;
        QTest::newRow("no extension asked") << u"songs"_s << QString() << u"songs"_s;
        QTest::newRow("Hebrew name") << u"שירים"_s << u"json"_s << u"שירים.json"_s;
        // With several extensions the first is added when none is present, and any one already
        // present is kept, in any case.
        QTest::newRow("first of several added") << u"songs"_s << u"json cho"_s << u"songs.json"_s;
        QTest::newRow("second of several kept")
            << u"songs.CHO"_s << u"json cho"_s << u"songs.CHO"_s;
        // Runs of spaces between the extensions are accepted.
        QTest::newRow("none of several") << u"songs.txt"_s << u"json  cho"_s << u"songs.txt.json"_s;
    }

    void withExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(FolderListing::withExtension(name, extension), expected);
    }

    void pathQuestions()
    {
        // exists is true for files and folders alike; an empty path gives false.
        QVERIFY(FolderListing::exists(at(u"A.json"_s)));
        QVERIFY(FolderListing::exists(at(u"alpha"_s)));
        QVERIFY(!FolderListing::exists(at(u"missing.json"_s)));
        QVERIFY(!FolderListing::exists(QString()));

        QVERIFY(FolderListing::isFile(at(u"A.json"_s)));
        // data.json is a folder despite its name, so isFile and isFolder go by the entry, not the
        // suffix.
        QVERIFY(!FolderListing::isFile(at(u"data.json"_s)));
        QVERIFY(FolderListing::isFolder(at(u"data.json"_s)));
        QVERIFY(!FolderListing::isFolder(at(u"A.json"_s)));

        QCOMPARE(FolderListing::joinPath(u"/a/b/"_s, u"c.json"_s), u"/a/b/c.json"_s);
        // Joining onto the root gives a single slash, and folderOf a file at the root gives "/"
        // itself.
        QCOMPARE(FolderListing::joinPath(u"/"_s, u"c.json"_s), u"/c.json"_s);
        QCOMPARE(FolderListing::folderOf(u"/a/b/c.json"_s), u"/a/b"_s);
        QCOMPARE(FolderListing::folderOf(u"/c.json"_s), u"/"_s);
        QCOMPARE(FolderListing::fileNameOf(u"/a/b/c.json"_s), u"c.json"_s);
    }

    // Where the next chooser opens: the remembered folder while it exists.
    void sessionFolderFallsBackToHome()
    {
        // Before anything is remembered, the session folder is the home folder.
        QCOMPARE(FolderListing::sessionFolder(), FolderListing::homeFolder());
        FolderListing::rememberFolder(at(u"alpha"_s));
        QCOMPARE(FolderListing::sessionFolder(), at(u"alpha"_s));

        // A remembered folder that is deleted afterwards falls back to home at the time of asking.
        QVERIFY(QDir().mkpath(at(u"gone"_s)));
        FolderListing::rememberFolder(at(u"gone"_s));
        QVERIFY(QDir().rmdir(at(u"gone"_s)));
        QCOMPARE(FolderListing::sessionFolder(), FolderListing::homeFolder());

        // A remembered path that is a file also falls back to home.
        FolderListing::rememberFolder(at(u"A.json"_s));
        QCOMPARE(FolderListing::sessionFolder(), FolderListing::homeFolder());
        FolderListing::rememberFolder(QString());
    }

    void formatSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << qint64(0) << u"0 B"_s;
        // Below 1024 the size is given in whole bytes.
        QTest::newRow("under a kilobyte") << qint64(1023) << u"1023 B"_s;
        // Exactly 1024 bytes gives 1.0 KB, with one decimal.
        QTest::newRow("one kilobyte") << qint64(1024) << u"1.0 KB"_s;
        // 12 * 1024 + 100 = 12388 bytes, about 12.1 KB, shows as 12 KB with no decimal, while 1.0
        // and 1.5 keep one.
        QTest::newRow("twelve kilobytes") << qint64(12 * 1024 + 100) << u"12 KB"_s;
        // 3 * 512 * 1024 = 1572864 bytes, which is 1.5 × 1024 × 1024.
        QTest::newRow("one and a half megabytes") << qint64(3 * 512 * 1024) << u"1.5 MB"_s;
        // The product is computed in qint64 because 20 × 1024³ overflows a 32-bit int.
        QTest::newRow("gigabytes") << qint64(20) * 1024 * 1024 * 1024 << u"20 GB"_s;
    }

    void formatSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FolderListing::formatSize(bytes), text);
    }

    // The standard folders that exist, each once, home first.
    void placesOfferTheFoldersThatExist()
    {
        // A throwaway home with only Documents and Desktop, so only those and home itself can be
        // offered.
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(u"Documents"_s));
        QVERIFY(QDir(home.path()).mkpath(u"Desktop"_s));
        // The old values are saved so the environment is restored before any comparison can return
        // early.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        // Points the config location into the fake home, so standard folder locations are not
        // taken from the real account's settings.
        qputenv("XDG_CONFIG_HOME", (home.path() + u"/.config"_s).toLocal8Bit());
        const QVariantList places = FolderListing::places();
        const QString homeFolder = FolderListing::homeFolder();
        qputenv("HOME", oldHome);
        // qgetenv gives a null array for an unset variable, which is unset again rather than set
        // to empty.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);

        QCOMPARE(homeFolder, home.path());
        QStringList labels;
        QStringList paths;
        for (const QVariant &place : places) {
            labels.append(place.toMap().value(u"label"_s).toString());
            paths.append(place.toMap().value(u"path"_s).toString());
        }
        // The order is home, then Documents, then Desktop, with Hebrew labels; standard folders
        // that do not exist here are left out.
        QCOMPARE(labels, (QStringList{u"בית"_s, u"מסמכים"_s, u"שולחן עבודה"_s}));
        QCOMPARE(paths, (QStringList{home.path(), home.filePath(u"Documents"_s),
                                     home.filePath(u"Desktop"_s)}));
    }
};

// The listing needs no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folder_listing.moc"
