// The songbook screen's state without a window, over a temporary data
// folder: which songs a book prints and in which order, the template's
// fields as the screen edits them, templates saved, reloaded and deleted,
// the preview, and the PDF written whole or not at all. The background
// runs are checked on their own with work the test releases by hand.

#include "UserMessages.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/BookTemplateRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "songbook/BackgroundRender.h"
#include "songbook/BookTemplateFieldMap.h"
#include "songbook/BookTemplateListModel.h"
#include "songbook/SongbookSession.h"
#include "songbook/SongbookSongs.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"
#include "state/songbooks/BookTemplateLibrary.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// kAlef, kBet and kGimel are the ids of the three songs init saves. Their titles sort in a
// different order from the ids.
const QString kAlef = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
const QString kBet = u"aaaaaaaa-0000-4000-8000-000000000002"_s;
const QString kGimel = u"aaaaaaaa-0000-4000-8000-000000000003"_s;
// kGone is never saved as a song. The selection row and the playlist that list it check that an id
// with no song behind it is dropped from the book.
const QString kGone = u"aaaaaaaa-0000-4000-8000-00000000dead"_s;
// The id of the one playlist init saves.
const QString kSet = u"5e7a0000-0000-4000-8000-000000000001"_s;

// A file that cannot be opened reads as an empty array, so a missing file fails a content
// comparison instead of aborting the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Every test runs over its own temporary data folder. init fills the folder and loads the
// libraries, and cleanup tears them down before the next test.
class TestSongbookSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The libraries are rebuilt in each init. The playlist library is built over the song library,
    // so the song library must outlive it; cleanup's reset order keeps that.
    std::unique_ptr<SongLibrary> songs;
    std::unique_ptr<PlaylistLibrary> playlists;
    std::unique_ptr<BookTemplateLibrary> templates;
    // Collects every message UserMessages reports. init clears it, so each test sees only its own
    // reports.
    QStringList reported;

    // Builds a session over whatever playlist and template libraries are current. A test that
    // replaces the template library calls this again so the new session uses the new library.
    std::unique_ptr<SongbookSession> makeSession()
    {
        return std::make_unique<SongbookSession>(*playlists, *templates);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Connected once for the whole run rather than per test, because the UserMessages instance
        // is shared across tests.
        connect(UserMessages::instance(), &UserMessages::reported, this,
                [this](const QString &message) { reported.append(message); });
    }

    void init()
    {
        // Each test gets a new folder. Replacing the pointer destroys the previous QTemporaryDir,
        // which removes the previous folder.
        dir = std::make_unique<QTemporaryDir>();
        // Open stores are closed before the folder override changes, so nothing stays open on the
        // previous test's folder.
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository repo;
        // Stored in id order; titles in another order, so the book's order
        // is the collation's and not the store's.
        repo.save(Song(kAlef, {.title = u"גשם"_s,
                               .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]גשם יורד"_s}}}));
        // kBet has two versions. The playlist below picks the second by name, so a book that
        // printed the first version would fail.
        repo.save(Song(kBet, {.title = u"אהבה"_s,
                              .versions = OrderedStringMap{{u"רגיל"_s, u"[C]אהבה"_s},
                                                           {u"קל"_s, u"[G]אהבה קלה"_s}}}));
        repo.save(Song(kGimel, {.title = u"בוקר"_s,
                                .versions = OrderedStringMap{{u"רגיל"_s, u"[D]בוקר טוב"_s}}}));
        // The set lists kGimel, kGone and kBet in that order and chooses kBet's second version.
        // kGone has no song, so only two entries can print.
        PlaylistRepository().save(
            Playlist(kSet, {.name = u"ערב שירה"_s,
                            .songIds = QStringList{kGimel, kGone, kBet},
                            .songVersions = OrderedStringMap{{kBet, u"קל"_s}}}));
        // The libraries are loaded only after all saves, so they read the three songs and the
        // playlist.
        songs = std::make_unique<SongLibrary>();
        songs->load();
        playlists = std::make_unique<PlaylistLibrary>(*songs);
        playlists->load();
        // A fresh template library holds only the built-in template; later tests assert a count of
        // 1.
        templates = std::make_unique<BookTemplateLibrary>();
        reported.clear();
    }

    void cleanup()
    {
        // Released in the reverse order of creation: templates, then playlists, then the songs the
        // playlists were built over. Only after that is the store closed.
        templates.reset();
        playlists.reset();
        songs.reset();
        DatabaseManager::closeAll();
    }

    // ---- Which songs, in which order --------------------------------------

    void songsInBookOrder_data()
    {
        // The source is stored as an int and cast back in the test, so the column type is a plain
        // int rather than the enum.
        QTest::addColumn<int>("source");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("expected");

        const auto source = [](SongbookSession::Source s) { return static_cast<int>(s); };
        // The titles' collation puts kBet first and kAlef last, although kAlef's id sorts first. A
        // book in store order would therefore fail this row.
        QTest::newRow("all songs by title") << source(SongbookSession::Source::AllSongs)
                                            << QStringList{} << QStringList{kBet, kGimel, kAlef};
        // Picked in another order, and one since deleted.
        QTest::newRow("selection by title")
            << source(SongbookSession::Source::Selection) << QStringList{kAlef, kGone, kBet}
            << QStringList{kBet, kAlef};
        // No ids selected gives an empty book, with songIds empty and songCount 0.
        QTest::newRow("empty selection")
            << source(SongbookSession::Source::Selection) << QStringList{} << QStringList{};
        // Set order; the entry whose song is gone is left out.
        QTest::newRow("playlist in set order") << source(SongbookSession::Source::Playlist)
                                               << QStringList{} << QStringList{kGimel, kBet};
    }

    void songsInBookOrder()
    {
        QFETCH(int, source);
        QFETCH(QStringList, selection);
        QFETCH(QStringList, expected);

        auto session = makeSession();
        // The playlist and the selection are both set before the source, so the row's source alone
        // decides which of them the book reads.
        session->setPlaylistId(kSet);
        session->setSelectedIds(selection);
        QSignalSpy contents(session.get(), &SongbookSession::contentsChanged);
        session->setSource(static_cast<SongbookSession::Source>(source));
        // songCount must agree with the length of songIds for every source.
        QCOMPARE(session->songIds(), expected);
        QCOMPARE(session->songCount(), expected.size());
    }

    // A playlist's book prints each song in the version the set plays.
    void aPlaylistBookKeepsTheSetsVersions()
    {
        const auto playlist = playlists->playlist(kSet);
        // Builds the content straight from the song list and the playlist, with no session
        // involved.
        const SongbookContent content = SongbookSongs::playlist(songs->songs(), *playlist);
        QCOMPARE(SongbookSongs::songIds(content), (QStringList{kGimel, kBet}));
        // Item 1 is kBet, because kGone was dropped and kGimel comes first. Its entry carries the
        // version name the playlist chose.
        const SongEntry *entry = content.items.at(1).entry();
        QVERIFY(entry);
        // An entry with no chosen version reads as an empty string here and fails the comparison.
        QCOMPARE(entry->versionName.value_or(QString()), u"קל"_s);
    }

    // The book follows the library: a song deleted elsewhere leaves it.
    void theBookFollowsTheLibrary()
    {
        auto session = makeSession();
        // The default source is all songs, which gives three.
        QCOMPARE(session->songCount(), 3);
        // The song is removed through the library only; the session is not told directly. The next
        // check shows that the session follows library changes.
        songs->removeSong(kAlef);
        QCOMPARE(session->songIds(), (QStringList{kBet, kGimel}));
    }

    // ---- The template's fields --------------------------------------------

    void fieldMapReadsBackWhatItWrites_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // value is what the screen hands over; stored is what toMap reads back after the field map
        // has normalised it.
        QTest::addColumn<QVariant>("stored");

        QTest::newRow("text") << u"headerText"_s << QVariant(u"שירי ערב"_s)
                              << QVariant(u"שירי ערב"_s);
        QTest::newRow("flag") << u"hasCoverPage"_s << QVariant(true) << QVariant(true);
        QTest::newRow("index flag") << u"alphabeticalIndex"_s << QVariant(true) << QVariant(true);
        QTest::newRow("index title")
            << u"artistsTitle"_s << QVariant(u"זמרים"_s) << QVariant(u"זמרים"_s);
        // QML hands numbers over as doubles, whole ones included.
        QTest::newRow("whole from a double")
            << u"blankPagesCount"_s << QVariant(2.0) << QVariant(qint64(2));
        // -2.6 rounds to the nearest whole number, -3, rather than truncating toward zero to -2.
        QTest::newRow("whole rounded")
            << u"exportTransposeSteps"_s << QVariant(-2.6) << QVariant(qint64(-3));
        // 40 reads back as 11, a value inside one octave of twelve steps.
        QTest::newRow("transposition folded to an octave")
            << u"exportTransposeSteps"_s << QVariant(40) << QVariant(qint64(11));
        // A negative margin is stored as 0.0 rather than refused.
        QTest::newRow("negative margin is none")
            << u"marginLeft"_s << QVariant(-10.0) << QVariant(0.0);
        QTest::newRow("margin kept") << u"marginBottom"_s << QVariant(28.35) << QVariant(28.35);
        // A size of 0.5 is raised to 4.0 rather than refused.
        QTest::newRow("tiny type grows to readable")
            << u"fontSize"_s << QVariant(0.5) << QVariant(4.0);
        // A path of only spaces is stored as a null QString.
        QTest::newRow("no logo is an empty path")
            << u"logoImagePath"_s << QVariant(u"  "_s) << QVariant(QString());
    }

    void fieldMapReadsBackWhatItWrites()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);

        const BookTemplate original = BookTemplateRepository::defaultTemplate();
        // withField returns an edited copy, or nullopt when the value is refused. original is
        // const and is compared against afterwards.
        const std::optional<BookTemplate> changed =
            BookTemplateFieldMap::withField(original, key, value);
        QVERIFY(changed);
        const QVariantMap before = BookTemplateFieldMap::toMap(original);
        const QVariantMap after = BookTemplateFieldMap::toMap(*changed);
        // After this, every other key must read the same as before, so a single field write never
        // moves another field.
        QCOMPARE(after.value(key), stored);
        // Nothing else moved.
        for (const QString &other : BookTemplateFieldMap::keys()) {
            if (other != key)
                QCOMPARE(after.value(other), before.value(other));
        }
        // The id is kept, so the edit belongs to the same template and does not make a new one.
        QCOMPARE(changed->id, original.id);
    }

    void fieldMapRefusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");

        // An unknown key is refused rather than ignored.
        QTest::newRow("unknown key") << u"sections"_s << QVariant(1);
        // No conversions between kinds: a numeric string is not taken as a number.
        QTest::newRow("text for a number") << u"fontSize"_s << QVariant(u"12"_s);
        QTest::newRow("number for a flag") << u"hasTOC"_s << QVariant(1);
        QTest::newRow("flag for a text") << u"tocTitle"_s << QVariant(true);
        // NaN and infinity are doubles, but both are refused for numeric fields.
        QTest::newRow("not a number") << u"chordFontSize"_s << QVariant(std::nan(""));
        QTest::newRow("infinite margin") << u"marginTop"_s << QVariant(INFINITY);
        // An invalid QVariant is refused even for a text field.
        QTest::newRow("nothing") << u"headerText"_s << QVariant();
    }

    void fieldMapRefusesWhatDoesNotFit()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QVERIFY(!BookTemplateFieldMap::withField(BookTemplateRepository::defaultTemplate(), key,
                                                 value));
    }

    // ---- Templates saved, reloaded, deleted --------------------------------

    void templateEditsAreSavedAndReadBack()
    {
        auto session = makeSession();
        // A fresh session shows the built-in template, unmodified and not deletable.
        QVERIFY(session->isBuiltInTemplate());
        QVERIFY(!session->isModified());
        QVERIFY(!session->canDeleteTemplate());

        QVERIFY(session->setField(u"coverTitle"_s, u"שירי המדורה"_s));
        QVERIFY(session->setField(u"marginRight"_s, 30.0));
        // A refused value returns false and leaves the earlier accepted edits in place, so the
        // session is still modified.
        QVERIFY(!session->setField(u"marginRight"_s, u"wide"_s));
        QVERIFY(session->isModified());

        QVERIFY(session->saveTemplateAs(u"  מדורה  "_s));
        QVERIFY(!session->isBuiltInTemplate());
        QVERIFY(!session->isModified());
        // saveTemplateAs makes the new template current, with a new non-empty id. The built-in
        // template stays, which makes two.
        const QString id = session->templateId();
        QVERIFY(!id.isEmpty());
        QCOMPARE(session->templates()->count(), 2);

        // A new session, over templates read afresh from the store.
        templates = std::make_unique<BookTemplateLibrary>();
        // The replaced library reads templates afresh from the store, so a count of 2 proves the
        // save reached the store.
        auto reopened = makeSession();
        QCOMPARE(reopened->templates()->count(), 2);
        reopened->chooseTemplate(id);
        QCOMPARE(reopened->fields().value(u"name"_s).toString(), u"מדורה"_s);
        QCOMPARE(reopened->fields().value(u"coverTitle"_s).toString(), u"שירי המדורה"_s);
        QCOMPARE(reopened->fields().value(u"marginRight"_s).toDouble(), 30.0);
        // The built-in one is as it was.
        reopened->chooseTemplate(BookTemplateRepository::defaultTemplateId());
        // The built-in template still equals defaultTemplate field for field, so saveTemplateAs
        // did not write over it.
        QCOMPARE(reopened->fields(),
                 BookTemplateFieldMap::toMap(BookTemplateRepository::defaultTemplate()));

        // An edit of the saved one, then a revert, leaves the stored one.
        reopened->chooseTemplate(id);
        reopened->setField(u"coverTitle"_s, u"אחר"_s);
        // Reverting drops the unsaved edit and restores the stored copy's fields.
        reopened->revertTemplate();
        QCOMPARE(reopened->fields().value(u"coverTitle"_s).toString(), u"שירי המדורה"_s);

        QVERIFY(reopened->canDeleteTemplate());
        // Deleting the current template moves the session back to the built-in one, lowers the
        // count to 1 and removes the record from the store.
        QVERIFY(reopened->deleteTemplate());
        QVERIFY(reopened->isBuiltInTemplate());
        QCOMPARE(reopened->templates()->count(), 1);
        QVERIFY(!BookTemplateRepository().getById(id));
    }

    // The default, saved with changes, takes the built-in one's place until
    // it is deleted.
    void theDefaultCanBeChangedAndRestored()
    {
        auto session = makeSession();
        session->setField(u"hasCoverPage"_s, true);
        // saveTemplate on the built-in template stores it under defaultTemplateId. The session
        // still counts it as built-in, but it is now deletable.
        QVERIFY(session->saveTemplate());
        QVERIFY(session->isBuiltInTemplate());
        QVERIFY(session->canDeleteTemplate());
        // The store holds a record under the default id with the edited flag.
        QCOMPARE(BookTemplateRepository()
                     .getById(BookTemplateRepository::defaultTemplateId())
                     ->hasCoverPage,
                 true);
        // Deleting the stored default brings back defaultTemplate's fields, and the built-in one
        // becomes undeletable again.
        QVERIFY(session->deleteTemplate());
        QVERIFY(session->isBuiltInTemplate());
        QVERIFY(!session->canDeleteTemplate());
        QCOMPARE(session->fields(),
                 BookTemplateFieldMap::toMap(BookTemplateRepository::defaultTemplate()));
    }

    void anEmptyNameSavesNothing()
    {
        auto session = makeSession();
        // A name of only spaces is refused and nothing is added; the count stays 1.
        QVERIFY(!session->saveTemplateAs(u"   "_s));
        QCOMPARE(session->templates()->count(), 1);
    }

    // ---- Preview -----------------------------------------------------------

    void thePreviewShowsAPageOfTheBook()
    {
        auto session = makeSession();
        // The preview is read straight after this call, so the page, its count and any problem are
        // set by the time it returns.
        session->refreshPreviewNow();
        QVERIFY(session->previewPageCount() >= 2);
        QVERIFY(!session->previewImage().isNull());
        QVERIFY(session->previewProblem().isEmpty());
        // The page's width-to-height ratio must be within 0.01 of 210:297, so the check holds at
        // any render resolution.
        const QSizeF a4 = session->previewImage().deviceIndependentSize();
        QVERIFY2(std::abs(a4.width() / a4.height() - 210.0 / 297) < 0.01,
                 qPrintable(u"%1x%2"_s.arg(a4.width()).arg(a4.height())));

        // A page past the end shows the last one.
        session->setPreviewPage(500);
        // A page index of 500 is clamped to previewPageCount - 1.
        session->refreshPreviewNow();
        QCOMPARE(session->previewPage(), session->previewPageCount() - 1);

        // Landscape turns the page.
        session->setField(u"orientationIndex"_s, 1);
        // After the landscape setting, the image must be wider than it is tall.
        session->refreshPreviewNow();
        const QSizeF turned = session->previewImage().deviceIndependentSize();
        QVERIFY(turned.width() > turned.height());
    }

    // Margins wider than the page: a clear word on the preview, no page.
    void aTemplateThatCannotBeLaidOutSaysWhy()
    {
        auto session = makeSession();
        session->setField(u"marginLeft"_s, 283.5);
        session->setField(u"marginRight"_s, 283.5);
        // Both margins together exceed the width of the page size at index 1.
        session->setField(u"pageSizeIndex"_s, 1);
        session->refreshPreviewNow();
        QVERIFY(!session->previewProblem().isEmpty());
        // A layout that fails gives zero pages and a non-empty problem text instead of a page.
        QCOMPARE(session->previewPageCount(), 0);
    }

    // ---- The PDF -----------------------------------------------------------

    void aBookIsWrittenWhole()
    {
        auto session = makeSession();
        QTemporaryDir out;
        const QString path = out.filePath(u"ספר.pdf"_s);
        QSignalSpy finished(session.get(), &SongbookSession::exportFinished);
        // exportTo returns while the work is still running, so isExporting is true until
        // waitForExport returns.
        session->exportTo(path);
        QVERIFY(session->isExporting());
        session->waitForExport();
        QVERIFY(!session->isExporting());
        // exportFinished is emitted once, with true as its first argument.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY(readAll(path).startsWith("%PDF"));
        // Progress ends at exactly 1.0.
        QCOMPARE(session->exportProgress(), 1.0);
        // One message is reported: the saved notice.
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.first().startsWith(u"ספר השירים נשמר"_s));
        // Hidden files are listed too, so any leftover temporary file beside the book would show.
        // Only the book itself may remain.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"ספר.pdf"_s});
    }

    // A cancel leaves what was at the target before, and nothing beside it.
    void aCancelledBookLeavesTheTargetAsItWas()
    {
        auto session = makeSession();
        QTemporaryDir out;
        const QString path = out.filePath(u"book.pdf"_s);
        {
            // The earlier content is written first. The scope closes the file before the export
            // starts.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the earlier book");
        }
        QSignalSpy finished(session.get(), &SongbookSession::exportFinished);
        session->exportTo(path);
        // The cancel is asked for straight after the start. The run still ends with one
        // exportFinished, carrying false.
        session->cancelExport();
        session->waitForExport();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // The target keeps its earlier bytes, so a cancelled run never leaves a partial book at
        // the path.
        QCOMPARE(readAll(path), QByteArray("the earlier book"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"book.pdf"_s});
        // A cancel reports nothing to the user.
        QVERIFY(reported.isEmpty());
    }

    // A folder that cannot be written: the user is told, nothing is left.
    void aBookThatCannotBeWrittenIsReported()
    {
        auto session = makeSession();
        QSignalSpy finished(session.get(), &SongbookSession::exportFinished);
        // The path lies in a folder that does not exist, so the write cannot succeed.
        session->exportTo(dir->filePath(u"no-such-folder/book.pdf"_s));
        session->waitForExport();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // The failure is reported once, with an error message, and exportFinished carries false.
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.first().startsWith(u"שגיאה בשמירת ספר השירים"_s));
    }

    void aBookWithoutSongsIsNotWritten()
    {
        auto session = makeSession();
        // Selection with no ids chosen leaves the book with no songs.
        session->setSource(SongbookSession::Source::Selection);
        QTemporaryDir out;
        session->exportTo(out.filePath(u"empty.pdf"_s));
        // The export is refused before any background work starts. Nothing is running, one message
        // is reported, and no file is created.
        QVERIFY(!session->isExporting());
        QCOMPARE(reported, QStringList{u"אין שירים בספר"_s});
        QVERIFY(!QFile::exists(out.filePath(u"empty.pdf"_s)));
    }

    // ---- Background runs ---------------------------------------------------

    // Work held at a gate the test opens: progress arrives queued, a cancel
    // is told once the work stops, a replaced run's end is never told, and
    // a throw is a failure with its words.
    void backgroundRunsTellTheirEnds()
    {
        BackgroundRender render;
        QSignalSpy finished(&render, &BackgroundRender::finished);

        // reached tells the test the work has arrived at the gate. gate holds the work there until
        // the test releases it.
        QSemaphore gate;
        QSemaphore reached;
        render.start([&](const BackgroundRender::Progress &progress) {
            // step(1, 4) reports progress 0.25.
            progress.step(1, 4);
            reached.release();
            gate.acquire();
            // After a cancel, step returns false, and the work stops there.
            if (!progress.step(2, 4))
                return;
        });
        reached.acquire();
        // The step posted its report before the gate was reached.
        QCoreApplication::processEvents();
        // The progress report arrives as a queued event, so it is read only after processEvents
        // has delivered it.
        QCOMPARE(render.progress(), 0.25);
        // A cancel only asks. The work is still held at the gate, so the run keeps going until the
        // gate opens.
        render.cancel();
        QVERIFY(render.isRunning());
        gate.release();
        render.waitForFinished();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<BackgroundRender::Outcome>(),
                 BackgroundRender::Outcome::Cancelled);
        // A cancelled run resets progress to 0.0.
        QCOMPARE(render.progress(), 0.0);

        // Replaced while running: only the second run's end is told.
        finished.clear();
        // The first run is held at the gate while a second run is started over it.
        render.start([&](const BackgroundRender::Progress &) {
            reached.release();
            gate.acquire();
        });
        reached.acquire();
        // Starting while a run is going replaces it. The held run's end is never reported, and
        // only this run's Done is.
        render.start([](const BackgroundRender::Progress &progress) { progress.step(1, 1); });
        gate.release();
        render.waitForFinished();
        // Delivers the queued report from step(1, 1), which brings progress to 1.0.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<BackgroundRender::Outcome>(),
                 BackgroundRender::Outcome::Done);
        QCOMPARE(render.progress(), 1.0);

        finished.clear();
        // The exception becomes a Failed outcome, with its text as the signal's second argument.
        render.start(
            [](const BackgroundRender::Progress &) { throw std::runtime_error("disk full"); });
        render.waitForFinished();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<BackgroundRender::Outcome>(),
                 BackgroundRender::Outcome::Failed);
        QCOMPARE(finished.at(0).at(1).toString(), u"disk full"_s);
    }
};

QTEST_MAIN(TestSongbookSession)
#include "tst_songbook_session.moc"
