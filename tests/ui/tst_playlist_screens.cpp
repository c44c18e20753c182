// The set lists in the real frame, offscreen: the playlist list (create,
// rename, delete through its dialogs), a playlist (its rows, a drag both
// ways, the add-songs dialog), the set-list page (the side panel's mark
// following the scroll, a jump to a song not laid out yet, Page Down,
// auto-scroll to the end of the set, the keys) and the library's "add to
// playlist" dialog. Scroll waits and ticks run on a hand-moved clock; any
// QML warning fails a test.

#include "FrameHarness.h"
#include "ManualClock.h"
#include "UserMessages.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "library/LibraryController.h"
#include "playlists/PlaylistSession.h"
#include "playlists/SetlistSession.h"
#include "router/AppRouter.h"
#include "song/ChordSheetItem.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"
#include "state/settings/Settings.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString songId(int n)
{
    return u"50000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}
const QString kGone = u"50000000-0000-4000-8000-00000000dead"_s;
const QString kSet = u"5e700000-0000-4000-8000-000000000001"_s;

// A song of `lines` lines of chords and lyrics.
QString songText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += u"[Am]שורה [G]מספר %1\n"_s.arg(i + 1);
    return text;
}

} // namespace

class TestPlaylistScreens : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();

    static AppRouter *router() { return AppRouter::instance(); }
    static PlaylistLibrary &playlists() { return AppState::instance().playlists(); }

    QQuickItem *named(const QString &name) const
    {
        return FrameHarness::findIn(frame.currentScreen(), name);
    }

    static QList<QQuickItem *> itemsNamed(QQuickItem *scope, const QString &name)
    {
        QList<QQuickItem *> found;
        if (!scope)
            return found;
        for (QQuickItem *child : scope->childItems()) {
            if (child->objectName() == name && child->isVisible())
                found.append(child);
            found += itemsNamed(child, name);
        }
        return found;
    }

    // The texts of the visible items of this name, top to bottom.
    QStringList textsOf(const QString &name) const
    {
        QList<QQuickItem *> items = itemsNamed(frame.currentScreen(), name);
        std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QStringList texts;
        for (QQuickItem *item : items)
            texts.append(item->property("text").toString());
        return texts;
    }

    void open(const QString &path, const QString &screen)
    {
        router()->push(path);
        QTRY_VERIFY(frame.currentScreen() && frame.currentScreen()->objectName() == screen);
        frame.waitUntilSettled();
    }

    // Stores the playlist behind the state's back, as an old store would
    // hold it, and reads the playlists again.
    void storeSet(const QStringList &ids, const OrderedStringMap &versions = {})
    {
        PlaylistRepository().save(
            Playlist(kSet, {.name = u"ערב שירה"_s, .songIds = ids, .songVersions = versions}));
        playlists().load();
    }

    SetlistSession *setlist() const
    {
        return frame.currentScreen()->property("session").value<SetlistSession *>();
    }
    QQuickItem *setlistView() const { return named(u"setlistList"_s); }
    qreal offset() const { return setlistView()->property("contentY").toReal(); }
    bool pageTurning() const
    {
        QObject *animation = frame.currentScreen()->findChild<QObject *>(u"pageAnimation"_s);
        return animation && animation->property("running").toBool();
    }
    // The chord sheets drawn in the section of this title, top to bottom
    // and, side by side, first column first.
    QList<ChordSheetItem *> sheetsOf(const QString &title) const
    {
        QList<ChordSheetItem *> sheets;
        for (QQuickItem *label : itemsNamed(frame.currentScreen(), u"sectionTitle"_s)) {
            if (!label->property("text").toString().contains(title))
                continue;
            QQuickItem *section = label;
            while (section && !section->property("songKey").isValid())
                section = section->parentItem();
            sheets += visibleSheetsIn(section);
        }
        return sheets;
    }
    // Through the item tree: a Repeater's items are not its QObject children.
    static QList<ChordSheetItem *> visibleSheetsIn(QQuickItem *scope)
    {
        QList<ChordSheetItem *> sheets;
        for (QQuickItem *child : scope->childItems()) {
            if (!child->isVisible())
                continue;
            if (auto *sheet = qobject_cast<ChordSheetItem *>(child))
                sheets.append(sheet);
            sheets += visibleSheetsIn(child);
        }
        return sheets;
    }
    static QStringList chordsOf(const ChordSheetItem *sheet)
    {
        QStringList chords;
        for (const SheetRun &run : sheet->sheet().runs()) {
            if (run.kind == SheetRun::Kind::Chord)
                chords.append(run.text);
        }
        return chords;
    }

    // The visible items of this name, top to bottom.
    QList<QQuickItem *> sortedItems(const QString &name) const
    {
        QList<QQuickItem *> items = itemsNamed(frame.currentScreen(), name);
        std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return items;
    }

    // Opens the menu of the row at `row` (counted among the rows on
    // screen) and picks the entry of this name.
    void pickFromRowMenu(int row, const QString &entry)
    {
        QQuickItem *button = sortedItems(u"entryMenuButton"_s).at(row);
        frame.click(button);
        QPointer<QQuickItem> item = FrameHarness::findIn(button, entry);
        QTRY_VERIFY(item && item->isVisible() && item->isEnabled());
        frame.click(item);
        QTRY_VERIFY(!item || !item->isVisible());
    }

    qreal lastOffset() const
    {
        QQuickItem *view = setlistView();
        return view->property("originY").toReal() + view->property("contentHeight").toReal()
             - view->height();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        PerformanceClock::setForScreens(clock);
        frame.start();
        SongRepository songs;
        songs.save(Song(songId(1), {.title = u"ראשון"_s,
                                    .artist = u"להקה"_s,
                                    .versions = OrderedStringMap{{u"רגיל"_s, songText(30)}}}));
        songs.save(Song(songId(2), {.title = u"שני"_s,
                                    .versions = OrderedStringMap{{u"רגיל"_s, songText(30)},
                                                                 {u"קל"_s, u"[C]קל"_s}}}));
        songs.save(Song(songId(3), {.title = u"שלישי"_s,
                                    .versions = OrderedStringMap{{u"רגיל"_s, songText(30)}}}));
        // Short: its section never reaches the middle of the window.
        songs.save(Song(
            songId(4), {.title = u"קצר"_s, .versions = OrderedStringMap{{u"רגיל"_s, u"[C]לה"_s}}}));
        // Written in C, for spelling by key.
        songs.save(Song(
            songId(13),
            {.title = u"בדו"_s,
             .versions = OrderedStringMap{{u"רגיל"_s, u"## בית\n[C]שלום [F]עולם [G7]לך [Am]כאן"_s}},
             .originalKey = u"C"_s}));
        for (int n = 5; n <= 12; ++n) {
            songs.save(Song(songId(n), {.title = u"שיר %1"_s.arg(n),
                                        .versions = OrderedStringMap{{u"רגיל"_s, songText(30)}}}));
        }
        AppState::instance().library().load();
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        for (const auto &playlist : PlaylistRepository().getAll())
            PlaylistRepository().remove(playlist->id);
        playlists().load();
    }

    void cleanup() { frame.reset(); }
    void cleanupTestCase() { PerformanceClock::setForScreens(nullptr); }

    // Empty, then a playlist made through the name dialog (only spaces make
    // nothing), renamed through its menu, and deleted after a cancel.
    void theListCreatesRenamesAndDeletes()
    {
        open(u"/playlists"_s, u"PlaylistListScreen"_s);
        QTRY_VERIFY(named(u"playlistsEmpty"_s)->isVisible());

        const auto nameDialogSays = [&](const QString &text) {
            QObject *dialog = frame.find(u"nameDialog"_s);
            QTRY_VERIFY(dialog->property("opened").toBool());
            QQuickItem *field = FrameHarness::findIn(dialog, u"nameField"_s);
            QTRY_VERIFY(field->hasActiveFocus());
            field->setProperty("text", text);
            frame.click(FrameHarness::findIn(dialog, u"nameSaveButton"_s));
            QTRY_VERIFY(!dialog->property("visible").toBool());
        };
        frame.click(named(u"newPlaylistButton"_s));
        nameDialogSays(u"   "_s);
        QVERIFY(playlists().playlists().isEmpty());
        frame.click(named(u"newPlaylistButton"_s));
        nameDialogSays(u"  חזרה  "_s);
        QTRY_COMPARE(textsOf(u"playlistName"_s), QStringList{u"חזרה"_s});
        QCOMPARE(textsOf(u"playlistSongCount"_s), QStringList{u"אין שירים"_s});
        QVERIFY(!named(u"playlistsEmpty"_s)->isVisible());

        QQuickItem *menuButton = itemsNamed(frame.currentScreen(), u"playlistMenuButton"_s).first();
        frame.click(menuButton);
        QQuickItem *rename = FrameHarness::findIn(menuButton, u"renameItem"_s);
        QTRY_VERIFY(rename && rename->isVisible());
        frame.click(rename);
        QObject *dialog = frame.find(u"nameDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(FrameHarness::findIn(dialog, u"nameField"_s)->property("text").toString(),
                 u"חזרה"_s);
        nameDialogSays(u"הופעה"_s);
        QTRY_COMPARE(textsOf(u"playlistName"_s), QStringList{u"הופעה"_s});

        const auto askToDelete = [&] {
            QQuickItem *button = itemsNamed(frame.currentScreen(), u"playlistMenuButton"_s).first();
            frame.click(button);
            QQuickItem *remove = FrameHarness::findIn(button, u"deleteItem"_s);
            QTRY_VERIFY(remove && remove->isVisible());
            frame.click(remove);
            QObject *confirm = frame.find(u"deletePlaylistDialog"_s);
            QTRY_VERIFY(confirm->property("opened").toBool());
            QCOMPARE(confirm->property("message").toString(), u"האם למחוק את \"הופעה\"?"_s);
        };
        QObject *confirm = frame.find(u"deletePlaylistDialog"_s);
        askToDelete();
        frame.click(FrameHarness::findIn(confirm, u"cancelButton"_s));
        QTRY_VERIFY(!confirm->property("visible").toBool());
        QCOMPARE(playlists().playlists().size(), 1);
        askToDelete();
        frame.click(FrameHarness::findIn(confirm, u"confirmButton"_s));
        QTRY_VERIFY(named(u"playlistsEmpty"_s)->isVisible());
        QVERIFY(PlaylistRepository().getAll().isEmpty());
    }

    // Rows in set order, the missing song as its placeholder, the version
    // choice only for a song with several; a drag of the first row to the
    // end and of the last to the top.
    void aPlaylistShowsItsRowsAndTakesDrags()
    {
        storeSet({songId(1), kGone, songId(2)}, OrderedStringMap{{songId(2), u"קל"_s}});
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        QTRY_COMPARE(textsOf(u"entryTitle"_s),
                     (QStringList{u"ראשון"_s, u"(שיר לא נמצא)"_s, u"שני"_s}));
        QCOMPARE(textsOf(u"entryNumber"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        const QList<QQuickItem *> choices = itemsNamed(frame.currentScreen(), u"versionChoice"_s);
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices.first()->property("displayText").toString(), u"קל"_s);

        const auto drag = [&](int row, int rows) {
            QList<QQuickItem *> handles = itemsNamed(frame.currentScreen(), u"dragHandleArea"_s);
            std::sort(handles.begin(), handles.end(), [](QQuickItem *a, QQuickItem *b) {
                return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
            });
            QQuickItem *handle = handles.at(row);
            const QPoint from =
                handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
            const qreal pitch = named(u"entryList"_s)->property("pitch").toReal();
            QTest::mousePress(frame.window(), Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step) {
                QTest::mouseMove(frame.window(),
                                 from + QPoint(0, qRound(rows * pitch * step / 10.0)));
            }
            QTest::mouseRelease(frame.window(), Qt::LeftButton, {},
                                from + QPoint(0, qRound(rows * pitch)));
        };
        drag(0, 2);
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{kGone, songId(2), songId(1)}));
        QTRY_COMPARE(textsOf(u"entryTitle"_s),
                     (QStringList{u"(שיר לא נמצא)"_s, u"שני"_s, u"ראשון"_s}));
        drag(2, -2);
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{songId(1), kGone, songId(2)}));
        QTRY_COMPARE(textsOf(u"entryNumber"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    }

    // The held songs open ticked; unticking one does not remove it, and the
    // newly ticked ones are appended in the order they were ticked.
    void theAddSongsDialogAppendsWhatWasTicked()
    {
        storeSet({songId(1)});
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        frame.click(named(u"addSongsButton"_s));
        QObject *dialog = frame.find(u"addSongsDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *content = dialog->property("contentItem").value<QQuickItem *>();
        const auto row = [&](int n) {
            return FrameHarness::findIn(content, u"addSong_"_s + songId(n));
        };
        // Scrolled into sight first: the list is long.
        const auto tick = [&](int n) {
            QQuickItem *list = FrameHarness::findIn(content, u"addSongsList"_s);
            const QVariantList rows = list->property("model").toList();
            int at = 0;
            while (at < rows.size() && rows.at(at).toMap().value(u"songId"_s) != songId(n))
                ++at;
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, at),
                                      Q_ARG(int, 2 /* ListView.Contain */));
            QTRY_VERIFY(row(n) && row(n)->isVisible());
            frame.click(row(n));
        };
        QTRY_VERIFY(row(1) && row(3));
        QVERIFY(row(1)->property("ticked").toBool());
        tick(3);
        tick(2);
        tick(1);
        QTRY_VERIFY(!row(1)->property("ticked").toBool());
        frame.click(FrameHarness::findIn(dialog, u"addSongsConfirmButton"_s));
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{songId(1), songId(3), songId(2)}));
        QTRY_COMPARE(textsOf(u"entryTitle"_s), (QStringList{u"ראשון"_s, u"שלישי"_s, u"שני"_s}));
    }

    // Page Down from the top, down to the short last song: the mark follows
    // the scroll and stays on the song before the short one at the end.
    void theMarkFollowsTheScrollButNeverTheShortLastSong()
    {
        storeSet({songId(1), songId(2), songId(3), songId(4)});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QTRY_VERIFY(setlistView()->height() > 0);
        // Shown right to left with the title isolated, whatever its script.
        QCOMPARE(textsOf(u"sectionTitle"_s).first(), u"\u200F1. \u2068ראשון\u2069"_s);
        QCOMPARE(setlist()->currentIndex(), 0);

        const qreal page = 0.85 * setlistView()->height();
        frame.tap(Qt::Key_PageDown);
        QTRY_COMPARE(offset(), page);
        QTRY_VERIFY(!pageTurning());
        // A held pedal turns once.
        frame.pressRepeated(Qt::Key_PageDown);
        QVERIFY(!pageTurning());
        QCOMPARE(offset(), page);

        QList<int> marks{setlist()->currentIndex()};
        for (int turn = 0; turn < 40 && offset() < lastOffset(); ++turn) {
            const qreal before = offset();
            frame.tap(Qt::Key_PageDown);
            QTRY_VERIFY(offset() > before);
            QTRY_VERIFY(!pageTurning());
            if (marks.last() != setlist()->currentIndex())
                marks.append(setlist()->currentIndex());
        }
        QTRY_COMPARE(offset(), lastOffset());
        QCOMPARE(marks, (QList<int>{0, 1, 2}));
        QCOMPARE(setlist()->currentIndex(), 2);

        frame.tap(Qt::Key_PageUp);
        QTRY_VERIFY(offset() < lastOffset());
        frame.tap(Qt::Key_Escape);
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"LibraryScreen"_s);
    }

    // From the panel, a jump to the twelfth song, far below and not laid
    // out, lands with its title bar at the top of the list; the mark moves.
    void thePanelJumpsToASongNotLaidOutYet()
    {
        // Eleven long songs, then the short one.
        QStringList ids;
        for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 4})
            ids.append(songId(n));
        storeSet(ids);
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QVERIFY(!setlist()->isLaidOut(9));

        frame.click(named(u"sidePanelButton"_s));
        QTRY_VERIFY(setlist()->panelOpen());
        QTRY_COMPARE(named(u"setlistSidePanel"_s)->width(), 200.0);
        QQuickItem *row = named(u"sidePanelRow9"_s);
        QTRY_VERIFY(row);
        frame.click(row);
        QTRY_VERIFY(setlist()->isLaidOut(9));
        QTRY_COMPARE(setlist()->currentIndex(), 9);
        // Within a pixel: the list rounds what it places around the song.
        QTRY_VERIFY(std::abs(offset() - setlist()->jumpOffset(9)) < 1);
        QTRY_COMPARE(named(u"setlistList"_s)->property("moving").toBool(), false);
        QVERIFY(setlist()->panelOpen());

        // The panel's button closes it; Backspace leaves at once.
        frame.click(named(u"sidePanelButton"_s));
        QTRY_COMPARE(named(u"setlistSidePanel"_s)->width(), 0.0);
        frame.tap(Qt::Key_Backspace);
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"LibraryScreen"_s);
    }

    // A jump from the panel to the short last song marks that song, though
    // its section never reaches the middle of the window (the song before
    // it was marked); the first scroll after it gives the mark back to the
    // rule of the middle.
    void aJumpToTheShortLastSongMarksIt()
    {
        storeSet({songId(1), songId(2), songId(3), songId(4)});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QTRY_VERIFY(setlistView()->height() > 0);
        frame.click(named(u"sidePanelButton"_s));
        QTRY_COMPARE(named(u"setlistSidePanel"_s)->width(), 200.0);
        QTRY_VERIFY(named(u"sidePanelRow3"_s));
        frame.click(named(u"sidePanelRow3"_s));
        QTRY_COMPARE(offset(), lastOffset());
        QTRY_VERIFY(!frame.currentScreen()->property("scrolling").toBool());
        QCOMPARE(setlist()->currentIndex(), 3);
        QVERIFY(named(u"sidePanelRow3"_s)->property("current").toBool());
        QVERIFY(!named(u"sidePanelRow2"_s)->property("current").toBool());

        frame.tap(Qt::Key_PageUp);
        QTRY_VERIFY(offset() < lastOffset());
        QTRY_VERIFY(!pageTurning());
        QVERIFY(setlist()->currentIndex() < 3);
        QTRY_VERIFY(!named(u"sidePanelRow3"_s)->property("current").toBool());
    }

    // Space starts after the page's delay; the scroll runs through every
    // section and stops at the end, the page staying where it is.
    void autoScrollRunsThroughTheSetAndStopsAtTheEnd()
    {
        storeSet({songId(1), songId(2)});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        AutoScroller *scroller = setlist()->scroller();
        // The page's own speed, as its slider sets it: it holds for both.
        setlist()->overrideSpeed(10);
        frame.tap(Qt::Key_Space);
        QVERIFY(scroller->isActive());
        clock->advance(3000);
        QCOMPARE(scroller->state(), AutoScroller::State::Scrolling);
        for (int tick = 0; tick < 2000 && scroller->isActive(); ++tick) {
            clock->advance(AutoScroller::kTickMs);
            QCoreApplication::processEvents();
        }
        QVERIFY(!scroller->isActive());
        QCOMPARE(offset(), lastOffset());
        QCOMPARE(setlist()->currentIndex(), 1);
        QCOMPARE(frame.currentScreen()->objectName(), u"SetlistPerformanceScreen"_s);
        QCOMPARE(clock->activeTimers(true), 0);
    }

    // The page's start delay counts down over the songs, second by second,
    // as on the stage view of one song, and goes once the set moves; a stop
    // during the delay takes it away at once.
    void theStartDelayCountsDownOverTheSet()
    {
        storeSet({songId(1), songId(2)});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        AutoScroller *scroller = setlist()->scroller();
        QQuickItem *countdown = named(u"startCountdown"_s);
        QVERIFY(countdown);
        QVERIFY(!countdown->isVisible());

        frame.tap(Qt::Key_Space);
        QTRY_VERIFY(countdown->isVisible());
        const QRectF view = setlistView()->mapRectToScene(setlistView()->boundingRect());
        // In the middle of the songs (centring rounds to whole pixels).
        QVERIFY((countdown->mapRectToScene(countdown->boundingRect()).center() - view.center())
                    .manhattanLength()
                <= 1);
        for (const QString &seconds : {u"3"_s, u"2"_s, u"1"_s}) {
            QCOMPARE(countdown->property("text").toString(), seconds);
            QVERIFY(countdown->isVisible());
            clock->advance(1000);
        }
        QCOMPARE(scroller->state(), AutoScroller::State::Scrolling);
        QVERIFY(!countdown->isVisible());
        frame.tap(Qt::Key_Space);
        QVERIFY(!scroller->isActive());

        frame.tap(Qt::Key_Space);
        QTRY_VERIFY(countdown->isVisible());
        frame.tap(Qt::Key_Space);
        QVERIFY(!countdown->isVisible());
        QCOMPARE(clock->activeTimers(true), 0);
    }

    // The stage view's toggles on the set list. Fit makes each song as
    // large as fills the view under its title bar (the short one far beyond
    // the page's 16) and a size step leaves it; the capo moves every sheet
    // down by itself, its chords spelled by the key they land in; lyrics
    // only takes every chord out.
    void theBarFitsEachSongAndTakesACapoAndLyricsOnly()
    {
        Settings &settings = AppState::instance().settings();
        settings.setFitToScreen(false);
        settings.setChordSpelling(ChordSpelling::Choice::ByKey);
        storeSet({songId(4), songId(13), songId(1)});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QTRY_VERIFY(!sheetsOf(u"בדו"_s).isEmpty());
        QCOMPARE(chordsOf(sheetsOf(u"בדו"_s).constFirst()),
                 (QStringList{u"C"_s, u"F"_s, u"G7"_s, u"Am"_s}));

        frame.click(named(u"setlistFitButton"_s));
        QVERIFY(settings.fitToScreen());
        for (const QString &title : {u"קצר"_s, u"בדו"_s}) {
            QTRY_VERIFY(!sheetsOf(title).isEmpty()
                        && sheetsOf(title).constFirst()->fontSize()
                               > 2 * SetlistSession::kDefaultFontSize);
            for (ChordSheetItem *sheet : sheetsOf(title))
                QVERIFY(sheet->height() <= setlistView()->height());
        }

        frame.click(named(u"setlistCapoButton"_s));
        QQuickItem *capoTwo = nullptr;
        QTRY_VERIFY((capoTwo = frame.findItem(u"setlistCapoChoice_2"_s)) && capoTwo->isVisible());
        frame.click(capoTwo);
        QCOMPARE(setlist()->capo(), 2);
        QTRY_COMPARE(chordsOf(sheetsOf(u"בדו"_s).constFirst()),
                     (QStringList{u"Bb"_s, u"Eb"_s, u"F7"_s, u"Gm"_s}));

        frame.click(named(u"setlistLyricsOnlyButton"_s));
        QVERIFY(setlist()->lyricsOnly());
        QTRY_VERIFY(chordsOf(sheetsOf(u"בדו"_s).constFirst()).isEmpty());

        frame.click(named(u"setlistLargerButton"_s));
        QVERIFY(!settings.fitToScreen());
        QCOMPARE(setlist()->fontSize(), SetlistSession::kDefaultFontSize + 2);
        QTRY_COMPARE(sheetsOf(u"קצר"_s).constFirst()->fontSize(), 18.0);
        settings.setChordSpelling(ChordSpelling::Choice::Sharps);
    }

    void anEmptySetShowsItsBarAndStopsAtOnce()
    {
        storeSet({});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QCOMPARE(named(u"setlistName"_s)->property("text").toString(), u"ערב שירה"_s);
        frame.tap(Qt::Key_Space);
        clock->advance(3000 + AutoScroller::kTickMs);
        QVERIFY(!setlist()->scroller()->isActive());
    }

    // A song deleted from the library's selection bar leaves the set in
    // memory as in the store: the drag that follows stores the set without
    // it, and the row is gone from an open playlist at once.
    void aBulkDeleteNeverComesBack()
    {
        SongRepository().save(Song(songId(40), {.title = u"למחיקה"_s}));
        AppState::instance().library().load();
        storeSet({songId(1), songId(40), songId(3)});
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        QTRY_COMPARE(textsOf(u"entryTitle"_s).size(), 3);

        AppState::instance().library().removeSongs({songId(40)});
        QTRY_COMPARE(textsOf(u"entryTitle"_s), (QStringList{u"ראשון"_s, u"שלישי"_s}));
        QCOMPARE(PlaylistRepository().getById(kSet)->songIds, (QStringList{songId(1), songId(3)}));

        frame.tap(Qt::Key_End);
        frame.tap(Qt::Key_Up, Qt::AltModifier);
        QTRY_COMPARE(PlaylistRepository().getById(kSet)->songIds,
                     (QStringList{songId(3), songId(1)}));
    }

    // A long set: the last row dragged to the list's top edge scrolls the
    // list up under it, and dropped there it is the first song.
    void aDragNearTheEdgeScrollsTheList()
    {
        QStringList ids;
        for (int n = 1; n <= 13; ++n)
            ids.append(songId(n));
        storeSet(ids);
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        QQuickItem *list = named(u"entryList"_s);
        QTRY_COMPARE(list->property("count").toInt(), 13);
        // Scrolled to its end, where the last row stands above the add
        // button.
        frame.tap(Qt::Key_End);
        QTRY_VERIFY(sortedItems(u"entryTitle"_s).last()->property("text") == u"בדו"_s);
        QTRY_COMPARE(list->property("contentY").toReal(),
                     list->property("originY").toReal() + list->property("contentHeight").toReal()
                         + list->property("bottomMargin").toReal() - list->height());

        QQuickItem *handle = sortedItems(u"dragHandleArea"_s).last();
        const QPoint from =
            handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
        const int top = qRound(list->mapToScene({0, 0}).y()) + 8;
        QTest::mousePress(frame.window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(frame.window(),
                             QPoint(from.x(), from.y() + (top - from.y()) * step / 10));
        // Held at the edge, the list scrolls to its start.
        QTRY_VERIFY_WITH_TIMEOUT(list->property("contentY").toReal()
                                     <= list->property("originY").toReal()
                                            - list->property("topMargin").toReal() + 0.5,
                                 10000);
        QTest::mouseMove(frame.window(), QPoint(from.x(), top + 4));
        QTest::mouseRelease(frame.window(), Qt::LeftButton, {}, QPoint(from.x(), top + 4));
        QTRY_COMPARE(playlists().playlist(kSet)->songIds.first(), songId(13));
        QCOMPARE(playlists().playlist(kSet)->songIds.size(), 13);
        QTRY_COMPARE(sortedItems(u"entryTitle"_s).first()->property("text").toString(), u"בדו"_s);
    }

    // The keyboard: End chooses the last row, Alt+Up moves it up a place
    // at a time to the top (where one more does nothing), Alt+Down back
    // one; Enter opens the chosen song.
    void theKeyboardMovesTheChosenRow()
    {
        storeSet({songId(1), songId(2), songId(3), songId(4)});
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        QTRY_COMPARE(textsOf(u"entryTitle"_s).size(), 4);
        frame.tap(Qt::Key_End);
        for (int press = 0; press < 4; ++press)
            frame.tap(Qt::Key_Up, Qt::AltModifier);
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{songId(4), songId(1), songId(2), songId(3)}));
        frame.tap(Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{songId(1), songId(4), songId(2), songId(3)}));
        QTRY_COMPARE(textsOf(u"entryTitle"_s),
                     (QStringList{u"ראשון"_s, u"קצר"_s, u"שני"_s, u"שלישי"_s}));
        frame.tap(Qt::Key_Return);
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"PerformanceScreen"_s);
        QCOMPARE(frame.currentScreen()->property("songId").toString(), songId(4));
    }

    // The row menu: to the top, to the bottom, and the key and note, which
    // the row then shows (spelled as the setting says) and the store keeps.
    void theRowMenuMovesAndSetsKeyAndNote()
    {
        Settings &settings = AppState::instance().settings();
        settings.setChordSpelling(ChordSpelling::Choice::Flats);
        storeSet({songId(1), songId(2), songId(13)});
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        QTRY_COMPARE(textsOf(u"entryTitle"_s).size(), 3);

        pickFromRowMenu(2, u"moveToTopItem"_s);
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{songId(13), songId(1), songId(2)}));
        QTRY_COMPARE(textsOf(u"entryTitle"_s).first(), u"בדו"_s);
        pickFromRowMenu(1, u"moveToBottomItem"_s);
        QTRY_COMPARE(playlists().playlist(kSet)->songIds,
                     (QStringList{songId(13), songId(2), songId(1)}));

        pickFromRowMenu(0, u"keyAndNoteItem"_s);
        QObject *dialog = frame.find(u"setKeyDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        for (int step = 0; step < 3; ++step)
            frame.click(FrameHarness::findIn(dialog, u"keyUpButton"_s));
        QTRY_VERIFY(FrameHarness::findIn(dialog, u"keyStepsLabel"_s)
                        ->property("text")
                        .toString()
                        .contains(u"Eb"_s));
        FrameHarness::findIn(dialog, u"noteField"_s)->setProperty("text", u" קאפו 2 "_s);
        frame.click(FrameHarness::findIn(dialog, u"keySaveButton"_s));
        QTRY_VERIFY(!dialog->property("visible").toBool());

        const auto set = PlaylistRepository().getById(kSet);
        QCOMPARE(set->songTranspositions, (QMap<QString, int>{{songId(13), 3}}));
        QCOMPARE(set->songNotes.value(songId(13)), u"קאפו 2"_s);
        QTRY_COMPARE(textsOf(u"entryKey"_s), QStringList{u"סולם \u2066Eb\u2069"_s});
        QCOMPARE(textsOf(u"entryNote"_s), QStringList{u"קאפו 2"_s});
        // A note in Latin letters keeps the mark at its start, the right.
        playlists().setSongNote(kSet, songId(13), u"capo 2, start with the chorus"_s);
        QTRY_COMPARE(textsOf(u"entryNote"_s), QStringList{u"capo 2, start with the chorus"_s});
        QQuickItem *note = sortedItems(u"entryNote"_s).first();
        const QList<QQuickItem *> marks = sortedItems(u"entryNoteMark"_s);
        QCOMPARE(marks.size(), 1);
        QVERIFY(marks.first()->mapToScene({0, 0}).x()
                >= note->mapToScene({0, 0}).x() + note->width());
        settings.setChordSpelling(ChordSpelling::Choice::Sharps);
    }

    // A tap on a row opens the song as the set plays it: its version and
    // its key.
    void aRowOpensTheSongAsTheSetPlaysIt()
    {
        storeSet({songId(2)}, OrderedStringMap{{songId(2), u"קל"_s}});
        playlists().setSongTransposition(kSet, songId(2), -2);
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        QTRY_COMPARE(textsOf(u"entryTitle"_s).size(), 1);
        frame.click(sortedItems(u"entryTitle"_s).first());
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"PerformanceScreen"_s);
        QObject *stage = frame.currentScreen()->property("session").value<QObject *>();
        QTRY_COMPARE(stage->property("shownVersion").toString(), u"קל"_s);
        QCOMPARE(stage->property("transposition").toInt(), -2);
        QCOMPARE(stage->property("text").toString(), u"[C]קל"_s);
    }

    // The add-songs dialog finds songs as the library's search does, lists
    // them by title, and marks those the set has.
    void theAddSongsDialogSearches()
    {
        storeSet({songId(2)});
        open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
        frame.click(named(u"addSongsButton"_s));
        QObject *dialog = frame.find(u"addSongsDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *content = dialog->property("contentItem").value<QQuickItem *>();
        QQuickItem *search = FrameHarness::findIn(content, u"addSongsSearch"_s);
        QTRY_VERIFY(search->hasActiveFocus());
        const auto shownTitles = [&] {
            QQuickItem *list = FrameHarness::findIn(content, u"addSongsList"_s);
            QStringList titles;
            const QVariantList rows = list->property("model").toList();
            for (const QVariant &row : rows)
                titles.append(row.toMap().value(u"title"_s).toString());
            return titles;
        };
        // Every song, by title in Hebrew order (numbers by value), whatever
        // the library's own sort.
        QCOMPARE(shownTitles(), (QStringList{u"בדו"_s, u"קצר"_s, u"ראשון"_s, u"שיר 5"_s, u"שיר 6"_s,
                                             u"שיר 7"_s, u"שיר 8"_s, u"שיר 9"_s, u"שיר 10"_s,
                                             u"שיר 11"_s, u"שיר 12"_s, u"שלישי"_s, u"שני"_s}));
        // Tall enough to pick from: ten rows at once at least, not a handful.
        QQuickItem *list = FrameHarness::findIn(content, u"addSongsList"_s);
        QQuickItem *firstRow = FrameHarness::findIn(content, u"addSong_"_s + songId(13));
        QTRY_VERIFY(firstRow);
        QVERIFY2(
            list->height() >= 10 * firstRow->height(),
            qPrintable(u"%1 px for rows of %2 px"_s.arg(list->height()).arg(firstRow->height())));

        search->setProperty("text", u"שני"_s);
        QTRY_COMPARE(shownTitles(), QStringList{u"שני"_s});
        QQuickItem *row = FrameHarness::findIn(content, u"addSong_"_s + songId(2));
        QTRY_VERIFY(row);
        QVERIFY(FrameHarness::findIn(row, u"addSongHeld"_s)->isVisible());
        search->setProperty("text", u"שלישי"_s);
        QTRY_COMPARE(shownTitles(), QStringList{u"שלישי"_s});
        row = FrameHarness::findIn(content, u"addSong_"_s + songId(3));
        QTRY_VERIFY(row);
        QVERIFY(!FrameHarness::findIn(row, u"addSongHeld"_s)->isVisible());
        frame.click(row);
        search->setProperty("text", u"לא קיים בכלל"_s);
        QTRY_VERIFY(FrameHarness::findIn(content, u"addSongsNone"_s)->isVisible());
        frame.click(FrameHarness::findIn(dialog, u"addSongsConfirmButton"_s));
        QTRY_COMPARE(playlists().playlist(kSet)->songIds, (QStringList{songId(2), songId(3)}));
    }

    // The text fields of the playlist dialogs start at the right edge, as
    // the library's search does: empty (the hint) and with Hebrew typed. A
    // field aligned right by hand was mirrored to the left edge of the
    // right-to-left window.
    void theDialogFieldsStartAtTheRight_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("new playlist") << u"nameDialog"_s << u"nameField"_s;
        QTest::newRow("add songs") << u"addSongsDialog"_s << u"addSongsSearch"_s;
        QTest::newRow("key and note") << u"setKeyDialog"_s << u"noteField"_s;
    }
    void theDialogFieldsStartAtTheRight()
    {
        QFETCH(QString, dialogName);
        QFETCH(QString, fieldName);
        if (dialogName == u"nameDialog"_s) {
            open(u"/playlists"_s, u"PlaylistListScreen"_s);
            frame.click(named(u"newPlaylistButton"_s));
        } else {
            storeSet({songId(1)});
            open(u"/playlists/"_s + kSet, u"PlaylistDetailScreen"_s);
            QTRY_COMPARE(textsOf(u"entryTitle"_s).size(), 1);
            if (dialogName == u"addSongsDialog"_s)
                frame.click(named(u"addSongsButton"_s));
            else
                pickFromRowMenu(0, u"keyAndNoteItem"_s);
        }
        QObject *dialog = frame.find(dialogName);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *field = FrameHarness::findIn(dialog, fieldName);
        QVERIFY(field);
        // Material draws the hint as a text item of its own.
        QQuickItem *hint = nullptr;
        for (QQuickItem *child : field->childItems()) {
            if (child->property("text") == field->property("placeholderText"))
                hint = child;
        }
        QVERIFY(hint);
        const auto atTheRight = [](QQuickItem *item) {
            return item->property("effectiveHorizontalAlignment").toInt() == Qt::AlignRight;
        };
        QVERIFY(atTheRight(hint));
        QVERIFY(atTheRight(field));
        field->setProperty("text", u"ערב שירה"_s);
        QVERIFY(atTheRight(field));
    }

    // The list of playlists by name in the Hebrew order (numbers by value),
    // or, from the bar, the newest first.
    void thePlaylistListIsByNameOrNewest()
    {
        const auto made = [](const QString &id, const QString &name, int day) {
            PlaylistRepository().save(Playlist(
                id, {.name = name, .createdAt = QDateTime(QDate(2026, 3, day), QTime(9, 0))}));
        };
        made(u"5e700000-0000-4000-8000-0000000000a1"_s, u"ערב 10"_s, 1);
        made(u"5e700000-0000-4000-8000-0000000000a2"_s, u"אביב"_s, 2);
        made(u"5e700000-0000-4000-8000-0000000000a3"_s, u"ערב 9"_s, 3);
        playlists().load();
        open(u"/playlists"_s, u"PlaylistListScreen"_s);
        QTRY_COMPARE(textsOf(u"playlistName"_s), (QStringList{u"אביב"_s, u"ערב 9"_s, u"ערב 10"_s}));
        frame.click(named(u"playlistOrderButton"_s));
        QTRY_COMPARE(textsOf(u"playlistName"_s), (QStringList{u"ערב 9"_s, u"אביב"_s, u"ערב 10"_s}));
        frame.click(named(u"playlistOrderButton"_s));
        QTRY_COMPARE(textsOf(u"playlistName"_s).first(), u"אביב"_s);
    }

    // A tap on the songs of the set-list page plays and pauses, as a tap
    // beside them does; a drag scrolls and does not.
    void aTapOnTheSongsPlaysAndPauses()
    {
        storeSet({songId(1), songId(2)});
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QTRY_VERIFY(!sheetsOf(u"ראשון"_s).isEmpty());
        AutoScroller *scroller = setlist()->scroller();
        QQuickItem *sheet = sheetsOf(u"ראשון"_s).constFirst();
        const QPointF onSong = sheet->mapToScene({sheet->width() / 2, 40});
        frame.clickAt(onSong);
        QTRY_VERIFY(scroller->isActive());
        frame.clickAt(onSong);
        QTRY_VERIFY(!scroller->isActive());

        const QPoint from = onSong.toPoint() + QPoint(0, 200);
        QTest::mousePress(frame.window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(frame.window(), from - QPoint(0, 15 * step));
        QTest::mouseRelease(frame.window(), Qt::LeftButton, {}, from - QPoint(0, 150));
        QTRY_VERIFY(offset() > 0);
        QVERIFY(!scroller->isActive());
    }

    // Each song's set key and note on the page: the chords moved by the
    // key (and spelled as the setting says), the key beside the title, the
    // note under it; each song scrolls at its own speed until the page's
    // slider sets one for the whole set.
    void theSetPageShowsKeysNotesAndSpeeds()
    {
        Settings &settings = AppState::instance().settings();
        settings.setFitToScreen(false);
        settings.setChordSpelling(ChordSpelling::Choice::Flats);
        SongRepository().save(SongRepository().getById(songId(13))->copyWith({.scrollSpeed = 7.5}));
        AppState::instance().library().load();
        storeSet({songId(13), songId(1), songId(3)});
        playlists().setSongTransposition(kSet, songId(13), 1);
        playlists().setSongNote(kSet, songId(13), u"מתחילים בפזמון"_s);
        open(u"/playlists/"_s + kSet + u"/perform"_s, u"SetlistPerformanceScreen"_s);
        QTRY_VERIFY(setlist()->isLoaded());
        QTRY_VERIFY(!sheetsOf(u"בדו"_s).isEmpty());
        QCOMPARE(chordsOf(sheetsOf(u"בדו"_s).constFirst()),
                 (QStringList{u"Db"_s, u"Gb"_s, u"Ab7"_s, u"Bbm"_s}));
        QCOMPARE(textsOf(u"sectionNote"_s), QStringList{u"מתחילים בפזמון"_s});
        QList<QQuickItem *> keys = itemsNamed(frame.currentScreen(), u"sectionKey"_s);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.first()->property("text").toString(), u"סולם \u2066Db\u2069"_s);
        // The first song's own speed; the second (no key, as written) has
        // its own when it comes up; once the page sets a speed, the third
        // keeps that one.
        QCOMPARE(setlist()->scroller()->speed(), 7.5);
        for (int turn = 0; turn < 40 && setlist()->currentIndex() == 0; ++turn) {
            frame.tap(Qt::Key_PageDown);
            QTRY_VERIFY(!pageTurning());
        }
        QCOMPARE(setlist()->currentIndex(), 1);
        QCOMPARE(setlist()->scroller()->speed(), Song::kDefaultScrollSpeed);
        setlist()->overrideSpeed(5);
        for (int turn = 0; turn < 40 && setlist()->currentIndex() == 1; ++turn) {
            frame.tap(Qt::Key_PageDown);
            QTRY_VERIFY(!pageTurning());
        }
        QCOMPARE(setlist()->currentIndex(), 2);
        QCOMPARE(setlist()->scroller()->speed(), 5.0);

        SongRepository().save(SongRepository().getById(songId(13))->copyWith({.scrollSpeed = 3.0}));
        AppState::instance().library().load();
        settings.setChordSpelling(ChordSpelling::Choice::Sharps);
    }

    // The library's way in: the selected ids, the dialog of playlists, a
    // tap on one, and the snack bar's count of every selected song.
    void addToPlaylistFromTheLibrary()
    {
        QQmlComponent component(qmlEngine(frame.root()));
        component.setData("import Tunevault.Ui\nAddToPlaylistDialog {}\n",
                          QUrl(u"qrc:/tst_add_to_playlist.qml"_s));
        QObject *dialog = component.beginCreate(qmlContext(frame.root()));
        QVERIFY2(dialog, qPrintable(component.errorString()));
        dialog->setParent(frame.window());
        component.completeCreate();
        const auto openWith = [&](const QStringList &ids) {
            QMetaObject::invokeMethod(dialog, "openAddToPlaylist", Q_ARG(QVariant, ids));
        };

        openWith({songId(1)});
        QCOMPARE(UserMessages::instance()->lastMessage(), u"אין רשימות ניגון. צור רשימה תחילה."_s);
        QVERIFY(!dialog->property("opened").toBool());

        storeSet({songId(1)});
        openWith({songId(1), songId(2)});
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *row = FrameHarness::findIn(
            dialog->property("contentItem").value<QQuickItem *>(), u"addToPlaylist_"_s + kSet);
        QTRY_VERIFY(row);
        frame.click(row);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(UserMessages::instance()->lastMessage(), u"2 שירים נוספו לרשימה"_s);
        QCOMPARE(playlists().playlist(kSet)->songIds, (QStringList{songId(1), songId(2)}));
        delete dialog;
    }
};

QTEST_MAIN(TestPlaylistScreens)
#include "tst_playlist_screens.moc"
