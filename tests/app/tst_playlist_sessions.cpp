// The playlist screens' state without a window, over a temporary data
// folder: what the library's "add to playlist" tells the user, a playlist
// screen's entries (the missing song's placeholder, the version choice)
// following every write, and the set-list page's sections, font size, back
// rule and auto-scroll that stops at the end of the set.

#include "ManualClock.h"
#include "UserMessages.h"
#include "data/database/DatabaseManager.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "playlists/PlaylistSession.h"
#include "playlists/PlaylistsController.h"
#include "playlists/SetlistSession.h"
#include "router/AppRouter.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString kA = u"aaaaaaaa-0000-4000-8000-000000000001"_s;
const QString kB = u"aaaaaaaa-0000-4000-8000-000000000002"_s;
const QString kGone = u"aaaaaaaa-0000-4000-8000-00000000dead"_s;
const QString kSet = u"5e7a0000-0000-4000-8000-000000000001"_s;
} // namespace

class TestPlaylistSessions : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SongLibrary> songs;
    std::unique_ptr<PlaylistLibrary> playlists;
    std::unique_ptr<AppRouter> router;
    std::shared_ptr<ManualClock> clock;
    QQmlEngine engine;

    QStringList reported;

    void storeSet(const QStringList &ids, const OrderedStringMap &versions = {})
    {
        PlaylistRepository().save(
            Playlist(kSet, {.name = u"ערב"_s, .songIds = ids, .songVersions = versions}));
        playlists->load();
    }

private Q_SLOTS:
    void initTestCase()
    {
        connect(UserMessages::instance(), &UserMessages::reported, this,
                [this](const QString &message) { reported.append(message); });
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        SongRepository repo;
        repo.save(Song(kA, {.title = u"ראשון"_s, .artist = u"להקה"_s}));
        repo.save(Song(
            kB, {.title = u"שני"_s,
                 .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]רגיל"_s}, {u"קל"_s, u"[C]קל"_s}}}));
        songs = std::make_unique<SongLibrary>();
        songs->load();
        playlists = std::make_unique<PlaylistLibrary>(*songs);
        router = std::make_unique<AppRouter>(nullptr);
        clock = std::make_shared<ManualClock>();
        reported.clear();
    }

    void cleanup()
    {
        router.reset();
        playlists.reset();
        songs.reset();
        DatabaseManager::closeAll();
    }

    // Nothing selected: nothing at all. No playlist: the user is told to
    // create one. Two songs, one already held: one appended, "2" reported.
    void addToPlaylistTellsWhatHappened()
    {
        PlaylistsController controller(*playlists, nullptr);
        QVERIFY(!controller.prepareAddToPlaylist({}));
        QVERIFY(reported.isEmpty());
        QVERIFY(!controller.prepareAddToPlaylist({kA}));
        QCOMPARE(reported, QStringList{u"אין רשימות ניגון. צור רשימה תחילה."_s});

        storeSet({kA});
        QCOMPARE(controller.model()->count(), 1);
        QVERIFY(controller.prepareAddToPlaylist({kA, kB}));
        controller.addToPlaylist(kSet, {kA, kB});
        QCOMPARE(reported.last(), u"2 שירים נוספו לרשימה"_s);
        QCOMPARE(PlaylistRepository().getById(kSet)->songIds, (QStringList{kA, kB}));
        QCOMPARE(controller.model()->data(controller.model()->index(0),
                                          PlaylistListModel::SongCountRole),
                 QVariant(2));
    }

    void aPlaylistScreenShowsItsEntriesAndFollowsWrites()
    {
        storeSet({kA, kGone, kB}, OrderedStringMap{{kB, u"קל"_s}});
        PlaylistSession session(*playlists, *router);
        session.setPlaylistId(kSet);
        QVERIFY(session.isLoaded());
        PlaylistEntryModel *entries = session.entries();
        const auto row = [&](int i, PlaylistEntryModel::Role role) {
            return entries->data(entries->index(i), role);
        };
        QCOMPARE(entries->count(), 3);
        QCOMPARE(row(1, PlaylistEntryModel::TitleRole).toString(), u"(שיר לא נמצא)"_s);
        QVERIFY(row(1, PlaylistEntryModel::MissingRole).toBool());
        QCOMPARE(row(2, PlaylistEntryModel::ChosenVersionRole).toString(), u"קל"_s);
        QCOMPARE(row(2, PlaylistEntryModel::NumberRole).toInt(), 3);

        // A drag of the last row to the top is told to views as a move.
        QSignalSpy moved(entries, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(entries, &QAbstractItemModel::modelReset);
        session.reorder(2, 0);
        QCOMPARE(session.songIds(), (QStringList{kB, kA, kGone}));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(row(0, PlaylistEntryModel::NumberRole).toInt(), 1);
        QCOMPARE(row(0, PlaylistEntryModel::TitleRole).toString(), u"שני"_s);

        // The missing entry can be removed like any other.
        session.removeSong(kGone);
        QCOMPARE(entries->count(), 2);
        session.chooseVersion(kB, u"רגיל"_s);
        QCOMPARE(row(0, PlaylistEntryModel::ChosenVersionRole).toString(), u"רגיל"_s);

        // "Add" with the held songs ticked and nothing new stores the same list.
        session.addSongs({kB, kA});
        QCOMPARE(session.songIds(), (QStringList{kB, kA}));

        session.perform();
        QCOMPARE(router->currentPath(), u"/playlists/"_s + kSet + u"/perform"_s);
        session.openSong(kA);
        QCOMPARE(router->currentPath(), u"/performance/"_s + kA);
        QVERIFY(!router->currentPage().value(u"hasSongList"_s).toBool());
    }

    void anUnknownPlaylistStaysLoading()
    {
        PlaylistSession detail(*playlists, *router);
        detail.setPlaylistId(u"nothing"_s);
        QVERIFY(!detail.isLoaded());
        SetlistSession setlist(*playlists, *router, clock);
        setlist.setPlaylistId(u"nothing"_s);
        QVERIFY(!setlist.isLoaded());
    }

    // One section per entry in the version the playlist plays; a missing
    // song is an empty section under its placeholder title.
    void theSetIsReadAsSections()
    {
        storeSet({kB, kGone, kA}, OrderedStringMap{{kB, u"קל"_s}, {kA, u"ישן"_s}});
        SetlistSession session(*playlists, *router, clock);
        session.setPlaylistId(kSet);
        QVERIFY(session.isLoaded());
        QCOMPARE(session.name(), u"ערב"_s);
        const auto &sections = session.sections()->sections();
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections.at(0).text, u"[C]קל"_s);
        QCOMPARE(sections.at(1).title, u"(שיר לא נמצא)"_s);
        QCOMPARE(sections.at(1).text, QString());
        QCOMPARE(sections.at(2).title, u"ראשון"_s);
        QCOMPARE(session.currentIndex(), 0);
    }

    // Each section carries the key its version is written in (the version's
    // own, else the song's), which spelling by key needs; a capo for the
    // whole set moves every sheet down by itself, there being no
    // transposition to add to.
    void sectionsCarryTheirKeysAndTheCapoMovesEverySheet()
    {
        SongRepository().save(
            Song(kB, {.title = u"שני"_s,
                      .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]"_s}, {u"קל"_s, u"[Bb]"_s}},
                      .originalKey = u"Am"_s,
                      .versionKeys = OrderedStringMap{{u"קל"_s, u"Bb"_s}}}));
        songs->load();
        storeSet({kB, kA}, OrderedStringMap{{kB, u"קל"_s}});
        SetlistSession session(*playlists, *router, clock);
        session.setPlaylistId(kSet);
        SetlistSectionModel *model = session.sections();
        QCOMPARE(model->data(model->index(0), SetlistSectionModel::KeyRole).toString(), u"Bb"_s);
        QCOMPARE(model->data(model->index(1), SetlistSectionModel::KeyRole).toString(), QString());

        QSignalSpy capo(&session, &SetlistSession::capoChanged);
        QCOMPARE(session.sheetSteps(), 0);
        session.setCapo(3);
        QCOMPARE(session.sheetSteps(), -3);
        session.setCapo(3);
        session.setCapo(12);
        QCOMPARE(session.capo(), 11);
        session.setCapo(-2);
        QCOMPARE(session.capo(), 0);
        QCOMPARE(capo.count(), 3);

        QSignalSpy lyrics(&session, &SetlistSession::lyricsOnlyChanged);
        session.toggleLyricsOnly();
        QVERIFY(session.lyricsOnly());
        session.setLyricsOnly(true);
        QCOMPARE(lyrics.count(), 1);
    }

    void fontSizeStaysWithinItsRangeAndChordsKeepTheirs()
    {
        SetlistSession session(*playlists, *router, clock);
        QCOMPARE(session.fontSize(), 16);
        for (int i = 0; i < 20; ++i)
            session.enlargeFont();
        QCOMPARE(session.fontSize(), 36);
        QCOMPARE(session.chordFontSize(), 14.0);
        for (int i = 0; i < 20; ++i)
            session.shrinkFont();
        QCOMPARE(session.fontSize(), 10);
    }

    // The gentle back closes an open panel first; leave() always leaves.
    void backClosesThePanelFirst()
    {
        router->push(u"/playlists"_s);
        router->push(u"/playlists/"_s + kSet + u"/perform"_s);
        SetlistSession session(*playlists, *router, clock);
        session.setPanelOpen(true);
        session.back();
        QVERIFY(!session.panelOpen());
        QCOMPARE(router->depth(), 3);
        session.back();
        QCOMPARE(router->depth(), 2);

        session.setPanelOpen(true);
        session.leave();
        QCOMPARE(router->depth(), 1);
    }

    // After the page's own delay the scroll runs to the list's end and
    // stops there, with nothing advanced.
    void autoScrollStopsAtTheEndOfTheSet()
    {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nFlickable { width: 400; height: 300; contentHeight: 320 }",
            QUrl(u"qrc:/setlist_area.qml"_s));
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.create()));
        SetlistSession session(*playlists, *router, clock);
        session.setShown(true);
        session.setView(view.get());
        session.scroller()->setSpeed(10);
        session.toggleScroll();
        QVERIFY(session.scroller()->isActive());
        clock->advance(2999);
        QCOMPARE(view->property("contentY").toReal(), 0.0);
        clock->advance(1 + 4 * AutoScroller::kTickMs);
        QCOMPARE(view->property("contentY").toReal(), 20.0);
        QVERIFY(session.scroller()->isActive());
        clock->advance(AutoScroller::kTickMs);
        QCOMPARE(view->property("contentY").toReal(), 20.0);
        QVERIFY(!session.scroller()->isActive());
        QCOMPARE(clock->activeTimers(true), 0);
        QCOMPARE(router->depth(), 1);
    }
};

QTEST_MAIN(TestPlaylistSessions)
#include "tst_playlist_sessions.moc"
