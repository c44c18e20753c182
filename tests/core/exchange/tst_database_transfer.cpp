// The settings screen's backup and restore flows with the dialogs behind a
// fake that answers at once: the questions asked, the messages shown, and
// what the running program's state shows after a restore.

#include "data/box_store/BoxStore.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/SongRepository.h"
#include "exchange/DatabaseTransfer.h"
#include "exchange/TransferUi.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"
#include "state/settings/SettingsBox.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A path or an error inside a message is isolated for display.
QString isolated(const QString &text)
{
    // Wraps the text in the Unicode first-strong isolate and pop-directional-isolate marks, so a
    // left-to-right path inside a Hebrew message keeps its own order; expected messages are built
    // with it so they match the shown text exactly.
    return QChar(0x2068) + text + QChar(0x2069);
}

// Stands in for the dialogs: each method records what was opened and calls its done callback
// inside the call, so a test can check the results as soon as the transfer call returns.
class FakeTransferUi : public TransferUi
{
public:
    // The answer given once answers has run out, so a test that sets only this gives the same
    // answer to every question.
    bool confirmAnswer = true;
    QList<bool> answers; // the answers to the questions in turn; then confirmAnswer
    // Left empty, the save dialog reports a cancel.
    std::optional<QString> savePath;
    // Left empty, the file dialog reports a cancel; an empty list is a separate case, nothing
    // picked.
    std::optional<QStringList> openFiles;
    // Returned by isShown; set to false in aScreenNoLongerShownHearsNothing, where the restore
    // still happens but no message is expected.
    bool shown = true;

    QStringList asked; // the titles of every dialog opened, in order
    // Every message shown, in order; tests compare the whole list to check that exactly one
    // message was shown.
    QStringList snacks;

    // Records the title and the button text as "title / button" and ignores the question's body,
    // which is why the expected entries look like "ייבוא מסד נתונים / ייבא".
    void confirm(const QString &title, const QString &, const QString &confirmText,
                 std::function<void(bool)> done) override
    {
        asked.append(title + u" / "_s + confirmText);
        done(answers.isEmpty() ? confirmAnswer : answers.takeFirst());
    }
    // Records the title with the suggested name, for example "... / tunevault_backup".
    void chooseSavePath(const QString &title, const QString &suggestedName,
                        std::function<void(std::optional<QString>)> done) override
    {
        asked.append(title + u" / "_s + suggestedName);
        done(savePath);
    }
    void chooseOpenFiles(const QString &title,
                         std::function<void(std::optional<QStringList>)> done) override
    {
        asked.append(title);
        done(openFiles);
    }
    void showSnack(const QString &text) override { snacks.append(text); }
    bool isShown() const override { return shown; }
};

// Titles in the library's own order, so a comparison also checks how many songs there are.
QStringList titlesOf(const SongLibrary &library)
{
    QStringList titles;
    for (const auto &song : library.songs())
        titles.append(song->title);
    return titles;
}

} // namespace

class TestDatabaseTransfer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Built only at the end of seed, after the backup, so it loads the state the backup differs
    // from.
    std::unique_ptr<AppState> state;
    QString data() const { return dir->filePath(u"tunevault_data"_s); }
    // The folder the export writes into; tests then pick songs.hive and settings.hive from it.
    QString backup() const { return dir->filePath(u"backup"_s); }

    // A backup of a library with the songs "גיבוי" and the light theme, then
    // the running library with the song "עכשיו" and the dark theme.
    void seed()
    {
        // Set before any write so the songs and settings go into the temporary folder.
        DatabaseManager::setDataFolderOverride(data());
        SongRepository().save(Song(u"b"_s, {.title = u"גיבוי"_s}));
        SettingsBox::write(SettingsBox::kThemeMode, u"light"_s);
        FakeTransferUi ui;
        ui.savePath = backup();
        // The backup taken here holds the song "גיבוי" and the light theme.
        DatabaseTransfer::exportDatabase(ui);
        QCOMPARE(ui.snacks,
                 QStringList{u"הגיבוי נשמר ב: "_s + isolated(QDir::toNativeSeparators(backup()))});

        // Song and theme are changed after the backup, so a restore can be seen by comparing
        // against these values.
        SongRepository().remove(u"b"_s);
        SongRepository().save(Song(u"n"_s, {.title = u"עכשיו"_s}));
        SettingsBox::write(SettingsBox::kThemeMode, u"dark"_s);
        state = std::make_unique<AppState>();
        state->library().load();
        QCOMPARE(titlesOf(state->library()), QStringList{u"עכשיו"_s});
        QVERIFY(state->settings().isDarkThemeChosen());
    }

    void import(FakeTransferUi &ui)
    {
        // The reload callback refreshes the running state, so tests can check the library and
        // settings and not only the store.
        DatabaseTransfer::importDatabase(ui, [this] { state->reload(); });
    }

private Q_SLOTS:
    void init()
    {
        // A fresh folder for each test, so no backup or box is left over from an earlier one.
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        seed();
    }

    void cleanup()
    {
        // The state is dropped first, then the boxes are closed and the override cleared, so the
        // next init starts with nothing open.
        state.reset();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride({});
    }

    void decliningTheQuestionOpensNoFileDialog()
    {
        FakeTransferUi ui;
        ui.confirmAnswer = false;
        ui.openFiles = QStringList{QDir(backup()).filePath(u"songs.hive"_s)};
        import(ui);
        // Only the first question was asked: a no stops the flow before the file dialog, even
        // though files were set.
        QCOMPARE(ui.asked, QStringList{u"ייבוא מסד נתונים / ייבא"_s});
        QVERIFY(ui.snacks.isEmpty());
        QCOMPARE(titlesOf(state->library()), QStringList{u"עכשיו"_s});
    }

    void cancellingTheFileDialogEndsQuietly_data()
    {
        // A cancel and an empty pick must end the same way: two dialogs and no message.
        QTest::addColumn<std::optional<QStringList>>("picked");
        QTest::newRow("cancelled") << std::optional<QStringList>();
        QTest::newRow("nothing picked") << std::optional<QStringList>(QStringList());
    }

    void cancellingTheFileDialogEndsQuietly()
    {
        QFETCH(std::optional<QStringList>, picked);
        FakeTransferUi ui;
        ui.openFiles = picked;
        import(ui);
        // Entry 0 is the opening question and entry 1 the file dialog.
        QCOMPARE(ui.asked.size(), 2);
        QCOMPARE(ui.asked[1], u"בחר קבצי .hive לייבוא"_s);
        QVERIFY(ui.snacks.isEmpty());
    }

    void restoringTheSongsBoxAloneShowsItsSongsAndKeepsTheRest()
    {
        FakeTransferUi ui;
        ui.openFiles = QStringList{QDir(backup()).filePath(u"songs.hive"_s)};
        import(ui);
        QCOMPARE(ui.snacks, QStringList{u"יובא קובץ אחד. הספרייה נטענה מחדש."_s});
        QCOMPARE(titlesOf(state->library()), QStringList{u"גיבוי"_s});
        // settings.hive was not picked, so the dark theme stays.
        QVERIFY(state->settings().isDarkThemeChosen());
        // The store is open again and takes writes.
        state->library().saveSong(Song(u"x"_s, {.title = u"אחרי"_s}));
        // Two songs: the restored "b" and the newly saved "x", which shows that the store was
        // reopened.
        QCOMPARE(SongRepository().getAll().size(), 2);
    }

    void restoringTwoBoxesCountsTwoAndReloadsTheSettings()
    {
        FakeTransferUi ui;
        ui.openFiles = QStringList{QDir(backup()).filePath(u"songs.hive"_s),
                                   QDir(backup()).filePath(u"settings.hive"_s)};
        // Restoring settings.hive must emit themeModeChanged exactly once.
        QSignalSpy themeChanged(&state->settings(), &Settings::themeModeChanged);
        import(ui);
        QCOMPARE(ui.snacks, QStringList{u"יובאו 2 קבצים. הספרייה נטענה מחדש."_s});
        QVERIFY(!state->settings().isDarkThemeChosen());
        QCOMPARE(themeChanged.size(), 1);
    }

    // A backup much smaller than the library (here 1 song for 11) is most
    // often the wrong one: a second question says so with the counts, and
    // only a yes to it restores.
    void aMuchSmallerBackupIsAskedAboutAgain_data()
    {
        QTest::addColumn<bool>("secondAnswer");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }

    void aMuchSmallerBackupIsAskedAboutAgain()
    {
        QFETCH(bool, secondAnswer);
        // Ten more songs make 11 against the backup's one.
        for (int i = 0; i < 10; ++i)
            state->library().saveSong(Song(u"more%1"_s.arg(i), {.title = u"עוד"_s}));
        FakeTransferUi ui;
        // The first answer is for the opening question, the second for the size warning, which
        // reuses the same title and button.
        ui.answers = {true, secondAnswer};
        ui.openFiles = QStringList{QDir(backup()).filePath(u"songs.hive"_s)};
        import(ui);

        QCOMPARE(ui.asked, (QStringList{u"ייבוא מסד נתונים / ייבא"_s, u"בחר קבצי .hive לייבוא"_s,
                                        u"ייבוא מסד נתונים / ייבא"_s}));
        if (secondAnswer) {
            QCOMPARE(ui.snacks, QStringList{u"יובא קובץ אחד. הספרייה נטענה מחדש."_s});
            QCOMPARE(titlesOf(state->library()), QStringList{u"גיבוי"_s});
        } else {
            QVERIFY(ui.snacks.isEmpty());
            QCOMPARE(state->library().songs().size(), 11);
            QCOMPARE(SongRepository().getAll().size(), 11);
        }
    }

    void aDamagedBoxIsRefusedByNameAndTheLibraryStays()
    {
        // Overwriting the last byte with 0x7f damages the box.
        QFile damaged(QDir(backup()).filePath(u"songs.hive"_s));
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        damaged.seek(damaged.size() - 1);
        damaged.write("\x7f");
        damaged.close();

        FakeTransferUi ui;
        // settings.hive comes first and is intact, yet the asserts below expect it not to be
        // applied or named: nothing is restored when one picked box is damaged.
        ui.openFiles = QStringList{QDir(backup()).filePath(u"settings.hive"_s),
                                   QDir(backup()).filePath(u"songs.hive"_s)};
        import(ui);

        QCOMPARE(ui.snacks.size(), 1);
        QVERIFY2(ui.snacks[0].startsWith(u"שגיאה בייבוא: \u2068songs.hive: damaged"_s),
                 qPrintable(ui.snacks[0]));
        QVERIFY(!ui.snacks[0].contains(u"settings.hive"_s));
        QCOMPARE(titlesOf(state->library()), QStringList{u"עכשיו"_s});
        QVERIFY(state->settings().isDarkThemeChosen());
        QCOMPARE(SongRepository().getAll().first()->title, u"עכשיו"_s);
        QVERIFY(DatabaseManager::store().isBoxOpen(u"songs"_s));
    }

    void exportMessages_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("snack");

        QTest::newRow("into a file")
            << u"%DIR%/taken.txt"_s << u"שגיאה בייצוא: \u2068%DIR%/taken.txt"_s;
        QTest::newRow("cancelled") << QString() << QString();
        // The seed already exported to this folder, and exporting there again still succeeds.
        QTest::newRow("twice into the same folder")
            << u"%DIR%/backup"_s << u"הגיבוי נשמר ב: \u2068%DIR%/backup\u2069"_s;
    }

    void exportMessages()
    {
        QFETCH(QString, target);
        QFETCH(QString, snack);
        // The target keeps the raw path, while the message expects native separators, as shown
        // paths use.
        target.replace(u"%DIR%"_s, dir->path());
        snack.replace(u"%DIR%"_s, QDir::toNativeSeparators(dir->path()));
        // Created for every row, but only the "into a file" row uses it.
        QFile taken(dir->filePath(u"taken.txt"_s));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();

        FakeTransferUi ui;
        if (!target.isEmpty())
            ui.savePath = target;
        DatabaseTransfer::exportDatabase(ui);

        // Each row opens the save dialog exactly once, with tunevault_backup suggested.
        QCOMPARE(ui.asked, QStringList{u"שמור גיבוי מסד נתונים / tunevault_backup"_s});
        if (snack.isEmpty()) {
            QVERIFY(ui.snacks.isEmpty());
        } else {
            QCOMPARE(ui.snacks.size(), 1);
            QVERIFY2(ui.snacks[0].startsWith(snack), qPrintable(ui.snacks[0]));
        }
        // The boxes the program had open are open again.
        QVERIFY(DatabaseManager::store().isBoxOpen(u"songs"_s));
    }

    void exportWithNothingToExport()
    {
        // The state is dropped and the boxes closed before pointing at an empty folder, so the
        // export finds no data.
        state.reset();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->filePath(u"empty"_s));
        QDir().mkpath(dir->filePath(u"empty"_s));
        FakeTransferUi ui;
        DatabaseTransfer::exportDatabase(ui);
        QCOMPARE(ui.snacks, QStringList{u"אין נתונים לייצוא"_s});
        // With nothing to export, the message is shown without opening the save dialog.
        QVERIFY(ui.asked.isEmpty());
    }

    void aScreenNoLongerShownHearsNothing()
    {
        FakeTransferUi ui;
        ui.shown = false;
        ui.openFiles = QStringList{QDir(backup()).filePath(u"songs.hive"_s)};
        import(ui);
        QVERIFY(ui.snacks.isEmpty());
        // The restore still took effect even though no message was shown.
        QCOMPARE(titlesOf(state->library()), QStringList{u"גיבוי"_s});
    }
};

// Runs with a core application and no GUI, since the fake replaces every dialog.
QTEST_GUILESS_MAIN(TestDatabaseTransfer)
#include "tst_database_transfer.moc"
