// An import of several files and folders: which files a folder stands for,
// one summary for the whole run, its progress and its cancel.

#include "data/database/DatabaseManager.h"
#include "exchange/ExchangeUi.h"
#include "state/library/SongImportRun.h"
#include "state/library/SongLibrary.h"
#include "text/BidiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the real UI: it records each notice as "title|body" and each progress step as
// "done/total text", and keeps the latest cancel callback so a test can check what a run showed
// and in what order.
class RecordingUi : public ExchangeUi
{
public:
    // One entry per showNotice call, with title and body joined by '|' so a whole notice compares
    // as a single string.
    QStringList notices;
    QStringList progress;
    // The cancel callback from the most recent showProgress call; each later call replaces it.
    std::function<void()> cancel;
    // Cancels as soon as the progress first shows.
    bool cancelAtOnce = false;

    // Declines the save dialog at once by calling done with no value, so nothing waits for a
    // choice.
    void chooseSaveFile(const QString &, const QString &, const QString &,
                        std::function<void(std::optional<QString>)> done) override
    {
        done(std::nullopt);
    }
    // Declines the open dialog the same way, with no files chosen.
    void chooseOpenFiles(const QString &, const QString &,
                         std::function<void(std::optional<QList<OpenedFile>>)> done) override
    {
        done(std::nullopt);
    }
    // For example, the first of three files gives "0/3 " followed by the text. With cancelAtOnce
    // set, the run's cancel is invoked inside this call, before the run regains control.
    void showProgress(const QString &, const QString &text, int done, int total,
                      std::function<void()> cancelRun) override
    {
        progress.append(u"%1/%2 %3"_s.arg(done).arg(total).arg(text));
        cancel = std::move(cancelRun);
        if (cancelAtOnce)
            cancel();
    }
    // Closing goes into the same list as the progress steps, so a test can compare the order of
    // showing and closing in one comparison.
    void closeProgress() override { progress.append(u"closed"_s); }
    void showNotice(const QString &title, const QString &body) override
    {
        notices.append(title + u'|' + body);
    }
    void reportFailure(const QString &) override {}
    // Reports the UI as shown every time it is asked.
    bool isShown() const override { return true; }
};

// File names inside expected summaries are wrapped by BidiText::isolate, because that is how they
// appear amid the Hebrew text.
QString iso(const QString &name)
{
    return BidiText::isolate(name);
}

} // namespace

// Each test gets a fresh database folder (data) and a fresh folder for song files (files) from
// init.
class TestSongImportRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> data;
    std::unique_ptr<QTemporaryDir> files;

    // Parent folders are created first, so nested paths like "songs/deeper/c.JSON" can be written.
    // The test fails if the file cannot be opened.
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = files->filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Turns absolute paths back into paths relative to the files folder, so expected lists do not
    // depend on where the temporary folder lives.
    QStringList relative(const QStringList &paths) const
    {
        QStringList out;
        for (const QString &path : paths)
            out.append(QDir(files->path()).relativeFilePath(path));
        return out;
    }

    // The run is created with the library as its parent. Once no SongImportRun child is left, the
    // run has deleted itself, and QTRY_VERIFY keeps the event loop turning until then.
    static void runToEnd(SongImportRun *run, SongLibrary &library)
    {
        run->start();
        QTRY_VERIFY(!library.findChild<SongImportRun *>());
    }

private Q_SLOTS:
    // All databases are closed before the data folder override changes, so no connection from an
    // earlier test stays on the old folder.
    void init()
    {
        data = std::make_unique<QTemporaryDir>();
        files = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(data->path());
    }

    // Databases are closed here so that none is still open when the temporary folders are removed.
    void cleanup() { DatabaseManager::closeAll(); }

    // A folder stands for the song files under it, in the order people
    // read their names; what the chooser hides stays out, and a file named
    // by the user comes in whatever its extension.
    void aFolderStandsForItsSongFiles()
    {
        // "10 b" and "2 a" check the reading order: 2 comes before 10, unlike a plain string sort.
        write(u"songs/10 b.cho"_s, "{t: b}");
        write(u"songs/2 a.txt"_s, "a");
        // The extension is in uppercase, yet the file is still picked up.
        write(u"songs/deeper/c.JSON"_s, "[]");
        // A .md file found inside a folder stays out.
        write(u"songs/notes.md"_s, "x");
        // Both a file under a hidden folder and a hidden file stay out.
        write(u"songs/.git/d.cho"_s, "{t: d}");
        write(u"songs/.e.cho"_s, "{t: e}");
        // This .md file is chosen by name, so it comes in despite its extension.
        write(u"loose.md"_s, "x");
        // A link inside the folder points back at the folder itself. The expected list shows each
        // file only once, so the loop is not followed.
        QVERIFY(QFile::link(files->filePath(u"songs"_s), files->filePath(u"songs/deeper/up"_s)));

        // "2 a.txt" is chosen twice: once through its folder and once by name.
        const QStringList chosen{files->filePath(u"songs"_s), files->filePath(u"loose.md"_s),
                                 files->filePath(u"songs/2 a.txt"_s)};
        // The expected list holds the folder's files first, then loose.md. The file chosen twice
        // appears once, at its first place.
        QCOMPARE(relative(SongImportRun::filesOf(chosen)),
                 QStringList({u"songs/2 a.txt"_s, u"songs/10 b.cho"_s, u"songs/deeper/c.JSON"_s,
                              u"loose.md"_s}));
    }

    // Each row gives the per-file outcomes, the ending as an int, the count of files never tried,
    // and the expected "title|body".
    void summaryWording_data()
    {
        using Outcome = SongImportRun::FileOutcome;
        using Ending = SongImportRun::Ending;
        QTest::addColumn<QList<Outcome>>("outcomes");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("notTried");
        QTest::addColumn<QString>("expected");

        // As the rows show, a FileOutcome holds a name, the songs imported, the songs skipped, and
        // an error text that is empty when the file was read.
        const Outcome one{u"a.cho"_s, 1, 0, {}};
        const Outcome three{u"b.json"_s, 3, 2, {}};
        const Outcome bad{u"c.txt"_s, 0, 0, u"לא נמצא בקובץ אף שיר"_s};

        QTest::newRow("one song") << QList<Outcome>{one} << int(Ending::Finished) << 0
                                  << u"ייבוא הושלם|יובא שיר אחד."_s;
        // The two files give 1 + 3 = 4 songs and 0 + 2 = 2 skipped songs.
        QTest::newRow("songs of two files, some skipped")
            << QList<Outcome>{one, three} << int(Ending::Finished) << 0
            << u"ייבוא הושלם|יובאו 4 שירים מ-2 קבצים.\nדולגו 2 שירים (כפולים או שגויים)."_s;
        // When the only file failed, the title changes and the body is just that file's reason.
        QTest::newRow("a lone file that failed is an error")
            << QList<Outcome>{bad} << int(Ending::Finished) << 0
            << u"שגיאת ייבוא|לא נמצא בקובץ אף שיר"_s;
        QTest::newRow("a failed file among good ones is named")
            << QList<Outcome>{one, bad} << int(Ending::Finished) << 0
            << u"ייבוא הושלם|יובא שיר אחד.\nקובץ אחד לא יובא:\n"_s + iso(u"c.txt"_s)
                   + u": לא נמצא בקובץ אף שיר"_s;
        // No song was imported and one was skipped, so the body uses the singular skip wording.
        QTest::newRow("nothing imported")
            << QList<Outcome>{{u"a"_s, 0, 1, {}}} << int(Ending::Finished) << 0
            << u"ייבוא הושלם|לא יובאו שירים.\nדולג שיר אחד (כפול או "
               u"שגוי)."_s;
        // No outcomes at all, as for a folder with no song files, is reported as an error.
        QTest::newRow("an empty folder") << QList<Outcome>{} << int(Ending::Finished) << 0
                                         << u"שגיאת ייבוא|לא נמצאו קבצי שירים לייבוא"_s;
        // A cancelled run still counts the songs already imported, and adds the one file it never
        // read.
        QTest::newRow("cancelled") << QList<Outcome>{three} << int(Ending::Cancelled) << 1
                                   << u"הייבוא בוטל|יובאו 3 שירים.\nדולגו 2 שירים (כפולים או "
                                      u"שגויים).\nקובץ אחד לא נקרא."_s;
        // The store's message ("disk full") comes first. The two outcomes give 1 + 1 = 2 songs,
        // and the 5 untried files are added at the end.
        QTest::newRow("stopped by the store")
            << QList<Outcome>{one, one} << int(Ending::Stopped) << 5
            << u"שגיאת ייבוא|disk full\nיובאו 2 שירים לפני השגיאה מ-2 קבצים.\n5 קבצים לא נקראו."_s;

        // There are kListedFailures + 2 failed files. The header counts all of them, which is 12,
        // so kListedFailures is 10 here. Only the first kListedFailures files are named; the last
        // 2 are summed up as "2 more".
        QList<Outcome> many;
        for (int i = 0; i < SongImportRun::kListedFailures + 2; ++i)
            many.append({u"f%1.txt"_s.arg(i), 0, 0, u"x"_s});
        QString listed = u"ייבוא הושלם|לא יובאו שירים.\n12 קבצים לא יובאו:"_s;
        for (int i = 0; i < SongImportRun::kListedFailures; ++i)
            listed += u"\n"_s + iso(u"f%1.txt"_s.arg(i)) + u": x"_s;
        QTest::newRow("many failures, the first by name")
            << many << int(Ending::Finished) << 0 << listed + u"\nועוד 2 קבצים."_s;
    }

    // Every row is given "disk full" as the store's error, but only the Stopped row expects it to
    // appear.
    void summaryWording()
    {
        QFETCH(QList<SongImportRun::FileOutcome>, outcomes);
        QFETCH(int, ending);
        QFETCH(int, notTried);
        QFETCH(QString, expected);
        const auto notice = SongImportRun::summaryOf(outcomes, SongImportRun::Ending(ending),
                                                     u"disk full"_s, notTried);
        QCOMPARE(notice.title + u'|' + notice.body, expected);
    }

    // A whole folder through the library: the good files' songs arrive, the
    // bad ones are named with their reason in Hebrew, one notice at the end.
    void aFolderImportsItsSongsAndNamesItsFailures()
    {
        // a.cho and sub/b.txt hold a song each. c.json is an object rather than a list of songs,
        // and d.txt is empty.
        write(u"in/a.cho"_s, "{title: One}\n[Am]la\n");
        write(u"in/sub/b.txt"_s, "Am\nla la\n");
        write(u"in/c.json"_s, "{}");
        write(u"in/d.txt"_s, "");
        SongLibrary library;
        RecordingUi ui;
        // The library is the run's parent, which is what runToEnd waits on.
        auto *run = new SongImportRun(
            ui, library, {ExchangeUi::OpenedFile{files->filePath(u"in"_s), std::nullopt}},
            &library);
        runToEnd(run, library);

        // One song each from the two good files.
        QCOMPARE(library.songs().size(), 2);
        QCOMPARE(ui.notices,
                 QStringList{u"ייבוא הושלם|יובאו 2 שירים מ-2 קבצים.\n2 קבצים לא יובאו:\n"_s
                             + iso(u"c.json"_s)
                             + u": קובץ JSON לא תקין: הקובץ אינו מכיל רשימת שירים\n"_s
                             + iso(u"d.txt"_s) + u": קובץ שירים לא תקין: לא נמצא בקובץ אף שיר"_s});
        // Quick work shows no progress.
        QVERIFY(ui.progress.isEmpty());
    }

    // Progress counts the files; a cancel lets the file being read finish
    // and leaves the rest unread.
    void progressAndCancel()
    {
        // Three one-song files sit directly in the files folder.
        for (const QString &name : {u"1.cho"_s, u"2.cho"_s, u"3.cho"_s})
            write(name, (u"{title: "_s + name + u"}\n[G]x\n"_s).toUtf8());
        SongLibrary library;
        RecordingUi ui;
        // The run is cancelled as soon as the first progress shows.
        ui.cancelAtOnce = true;
        auto *run = new SongImportRun(
            ui, library, {ExchangeUi::OpenedFile{files->path(), std::nullopt}}, &library);
        // With no delay, progress shows at once. The previous test shows that quick work otherwise
        // shows none.
        run->setProgressDelay(0);
        runToEnd(run, library);

        // Only the first step, 0/3, is shown before closing, because the cancel stops any further
        // steps.
        QCOMPARE(ui.progress,
                 QStringList({u"0/3 קובץ 1 מתוך 3: "_s + iso(u"1.cho"_s), u"closed"_s}));
        // The file that was being read when the cancel came still finishes, giving one song.
        QCOMPARE(library.songs().size(), 1);
        QCOMPARE(ui.notices, QStringList{u"הייבוא בוטל|יובא שיר אחד.\n2 קבצים לא נקראו."_s});
    }
};

QTEST_GUILESS_MAIN(TestSongImportRun)
#include "tst_song_import_run.moc"
