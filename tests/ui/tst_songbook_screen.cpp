// The songbook screen in the real frame, offscreen: its three ways in (the
// library's selection bar, a playlist, the settings), a template field
// edited through the form and followed by the preview, and a book saved
// through the app's file chooser. Any QML warning fails a test.

#include "FrameHarness.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "library/LibraryController.h"
#include "router/AppRouter.h"
#include "songbook/SongbookSession.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Pads n to twelve digits after a fixed prefix, so songId(3) gives
// "b0000000-0000-4000-8000-000000000003" and each test can name a seeded song by its number.
QString songId(int n)
{
    return u"b0000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}
const QString kSet = u"b5e70000-0000-4000-8000-000000000001"_s;
} // namespace

// One frame serves every test; cleanup puts it back on its first screen and clears the library
// selection, so no test depends on what the one before it left open.
class TestSongbookScreen : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    // Receives the saved PDF and is removed with the test object.
    QTemporaryDir out;

    // Unlike onScreen, this leaves any scrolling list where it is, so it suits items that are
    // already visible or only read.
    QQuickItem *named(const QString &name) const
    {
        return FrameHarness::findIn(frame.currentScreen(), name);
    }

    // A named item of the current screen, scrolled into view when it lies in
    // a scrolling list.
    QQuickItem *onScreen(const QString &name) const
    {
        QQuickItem *item = FrameHarness::findIn(frame.currentScreen(), name);
        // Walks up to the nearest Flickable ancestor only. A null item skips the loop and is
        // returned as null.
        for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto *content = up->property("contentItem").value<QQuickItem *>();
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
            // Scrolls the item to a third of the way down the view, clamped to the content. With y
            // 900, view height 300 and content height 1200: maxY is 900 and contentY becomes 800.
            const qreal maxY = std::max(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::clamp(y - up->height() / 3, 0.0, maxY));
            break;
        }
        return item;
    }

    SongbookSession *session() const
    {
        // Null when the current screen has no session, so tests check it with QVERIFY before using
        // it.
        return frame.currentScreen()->property("session").value<SongbookSession *>();
    }

    void waitForScreen(const QString &screen)
    {
        // Polls for the name first, then waits for transitions to end, so clicks land on a screen
        // that has stopped moving.
        QTRY_VERIFY(frame.currentScreen() && frame.currentScreen()->objectName() == screen);
        frame.waitUntilSettled();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Repeated in init so every test function runs under it too.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(out.isValid());
        frame.start();
        // Three songs and a playlist ordered 3, 1 are stored before both libraries load, so every
        // screen starts with them.
        SongRepository songs;
        for (int n = 1; n <= 3; ++n) {
            songs.save(Song(songId(n), {.title = u"שיר %1"_s.arg(n),
                                        .versions = OrderedStringMap{
                                            {u"רגיל"_s, u"[Am]שורה [G]אחת\n[C]ועוד"_s}}}));
        }
        PlaylistRepository().save(
            Playlist(kSet, {.name = u"ערב"_s, .songIds = QStringList{songId(3), songId(1)}}));
        AppState::instance().library().load();
        AppState::instance().playlists().load();
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }
    void cleanup()
    {
        // Runs before the reset, so a selection left by the first test cannot show the bar in
        // later ones.
        LibraryController::instance()->clearSelection();
        frame.reset();
    }

    // Two songs selected: the bar's songbook button opens a book of those two.
    void theSelectionBarOpensABookOfTheSelection()
    {
        // Toggled in the order 2, 1, yet the book is expected as 1, 2, so the selection's click
        // order does not set the book's order.
        LibraryController::instance()->toggleSelection(songId(2));
        LibraryController::instance()->toggleSelection(songId(1));
        QQuickItem *button =
            FrameHarness::findIn(frame.currentScreen(), u"songbookSelectionButton"_s);
        // The bar appears only after the selection changes, hence the polling.
        QTRY_VERIFY(button && button->isVisible());
        frame.click(button);
        waitForScreen(u"SongbookScreen"_s);
        QVERIFY(session());
        QCOMPARE(session()->source(), SongbookSession::Source::Selection);
        QCOMPARE(session()->songIds(), (QStringList{songId(1), songId(2)}));
        QCOMPARE(named(u"songCountText"_s)->property("text").toString(), u"2 שירים בספר"_s);
    }

    void aPlaylistOpensABookOfItsSet()
    {
        AppRouter::instance()->push(u"/playlists/"_s + kSet);
        waitForScreen(u"PlaylistDetailScreen"_s);
        frame.click(named(u"songbookButton"_s));
        waitForScreen(u"SongbookScreen"_s);
        QVERIFY(session());
        QCOMPARE(session()->source(), SongbookSession::Source::Playlist);
        // Here the playlist's own order, 3 then 1, is kept.
        QCOMPARE(session()->songIds(), (QStringList{songId(3), songId(1)}));
    }

    // From the settings: every song. A switch of the form turns the cover
    // on, its title typed into the field that appears; the preview follows
    // and a book is saved through the chooser.
    void aBookIsEditedPreviewedAndSaved()
    {
        AppRouter::instance()->push(u"/settings"_s);
        waitForScreen(u"SettingsScreen"_s);
        // The settings row can lie below the fold, so it is scrolled into view before the click.
        frame.click(onScreen(u"songbookRow"_s));
        waitForScreen(u"SongbookScreen"_s);
        QVERIFY(session());
        QCOMPARE(session()->source(), SongbookSession::Source::AllSongs);
        // Every seeded song is included.
        QCOMPARE(session()->songCount(), 3);

        QQuickItem *preview = named(u"pagePreview"_s);
        // The page count is read only once the preview has a size and nothing is pending, so the
        // baseline is not a count left over from an earlier render.
        QTRY_VERIFY(preview->property("pageRect").toRectF().width() > 0);
        QTRY_VERIFY(!session()->isPreviewPending());
        const int pagesWithoutCover = session()->previewPageCount();

        QQuickItem *cover = onScreen(u"hasCoverPage"_s);
        QVERIFY(cover);
        frame.click(cover);
        // The switch updates the session asynchronously; the cover title field is shown only after
        // that.
        QTRY_COMPARE(session()->fields().value(u"hasCoverPage"_s).toBool(), true);
        QVERIFY(session()->isModified());
        QTRY_VERIFY(named(u"coverTitle"_s)->isVisible());
        QQuickItem *title = onScreen(u"coverTitle"_s);
        title->forceActiveFocus();
        // Ctrl+A selects any existing title so the typed keys replace it.
        QTest::keyClick(frame.window(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : QByteArray("Camp"))
            QTest::keyClick(frame.window(), key);
        // The field writes to the session on each key, so no wait is needed, while the page count
        // below waits for the preview to catch up.
        QCOMPARE(session()->fields().value(u"coverTitle"_s).toString(), u"Camp"_s);
        // The preview follows once typing pauses: one page more, the cover.
        QTRY_COMPARE(session()->previewPageCount(), pagesWithoutCover + 1);
        QCOMPARE(named(u"previewPageText"_s)->property("text").toString(),
                 u"עמוד 1 מתוך %1"_s.arg(pagesWithoutCover + 1));

        frame.click(onScreen(u"saveBookButton"_s));
        QObject *chooser = frame.currentScreen()->findChild<QObject *>(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QQuickItem *nameField = FrameHarness::findIn(chooser, u"nameField"_s);
        const QString path = out.filePath(u"book.pdf"_s);
        // A full path in the name field, confirmed with Return, saves there rather than in the
        // chooser's folder.
        nameField->setProperty("text", path);
        nameField->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_VERIFY(!chooser->property("visible").toBool());
        // The file is read only after the chooser has closed and the export has finished.
        QTRY_VERIFY(!session()->isExporting());
        QFile book(path);
        QVERIFY(book.open(QIODevice::ReadOnly));
        // A PDF starts with the bytes "%PDF".
        QVERIFY(book.read(4) == "%PDF");
    }
};

QTEST_MAIN(TestSongbookScreen)
#include "tst_songbook_screen.moc"
