// The library screen in the real frame, driven as a user drives it: typing
// in the search field, tapping chips and cards, long presses, the app bar's
// buttons, the import through the file chooser, and the selection bar's
// actions with their dialogs. Any QML warning fails.

#include "FrameHarness.h"
#include "ManualClock.h"
#include "UserMessages.h"
#include "data/database/DatabaseManager.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "library/LibraryController.h"
#include "library/SongListModel.h"
#include "performance/AutoScroller.h"
#include "performance/PerformanceClock.h"
#include "performance/PerformanceSession.h"
#include "router/AppRouter.h"
#include "shell/SongDeletionUndo.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"
#include "state/settings/Settings.h"
#include "text/BidiText.h"
#include "theme/ThemeController.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct SongSeed
{
    QString id;
    QString title;
    QString artist;
    QStringList tags;
};

QString idOf(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

} // namespace

const QString kEmptyLibraryText = u"אין שירים עדיין. הוסף שיר חדש בכפתור +, או ייבא שירים מקבצים "
                                  u"ומתיקיות (JSON, ChordPro, גיליונות טקסט)."_s;

class TestLibraryScreen : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    QTemporaryDir files;

    LibraryController *library() const { return LibraryController::instance(); }
    SongListModel *shown() const { return library()->songs(); }

    QStringList shownTitles() const
    {
        QStringList titles;
        for (const auto &song : shown()->songs())
            titles.append(song->title);
        return titles;
    }

    // Replaces the whole library with these songs and tags and waits until
    // the screen shows them.
    void seed(const QList<SongSeed> &songs, const QList<Tag> &tags = {})
    {
        SongRepository songRepo;
        TagRepository tagRepo;
        for (const auto &song : songRepo.getAll())
            songRepo.remove(song->id);
        for (const auto &tag : tagRepo.getAll())
            tagRepo.remove(tag->id);
        for (const SongSeed &s : songs) {
            songRepo.save(Song(s.id, {.title = s.title, .artist = s.artist, .tags = s.tags}));
        }
        for (const Tag &tag : tags)
            tagRepo.save(tag);
        // Written behind the library's back, so read again.
        AppState::instance().library().load();
        QTRY_COMPARE(library()->status(), SongLibrary::Status::Ready);
    }

    // The card showing this title, once the list has built it.
    QQuickItem *cardTitled(const QString &title) const
    {
        QQuickItem *list = frame.findItem(u"songList"_s);
        if (!list)
            return nullptr;
        QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
        const QList<QQuickItem *> cards = content ? content->childItems() : QList<QQuickItem *>();
        for (QQuickItem *card : cards) {
            if (card->objectName() == u"songCard"_s && card->isVisible()
                && card->property("title").toString() == title)
                return card;
        }
        return nullptr;
    }

    // Every visible item under `scope` with this name, in the item tree
    // (delegates of repeaters and views are not QObject children).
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

    static QQuickItem *delegateWithText(QQuickItem *scope, const QString &text)
    {
        if (!scope)
            return nullptr;
        for (QQuickItem *child : scope->childItems()) {
            if (child->inherits("QQuickAbstractButton")
                && child->property("text").toString() == text)
                return child;
            if (QQuickItem *found = delegateWithText(child, text))
                return found;
        }
        return nullptr;
    }

    // Held until the press-and-hold took effect (every long press here
    // selects or deselects a song), then let go.
    void longPress(QQuickItem *item)
    {
        frame.waitUntilSettled();
        const QPoint at =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        const int selectedBefore = library()->selectedCount();
        QTest::mousePress(frame.window(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY(library()->selectedCount() != selectedBefore);
        QTest::mouseRelease(frame.window(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The stage view on top has its song and is scrolling by itself.
    bool stageIsScrolling()
    {
        QQuickItem *screen = frame.currentScreen();
        auto *session =
            screen ? screen->property("session").value<PerformanceSession *>() : nullptr;
        return session && session->isLoaded() && session->scroller()->isActive();
    }

    void typeInSearch(const QString &latin)
    {
        QQuickItem *field = frame.findItem(u"searchField"_s);
        QVERIFY(field);
        frame.click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        for (QChar c : latin) {
            const int key =
                c == u' ' ? int(Qt::Key_Space) : int(Qt::Key_A + (c.toLower().unicode() - u'a'));
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(frame.window(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(frame.window(), &release);
        }
    }

    QString appBarTitle() const
    {
        return frame.findItem(u"appBarTitle"_s)->property("text").toString();
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(bytes);
        return path;
    }

    // The import's file chooser: types the path and confirms, as a user who
    // pastes a path does.
    void chooseInFileChooser(const QString &path)
    {
        QObject *chooser = frame.find(u"fileChooser"_s);
        QVERIFY(chooser);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QQuickItem *pathField = FrameHarness::findIn(chooser, u"pathField"_s);
        QVERIFY(pathField);
        pathField->setProperty("text", path);
        pathField->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_VERIFY(!chooser->property("visible").toBool());
    }

    QObject *noticeDialog() const { return frame.find(u"noticeDialog"_s); }

    QStringList storedTags(const QString &songId) const
    {
        const auto song = SongRepository().getById(songId);
        return song ? song->tags : QStringList{u"(missing)"_s};
    }

    // A button in a dialog's footer.
    static QQuickItem *footerButton(QObject *dialog, const QString &name)
    {
        return FrameHarness::findIn(dialog->property("footer").value<QObject *>(), name);
    }

    // The tag dialog's rows by tag name: whether each is ticked.
    QMap<QString, bool> tagRows(QObject *dialog) const
    {
        QMap<QString, bool> rows;
        QQuickItem *list = FrameHarness::findIn(dialog, u"selectionTagList"_s);
        const QList<QQuickItem *> found = itemsNamed(list, u"selectionTagRow"_s);
        for (QQuickItem *row : found)
            rows.insert(row->property("text").toString(), row->property("checked").toBool());
        return rows;
    }

    QQuickItem *tagRow(QObject *dialog, const QString &name) const
    {
        QQuickItem *list = FrameHarness::findIn(dialog, u"selectionTagList"_s);
        const QList<QQuickItem *> found = itemsNamed(list, u"selectionTagRow"_s);
        for (QQuickItem *row : found) {
            if (row->property("text").toString() == name)
                return row;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(files.isValid());
        // The stage view's start delays, scroll ticks and advance waits run
        // on a clock the tests move.
        PerformanceClock::setForScreens(clock);
        frame.start();
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        library()->clearSelection();
        library()->setSearchQuery({});
        library()->setSortMode(SortMode::Title);
        if (!library()->tagFilter().isEmpty())
            library()->toggleTagFilter(library()->tagFilter());
    }

    void cleanup() { frame.reset(); }

    // An empty library names both ways in, and its two buttons lead there.
    void emptyLibraryInvitesToAddOrImport()
    {
        seed({});
        QQuickItem *empty = frame.findItem(u"emptyStateText"_s);
        QVERIFY(empty);
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), kEmptyLibraryText);
        QCOMPARE(appBarTitle(), u"Tunevault"_s);
        QVERIFY(frame.findItem(u"appBarTitleIcon"_s)->isVisible());

        frame.click(frame.findItem(u"emptyImportButton"_s));
        QObject *chooser = frame.find(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QTRY_VERIFY(!chooser->property("visible").toBool());

        frame.click(frame.findItem(u"emptyNewSongButton"_s));
        QTRY_VERIFY(AppRouter::instance()->currentPath().startsWith(u"/editor/"_s));
    }

    void typingFiltersAndClearing()
    {
        seed({{idOf(1), u"Imagine"_s, u"John Lennon"_s, {}},
              {idOf(2), u"Hallelujah"_s, u"Leonard Cohen"_s, {}},
              {idOf(3), u"ירושלים של זהב"_s, u"נעמי שמר"_s, {}}});
        QCOMPARE(shownTitles(), QStringList({u"Hallelujah"_s, u"Imagine"_s, u"ירושלים של זהב"_s}));

        typeInSearch(u"LEN"_s);
        QCOMPARE(library()->searchQuery(), u"LEN"_s); // as typed; the match ignores case
        QCOMPARE(shownTitles(), QStringList({u"Imagine"_s}));
        QTRY_VERIFY(cardTitled(u"Imagine"_s));

        typeInSearch(u"z"_s);
        QCOMPARE(shown()->count(), 0);
        QQuickItem *empty = frame.findItem(u"emptyStateText"_s);
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->property("text").toString(), u"לא נמצאו שירים עבור \"LENz\""_s);

        frame.click(frame.findItem(u"clearSearchButton"_s));
        QCOMPARE(library()->searchQuery(), QString());
        QCOMPARE(frame.findItem(u"searchField"_s)->property("text").toString(), QString());
        QCOMPARE(shown()->count(), 3);
    }

    void tagChipFiltersAndTappingAgainStops()
    {
        seed({{idOf(1), u"Imagine"_s, {}, {idOf(101)}},
              {idOf(2), u"Hallelujah"_s, {}, {idOf(102)}},
              {idOf(3), u"Yesterday"_s, {}, {}}},
             {Tag(idOf(101), u"שקט"_s, u"#1E88E5"_s), Tag(idOf(102), u"קצבי"_s)});

        QQuickItem *row = frame.findItem(u"filterRow"_s);
        QList<QQuickItem *> chips;
        QTRY_VERIFY((chips = itemsNamed(row, u"tagFilterChip"_s)).size() == 2);
        // By name from the start edge (the right), not in the stored order.
        std::sort(chips.begin(), chips.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).x() > b->mapToScene({0, 0}).x();
        });
        QCOMPARE(chips.at(0)->property("label").toString(), u"קצבי"_s);
        QCOMPARE(chips.at(1)->property("label").toString(), u"שקט"_s);
        QQuickItem *quiet = nullptr;
        for (QQuickItem *chip : chips) {
            if (chip->property("label").toString() == u"שקט"_s)
                quiet = chip;
        }
        QVERIFY(quiet);
        frame.click(quiet);
        QCOMPARE(library()->tagFilter(), idOf(101));
        QCOMPARE(shownTitles(), QStringList({u"Imagine"_s}));
        QVERIFY(quiet->property("selected").toBool());
        // The card shows the tag by its name.
        QTRY_VERIFY(cardTitled(u"Imagine"_s));
        QCOMPARE(
            cardTitled(u"Imagine"_s)->property("tags").toList().value(0).toMap().value(u"name"_s),
            QVariant(u"שקט"_s));

        frame.click(quiet);
        QCOMPARE(library()->tagFilter(), QString());
        QCOMPARE(shown()->count(), 3);

        // A filter that excludes every song, with no search, invites to add.
        library()->toggleTagFilter(u"no-such-tag"_s);
        QCOMPARE(shown()->count(), 0);
        QTRY_COMPARE(frame.findItem(u"emptyStateText"_s)->property("text").toString(),
                     kEmptyLibraryText);
    }

    void sortByArtistFromTheDropDown()
    {
        seed({{idOf(1), u"Alpha"_s, u"Zed"_s, {}},
              {idOf(2), u"Beta"_s, u"Abe"_s, {}},
              {idOf(3), u"Gamma"_s, u""_s, {}}});
        QCOMPARE(shownTitles(), QStringList({u"Alpha"_s, u"Beta"_s, u"Gamma"_s}));

        QQuickItem *sort = frame.findItem(u"sortBox"_s);
        frame.click(sort);
        QObject *popup = sort->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem *byArtist = nullptr;
        QTRY_VERIFY((byArtist = delegateWithText(
                         popup->property("contentItem").value<QQuickItem *>(), u"לפי אמן"_s)));
        frame.click(byArtist);
        QTRY_COMPARE(library()->sortMode(), SortMode::Artist);
        // No artist first, then by artist in code-unit order.
        QCOMPARE(shownTitles(), QStringList({u"Gamma"_s, u"Beta"_s, u"Alpha"_s}));
        QTRY_COMPARE(sort->property("displayText").toString(), u"לפי אמן"_s);
    }

    void longPressSelectsAndTheBarCounts()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}},
              {idOf(2), u"Beta"_s, {}, {}},
              {idOf(3), u"Gamma"_s, {}, {}},
              {idOf(4), u"Delta"_s, {}, {}}});
        QTRY_VERIFY(cardTitled(u"Beta"_s));
        longPress(cardTitled(u"Beta"_s));
        QTRY_VERIFY(library()->selectionMode());
        QCOMPARE(appBarTitle(), u"נבחר שיר אחד"_s);
        QVERIFY(!frame.findItem(u"addSongButton"_s)->isVisible());
        QVERIFY(frame.findItem(u"selectionBar"_s)->isVisible());
        QVERIFY(!frame.findItem(u"appBarTitleIcon"_s)->isVisible());
        QVERIFY(!frame.findItem(u"importButton"_s)->isVisible());
        QTRY_VERIFY(cardTitled(u"Beta"_s)->property("selected").toBool());
        QVERIFY(cardTitled(u"Alpha"_s)->property("selectionMode").toBool());

        // A tap now toggles instead of opening.
        frame.click(cardTitled(u"Alpha"_s));
        QCOMPARE(library()->selectedCount(), 2);
        QCOMPARE(AppRouter::instance()->depth(), 1);

        QQuickItem *selectAll = frame.findItem(u"selectAllButton"_s);
        QCOMPARE(selectAll->property("tooltip").toString(), u"בחר הכל"_s);

        // Only the counts are compared: Alpha and Delta shown, Alpha and
        // Beta selected, and the button offers to deselect.
        library()->setSearchQuery(u"l"_s);
        QCOMPARE(shownTitles(), QStringList({u"Alpha"_s, u"Delta"_s}));
        QCOMPARE(selectAll->property("tooltip").toString(), u"בטל בחירת הכל"_s);

        library()->setSearchQuery({});
        QCOMPARE(selectAll->property("tooltip").toString(), u"בחר הכל"_s);
        frame.click(selectAll);
        QCOMPARE(appBarTitle(), u"נבחרו 4 שירים"_s);
        QCOMPARE(selectAll->property("tooltip").toString(), u"בטל בחירת הכל"_s);

        // Select-all replaces the selection with what is shown.
        library()->setSearchQuery(u"mm"_s);
        frame.click(selectAll);
        QCOMPARE(appBarTitle(), u"נבחר שיר אחד"_s);
        frame.click(selectAll);
        QVERIFY(!library()->selectionMode());
        QCOMPARE(appBarTitle(), u"Tunevault"_s);

        // Close clears the selection and brings the normal bar back.
        library()->setSearchQuery({});
        library()->toggleSelection(idOf(3));
        QTRY_VERIFY(frame.findItem(u"closeSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"closeSelectionButton"_s));
        QVERIFY(!library()->selectionMode());
        QCOMPARE(appBarTitle(), u"Tunevault"_s);
        QTRY_VERIFY(frame.findItem(u"addSongButton"_s)->isVisible());
    }

    void tappingTheLastSelectedLeavesSelectionMode()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}}, {idOf(2), u"Beta"_s, {}, {}}});
        QTRY_VERIFY(cardTitled(u"Alpha"_s));
        longPress(cardTitled(u"Alpha"_s));
        QTRY_VERIFY(library()->selectionMode());
        // A long press toggles in selection mode too.
        longPress(cardTitled(u"Beta"_s));
        QTRY_COMPARE(library()->selectedCount(), 2);
        longPress(cardTitled(u"Beta"_s));
        QTRY_COMPARE(library()->selectedCount(), 1);
        frame.click(cardTitled(u"Alpha"_s));
        QVERIFY(!library()->selectionMode());
        QVERIFY(frame.findItem(u"addSongButton"_s)->isVisible());
        QVERIFY(!frame.findItem(u"selectionBar"_s)->isVisible());
    }

    void tapOpensThePerformanceWithTheShownList()
    {
        seed({{idOf(1), u"Alpha"_s, u"x"_s, {}},
              {idOf(2), u"Beta"_s, u"y"_s, {}},
              {idOf(3), u"Gamma"_s, u"x"_s, {}}});
        library()->setSearchQuery(u"x"_s); // Alpha, Gamma
        QTRY_VERIFY(cardTitled(u"Gamma"_s));
        frame.click(cardTitled(u"Gamma"_s));
        const QVariantMap page = AppRouter::instance()->currentPage();
        QCOMPARE(page.value(u"path"_s).toString(), u"/performance/"_s + idOf(3));
        QCOMPARE(page.value(u"songIds"_s).toStringList(), QStringList({idOf(1), idOf(3)}));
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 1); // within the shown list
        QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), false);
        QCOMPARE(page.value(u"autoStart"_s).toBool(), false);
    }

    void randomPlayWithOneShownSong()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}}, {idOf(2), u"Beta"_s, {}, {}}});
        library()->setSearchQuery(u"bet"_s);
        QCOMPARE(shown()->count(), 1);
        frame.click(frame.findItem(u"randomPlayButton"_s));
        const QVariantMap page = AppRouter::instance()->currentPage();
        QCOMPARE(page.value(u"path"_s).toString(), u"/performance/"_s + idOf(2));
        QCOMPARE(page.value(u"songIds"_s).toStringList(), QStringList({idOf(2)}));
        QCOMPARE(page.value(u"currentIndex"_s).toInt(), 0);
        QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), true);
        QCOMPARE(page.value(u"autoStart"_s).toBool(), true);
    }

    void randomPlayPlaysEveryShownSongOnce()
    {
        QList<SongSeed> songs;
        QStringList ids;
        for (int i = 1; i <= 12; ++i) {
            songs.append({idOf(i), u"Song %1"_s.arg(i), {}, {}});
            ids.append(idOf(i));
        }
        seed(songs);
        library()->randomPlay();
        QStringList played =
            AppRouter::instance()->currentPage().value(u"songIds"_s).toStringList();
        QCOMPARE(AppRouter::instance()->currentPath(), u"/performance/"_s + played.value(0));
        played.sort();
        QCOMPARE(played, ids);
    }

    void aShuffledLibraryPlaysThroughByItself()
    {
        // Short songs that fit the page end on the first tick; with no
        // delays the whole play-through takes a moment.
        QList<SongSeed> songs;
        QStringList ids;
        for (int i = 1; i <= 4; ++i) {
            songs.append({idOf(i), u"Song %1"_s.arg(i), {}, {}});
            ids.append(idOf(i));
        }
        seed(songs);
        Settings &settings = AppState::instance().settings();
        settings.setGlobalScrollDelay(0.0);
        settings.setAutoAdvance(true);
        settings.setAutoAdvanceDelay(0.0);
        const auto restore = qScopeGuard([&settings] {
            settings.resetGlobalScrollDelay();
            settings.setAutoAdvance(false);
            settings.setAutoAdvanceDelay(Settings::kDefaultAutoAdvanceDelay);
        });

        QSignalSpy replaced(AppRouter::instance(), &AppRouter::pageReplaced);
        frame.click(frame.findItem(u"randomPlayButton"_s));
        const QStringList order =
            AppRouter::instance()->currentPage().value(u"songIds"_s).toStringList();
        QCOMPARE(order.size(), 4);
        // Every song of the shuffled order comes up in turn, in place of the
        // one before, scrolling by itself (it starts after its first frame),
        // until the last one ends. Each fits, so one tick finds its end.
        for (int advanced = 1; advanced <= 3; ++advanced) {
            QTRY_VERIFY(stageIsScrolling());
            clock->advance(AutoScroller::kTickMs);
            QTRY_COMPARE(replaced.size(), advanced);
        }
        for (int i = 0; i < 3; ++i) {
            const QVariantMap page = replaced.at(i).at(0).toMap();
            QCOMPARE(page.value(u"path"_s).toString(), u"/performance/"_s + order.at(i + 1));
            QCOMPARE(page.value(u"currentIndex"_s).toInt(), i + 1);
            QCOMPARE(page.value(u"isShuffleMode"_s).toBool(), true);
            QCOMPARE(page.value(u"autoStart"_s).toBool(), true);
        }
        QCOMPARE(AppRouter::instance()->depth(), 2);
        // The last song ends and stays: nothing comes after it.
        QTRY_VERIFY(stageIsScrolling());
        clock->advance(10'000);
        QVERIFY(!stageIsScrolling());
        QCOMPARE(replaced.size(), 3);
        QCOMPARE(AppRouter::instance()->currentPath(), u"/performance/"_s + order.last());
    }

    // Nothing listed: no stage, and a word of why rather than silence.
    void randomPlayWithNothingShownSaysSo()
    {
        seed({});
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);
        frame.click(frame.findItem(u"randomPlayButton"_s));
        QCOMPARE(AppRouter::instance()->depth(), 1);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), u"אין שירים לניגון אקראי"_s);
    }

    // "+" stores the new song at once, so the editor edits a stored song;
    // left untouched, it goes again without a word: the library does not
    // keep it, and no bar offers to bring back what the user never had.
    void newSongOpensTheEditorAndGoesUntouched()
    {
        seed({});
        frame.click(frame.findItem(u"addSongButton"_s));
        const QString path = AppRouter::instance()->currentPath();
        QVERIFY2(path.startsWith(u"/editor/"_s), qPrintable(path));
        const QString id = path.mid(8);
        const auto stored = SongRepository().getById(id);
        QVERIFY(stored);
        QCOMPARE(stored->title, u"שיר חדש"_s);
        QCOMPARE(stored->versions.keys(), QStringList({u"רגיל"_s}));

        QSignalSpy deletions(SongDeletionUndo::instance(), &SongDeletionUndo::deleted);
        AppRouter::instance()->leave();
        QTRY_COMPARE(frame.currentScreen()->objectName(), u"LibraryScreen"_s);
        QTRY_VERIFY(!SongRepository().getById(id));
        QTRY_COMPARE(shownTitles(), QStringList());
        QCOMPARE(deletions.count(), 0);
        QVERIFY(!frame.find(u"messageSnackBar"_s)->property("visible").toBool());
    }

    void importOfAGoodFileAddsSongsAndTags()
    {
        seed({});
        const QString path = writeFile(
            u"good.json"_s,
            u"[{\"id\": \"%1\", \"title\": \"Imported\", \"artist\": \"Band\", \"tags\": [\"חורף\"]},"
            "{\"id\": \"%2\", \"title\": \"Other\", \"tags\": [\"חורף\", \"ערב\"]},"
            "42]"_s.arg(idOf(7), idOf(8))
                .toUtf8());
        frame.click(frame.findItem(u"importButton"_s));
        chooseInFileChooser(path);

        QTRY_VERIFY(noticeDialog()->property("opened").toBool());
        QCOMPARE(noticeDialog()->property("title").toString(), u"ייבוא הושלם"_s);
        QCOMPARE(noticeDialog()->property("message").toString(),
                 u"יובאו 2 שירים.\nדולג שיר אחד (כפול או שגוי)."_s);
        QTRY_COMPARE(shownTitles(), QStringList({u"Imported"_s, u"Other"_s}));
        // The songs' tag names became tags, each once, and show as chips.
        QTRY_COMPARE(library()->tags()->count(), 2);
        QTRY_VERIFY(cardTitled(u"Other"_s));
        QTRY_COMPARE(cardTitled(u"Other"_s)->property("tags").toList().size(), 2);

        frame.click(FrameHarness::findIn(noticeDialog(), u"closeButton"_s));
        QTRY_VERIFY(!noticeDialog()->property("visible").toBool());
    }

    void importOfABrokenFileChangesNothing()
    {
        seed({{idOf(1), u"Kept"_s, {}, {}}});
        const QString path = writeFile(u"broken.json"_s, "[{\"id\": ");
        frame.click(frame.findItem(u"importButton"_s));
        chooseInFileChooser(path);

        QTRY_VERIFY(noticeDialog()->property("opened").toBool());
        QCOMPARE(noticeDialog()->property("title").toString(), u"שגיאת ייבוא"_s);
        const QString message = noticeDialog()->property("message").toString();
        // In Hebrew: the parser's English description stays in the logs.
        QVERIFY2(message.startsWith(u"קובץ JSON לא תקין: הקובץ אינו JSON תקין (שגיאה בבית "_s),
                 qPrintable(message));
        QVERIFY2(!QString(message).remove(u"JSON"_s).contains(QRegularExpression(u"[A-Za-z]"_s)),
                 qPrintable(message));
        QCOMPARE(shownTitles(), QStringList({u"Kept"_s}));
        QCOMPARE(SongRepository().getAll().size(), 1);
    }

    void importOfAnEmptyArrayReportsNothingImported()
    {
        seed({{idOf(1), u"Kept"_s, {}, {}}});
        const QString path = writeFile(u"empty.json"_s, "[]");
        QSignalSpy reloads(&AppState::instance().library(), &SongLibrary::songsReset);
        frame.click(frame.findItem(u"importButton"_s));
        chooseInFileChooser(path);

        QTRY_VERIFY(noticeDialog()->property("opened").toBool());
        QCOMPARE(noticeDialog()->property("title").toString(), u"ייבוא הושלם"_s);
        QCOMPARE(noticeDialog()->property("message").toString(), u"לא יובאו שירים."_s);
        // The songs were reloaded all the same.
        QTRY_VERIFY(!reloads.isEmpty());
        QCOMPARE(shownTitles(), QStringList({u"Kept"_s}));
    }

    // A whole folder and a file beside it in one import, chosen with the
    // mouse as a user does: the folder by its check box, the file by a
    // click. One summary names the file that held no song.
    void importOfAFolderAndAFileTogether()
    {
        seed({});
        QVERIFY(QDir(files.path()).mkpath(u"set/deeper"_s));
        writeFile(u"set/a.cho"_s, "{title: Alpha}\n[Am]la\n");
        writeFile(u"set/deeper/b.txt"_s, "");
        writeFile(u"c.cho"_s, "{title: Gamma}\n[G]so\n");
        frame.click(frame.findItem(u"importButton"_s));
        QObject *chooser = frame.find(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QQuickItem *pathField = FrameHarness::findIn(chooser, u"pathField"_s);
        pathField->setProperty("text", files.path());
        pathField->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);

        // The rows are the list's items, not QObject children of the dialog.
        QQuickItem *entries = FrameHarness::findIn(chooser, u"entryList"_s);
        QQuickItem *folderRow = nullptr;
        QTRY_VERIFY((folderRow = FrameHarness::findIn(entries, u"entry:set"_s)));
        QQuickItem *folderCheck = FrameHarness::findIn(folderRow, u"folderCheck"_s);
        QVERIFY(folderCheck && folderCheck->isVisible());
        frame.click(folderCheck);
        QQuickItem *fileRow = FrameHarness::findIn(entries, u"entry:c.cho"_s);
        QVERIFY(fileRow);
        QVERIFY(!FrameHarness::findIn(fileRow, u"folderCheck"_s)->isVisible());
        frame.click(fileRow);
        QCOMPARE(FrameHarness::findIn(chooser, u"checkedCount"_s)->property("text").toString(),
                 u"נבחרו 2 פריטים"_s);
        frame.click(FrameHarness::findIn(chooser, u"chooserConfirmButton"_s));

        QTRY_VERIFY(noticeDialog()->property("opened").toBool());
        QCOMPARE(noticeDialog()->property("title").toString(), u"ייבוא הושלם"_s);
        QCOMPARE(noticeDialog()->property("message").toString(),
                 u"יובאו 2 שירים מ-2 קבצים.\nקובץ אחד לא יובא:\n"_s + BidiText::isolate(u"b.txt"_s)
                     + u": קובץ שירים לא תקין: לא נמצא בקובץ אף שיר"_s);
        QTRY_COMPARE(shownTitles(), QStringList({u"Alpha"_s, u"Gamma"_s}));
    }

    void cancellingTheImportChangesNothing()
    {
        seed({{idOf(1), u"Kept"_s, {}, {}}});
        frame.click(frame.findItem(u"importButton"_s));
        QObject *chooser = frame.find(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QTRY_VERIFY(!chooser->property("visible").toBool());
        QVERIFY(!noticeDialog()->property("visible").toBool());
        QCOMPARE(SongRepository().getAll().size(), 1);
    }

    // ---- The selection bar -----------------------------------------------

    // One song tagged A, one A and B: the dialog starts with A ticked and B
    // not; closing it changes nothing, "החל" unchanged stores nothing new,
    // and ticking B gives both songs A and B. The songs stay selected.
    void taggingTheSelectionThroughTheDialog()
    {
        seed({{idOf(1), u"One"_s, {}, {idOf(101)}},
              {idOf(2), u"Two"_s, {}, {idOf(101), idOf(102)}},
              {idOf(3), u"Left alone"_s, {}, {idOf(101)}}},
             {Tag(idOf(101), u"A"_s), Tag(idOf(102), u"B"_s), Tag(idOf(103), u"C"_s)});
        library()->setSelectedIds({idOf(2), idOf(1)});
        QObject *dialog = frame.find(u"selectionTagDialog"_s);
        QVERIFY(dialog);

        QTRY_VERIFY(frame.findItem(u"tagSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"tagSelectionButton"_s));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), u"ניהול תגיות"_s);
        QTRY_COMPARE(tagRows(dialog).size(), 3);
        QCOMPARE(tagRows(dialog),
                 (QMap<QString, bool>{{u"A"_s, true}, {u"B"_s, false}, {u"C"_s, false}}));
        QTRY_VERIFY(footerButton(dialog, u"applyTaggingButton"_s)->hasActiveFocus());

        // Ticked, then closed with Esc: nothing changes.
        frame.click(tagRow(dialog, u"C"_s));
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(storedTags(idOf(1)), QStringList{idOf(101)});

        // Opened again: the choices start afresh; B ticked and applied with
        // Enter, which the apply button has.
        frame.click(frame.findItem(u"tagSelectionButton"_s));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTRY_COMPARE(tagRows(dialog).value(u"C"_s), false);
        frame.click(tagRow(dialog, u"B"_s));
        QTRY_VERIFY(tagRows(dialog).value(u"B"_s));
        footerButton(dialog, u"applyTaggingButton"_s)->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_VERIFY(!dialog->property("visible").toBool());

        QCOMPARE(storedTags(idOf(1)), (QStringList{idOf(101), idOf(102)}));
        QCOMPARE(storedTags(idOf(2)), (QStringList{idOf(101), idOf(102)}));
        QCOMPARE(storedTags(idOf(3)), QStringList{idOf(101)});
        QCOMPARE(library()->selectedIds(), (QStringList{idOf(2), idOf(1)}));
        QTRY_COMPARE(cardTitled(u"One"_s)->property("tags").toList().size(), 2);
    }

    void taggingWithNoTagsSaysWhereToMakeThem()
    {
        seed({{idOf(1), u"One"_s, {}, {}}});
        library()->setSelectedIds({idOf(1)});
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);
        QTRY_VERIFY(frame.findItem(u"tagSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"tagSelectionButton"_s));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), u"אין תגיות. צור תגיות בהגדרות."_s);
        QTRY_VERIFY(frame.find(u"messageSnackBar"_s)->property("opened").toBool());
        QVERIFY(!frame.find(u"selectionTagDialog"_s)->property("visible").toBool());
    }

    // "הוסף לרשימה": the playlists' dialog with the selected songs; a song
    // the playlist holds already is not added again but is counted; the
    // songs stay selected.
    void addingTheSelectionToAPlaylist()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}}, {idOf(2), u"Beta"_s, {}, {}}});
        PlaylistRepository().save(
            Playlist(u"set"_s, {.name = u"ערב"_s, .songIds = QStringList{idOf(2)}}));
        AppState::instance().playlists().load();
        library()->setSelectedIds({idOf(1), idOf(2)});
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);

        QTRY_VERIFY(frame.findItem(u"addToPlaylistButton"_s)->isVisible());
        frame.click(frame.findItem(u"addToPlaylistButton"_s));
        QObject *dialog = frame.find(u"addToPlaylistDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The rows live in the dialog's list, outside the window's items.
        QQuickItem *list = dialog->property("contentItem").value<QQuickItem *>();
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = FrameHarness::findIn(list, u"addToPlaylist_set"_s)));
        frame.click(row);
        QTRY_VERIFY(!dialog->property("visible").toBool());

        QCOMPARE(PlaylistRepository().getById(u"set"_s)->songIds, (QStringList{idOf(2), idOf(1)}));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.at(0).at(0).toString(), u"2 שירים נוספו לרשימה"_s);
        QCOMPARE(library()->selectedIds(), (QStringList{idOf(1), idOf(2)}));
    }

    // Three selected songs: the question counts them; "ביטול" keeps them;
    // "מחק" deletes them from the library and every playlist and leaves
    // selection mode.
    void deletingTheSelectionAsksThenLeavesSelectionMode()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}},
              {idOf(2), u"Beta"_s, {}, {}},
              {idOf(3), u"Gamma"_s, {}, {}},
              {idOf(4), u"Delta"_s, {}, {}}});
        PlaylistRepository().save(Playlist(
            u"set"_s, {.name = u"ערב"_s, .songIds = QStringList{idOf(3), idOf(4), idOf(1)}}));
        library()->setSelectedIds({idOf(3), idOf(1), idOf(2)});
        QObject *question = frame.find(u"deleteSelectionDialog"_s);

        QTRY_VERIFY(frame.findItem(u"deleteSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"deleteSelectionButton"_s));
        QTRY_VERIFY(question->property("opened").toBool());
        QCOMPARE(question->property("title").toString(), u"מחיקת שירים"_s);
        QCOMPARE(question->property("message").toString(), u"האם למחוק 3 שירים לצמיתות?"_s);
        QCOMPARE(footerButton(question, u"confirmButton"_s)->property("text").toString(), u"מחק"_s);
        frame.click(footerButton(question, u"cancelButton"_s));
        QTRY_VERIFY(!question->property("visible").toBool());
        QCOMPARE(SongRepository().getAll().size(), 4);
        QCOMPARE(library()->selectedCount(), 3);

        frame.click(frame.findItem(u"deleteSelectionButton"_s));
        QTRY_VERIFY(question->property("opened").toBool());
        frame.click(footerButton(question, u"confirmButton"_s));
        QTRY_VERIFY(!question->property("visible").toBool());

        QCOMPARE(shownTitles(), QStringList{u"Delta"_s});
        QCOMPARE(SongRepository().getAll().size(), 1);
        QCOMPARE(PlaylistRepository().getById(u"set"_s)->songIds, QStringList{idOf(4)});
        QVERIFY(!library()->selectionMode());
        QCOMPARE(appBarTitle(), u"Tunevault"_s);
        QTRY_VERIFY(!frame.findItem(u"selectionBar"_s)->isVisible());
        QVERIFY(frame.findItem(u"addSongButton"_s)->isVisible());
    }

    // The bar after a deletion offers "בטל" while it shows: pressed, the
    // songs are back in the list and in their set-list places; gone by
    // itself, the deletion stays.
    void theSnackBarUndoesADeletionWhileItShows()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}},
              {idOf(2), u"Beta"_s, {}, {}},
              {idOf(3), u"Gamma"_s, {}, {}}});
        PlaylistRepository().save(
            Playlist(u"set"_s, {.name = u"ערב"_s,
                                .songIds = QStringList{idOf(3), idOf(2), idOf(1)},
                                .songNotes = OrderedStringMap{{idOf(1), u"שקט"_s}}}));
        QObject *bar = frame.find(u"messageSnackBar"_s);
        QObject *question = frame.find(u"deleteSelectionDialog"_s);
        QQuickItem *action = FrameHarness::findIn(bar, u"snackBarAction"_s);
        const auto deleteSelection = [&](const QStringList &ids) {
            library()->setSelectedIds(ids);
            QTRY_VERIFY(frame.findItem(u"deleteSelectionButton"_s)->isVisible());
            frame.click(frame.findItem(u"deleteSelectionButton"_s));
            QTRY_VERIFY(question->property("opened").toBool());
            frame.click(footerButton(question, u"confirmButton"_s));
            QTRY_VERIFY(!question->property("visible").toBool());
        };

        deleteSelection({idOf(1), idOf(3)});
        QTRY_VERIFY(bar->property("opened").toBool());
        QCOMPARE(FrameHarness::findIn(bar, u"snackBarText"_s)->property("text").toString(),
                 u"נמחקו 2 שירים"_s);
        QCOMPARE(action->property("text").toString(), u"בטל"_s);
        QTRY_VERIFY(action->isVisible());
        QCOMPARE(shownTitles(), QStringList{u"Beta"_s});
        frame.click(action);

        QTRY_VERIFY(!bar->property("visible").toBool());
        QTRY_COMPARE(shownTitles().size(), 3);
        QCOMPARE(SongRepository().getAll().size(), 3);
        const auto set = PlaylistRepository().getById(u"set"_s);
        QCOMPARE(set->songIds, (QStringList{idOf(3), idOf(2), idOf(1)}));
        QCOMPARE(set->songNotes.value(idOf(1)), u"שקט"_s);

        // The bar goes away unused: nothing left to undo.
        deleteSelection({idOf(2)});
        QTRY_VERIFY(bar->property("opened").toBool());
        QMetaObject::invokeMethod(bar, "close");
        QTRY_VERIFY(!bar->property("visible").toBool());
        QVERIFY(!SongDeletionUndo::instance()->canUndo());
        QVERIFY(!SongRepository().getById(idOf(2)));
    }

    // Selected ids the library has not loaded (an import not yet read back)
    // are left out; the file holds the others in the library's order, with
    // tag names.
    void exportWritesTheLoadedSelectedSongsInLibraryOrder()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {idOf(101)}},
              {idOf(2), u"Beta"_s, {}, {}},
              {idOf(3), u"Gamma"_s, {}, {}}},
             {Tag(idOf(101), u"שקט"_s)});
        library()->setSelectedIds({idOf(3), idOf(9), idOf(1)});
        const QString path = files.filePath(u"selected.json"_s);
        QFile::remove(path);

        QTRY_VERIFY(frame.findItem(u"exportSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"exportSelectionButton"_s));
        QObject *chooser = frame.find(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QQuickItem *name = FrameHarness::findIn(chooser, u"nameField"_s);
        QCOMPARE(name->property("text").toString(), u"tunevault_export.json"_s);
        name->setProperty("text", path);
        name->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_VERIFY(!chooser->property("visible").toBool());

        QFile written(path);
        QTRY_VERIFY(written.exists());
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QJsonArray songs = QJsonDocument::fromJson(written.readAll()).array();
        QCOMPARE(songs.size(), 2);
        QCOMPARE(songs.at(0).toObject().value(u"id"_s).toString(), idOf(1));
        QCOMPARE(songs.at(0).toObject().value(u"tags"_s).toArray().at(0).toString(), u"שקט"_s);
        QCOMPARE(songs.at(1).toObject().value(u"id"_s).toString(), idOf(3));
        // Exporting keeps the selection.
        QCOMPARE(library()->selectedCount(), 3);
        QVERIFY(!noticeDialog()->property("visible").toBool());
    }

    // The save dialog offers ChordPro beside JSON: choosing the kind puts
    // its extension on the name, and the name's extension is what is written.
    void exportWritesChordProWhenThatKindIsChosen()
    {
        seed({{idOf(1), u"Alpha"_s, {}, {}}}, {});
        library()->setSelectedIds({idOf(1)});
        QTRY_VERIFY(frame.findItem(u"exportSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"exportSelectionButton"_s));
        QObject *chooser = frame.find(u"fileChooser"_s);
        QTRY_VERIFY(chooser->property("opened").toBool());
        QQuickItem *kind = FrameHarness::findIn(chooser, u"saveKindBox"_s);
        QVERIFY(kind->isVisible());
        QCOMPARE(kind->property("currentIndex").toInt(), 0);
        QVERIFY(QMetaObject::invokeMethod(kind, "activated", Q_ARG(int, 1)));
        QQuickItem *name = FrameHarness::findIn(chooser, u"nameField"_s);
        QTRY_COMPARE(name->property("text").toString(), u"tunevault_export.cho"_s);

        const QString path = files.filePath(u"selected.cho"_s);
        QFile::remove(path);
        name->setProperty("text", path);
        QCOMPARE(kind->property("currentIndex").toInt(), 1);
        name->forceActiveFocus();
        QTest::keyClick(frame.window(), Qt::Key_Return);
        QTRY_VERIFY(!chooser->property("visible").toBool());
        QFile written(path);
        QTRY_VERIFY(written.exists());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("{title: Alpha}\n\n"));
    }

    // ---- How it looks ----------------------------------------------------

    // Scrolled to the end, the last card (its tag chips and version chips
    // too) ends above the floating "+" button, in a small window and a large
    // one, at the largest text size as well.
    void theLastCardEndsAboveTheAddButton_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("textScale");
        QTest::newRow("1000x700") << QSize(1000, 700) << 1.0;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0;
        QTest::newRow("1000x700, large text") << QSize(1000, 700) << 1.4;
    }

    void theLastCardEndsAboveTheAddButton()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, textScale);
        QList<SongSeed> songs;
        for (int i = 0; i < 30; ++i) {
            songs.append({idOf(i + 1),
                          u"שיר %1"_s.arg(i + 1, 2, 10, QChar(u'0')),
                          u"להקה"_s,
                          {idOf(300), idOf(301)}});
        }
        seed(songs, {Tag(idOf(300), u"שקט"_s), Tag(idOf(301), u"ערב"_s)});
        Settings &settings = AppState::instance().settings();
        const qreal scaleBefore = settings.fontScale();
        const QSize before = frame.window()->size();
        const auto restore = qScopeGuard([&] {
            frame.window()->resize(before);
            settings.setFontScale(scaleBefore);
        });
        frame.window()->resize(size);
        settings.setFontScale(textScale);
        QQuickItem *list = frame.findItem(u"songList"_s);
        QTRY_COMPARE(list->height(), frame.findItem(u"songListArea"_s)->height());

        // As far down as a hand or the wheel takes it.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -5000));
        QTRY_VERIFY(!list->property("moving").toBool());
        QTRY_VERIFY(list->property("atYEnd").toBool());

        QQuickItem *last = nullptr;
        QTRY_VERIFY((last = cardTitled(u"שיר 30"_s)));
        QQuickItem *button = frame.findItem(u"addSongButton"_s);
        const QRectF card = last->mapRectToScene(last->boundingRect());
        const QRectF add = button->mapRectToScene(button->boundingRect());
        QVERIFY2(card.bottom() <= add.top(),
                 qPrintable(
                     u"card ends at %1, button starts at %2"_s.arg(card.bottom()).arg(add.top())));
        // And the card is on screen whole.
        QVERIFY(card.top() >= list->mapToScene({0, 0}).y());
    }

    // Right to left, the strip starts at the right edge: in a narrow window
    // with more tags than fit, the sort box and the first tag are in view
    // at the right and the last tag is the one out of view.
    void theFilterStripStartsAtTheRightEdge()
    {
        QList<Tag> tags;
        for (int i = 0; i < 20; ++i)
            tags.append(Tag(idOf(200 + i), u"תגית %1"_s.arg(i + 1, 2, 10, QChar(u'0'))));
        seed({{idOf(1), u"One"_s, {}, {}}}, tags);
        const QSize before = frame.window()->size();
        const auto restore = qScopeGuard([&] { frame.window()->resize(before); });
        frame.window()->resize(800, 600); // the window's smallest

        QQuickItem *row = frame.findItem(u"filterRow"_s);
        QList<QQuickItem *> chips;
        QTRY_COMPARE((chips = itemsNamed(row, u"tagFilterChip"_s)).size(), 20);
        QTRY_COMPARE(row->width(), 800.0 - 24);
        QTRY_VERIFY(row->property("contentWidth").toReal() > row->width());
        const auto sceneLeft = [](QQuickItem *item) { return item->mapToScene({0, 0}).x(); };
        const auto sceneRight = [](QQuickItem *item) {
            return item->mapToScene({item->width(), 0}).x();
        };
        QQuickItem *sort = frame.findItem(u"sortBox"_s);
        QTRY_COMPARE(sceneRight(sort), sceneRight(row));
        QQuickItem *first = chips.first();
        QCOMPARE(first->property("label").toString(), u"תגית 01"_s);
        QVERIFY(sceneRight(first) < sceneLeft(sort));
        QVERIFY(sceneLeft(first) > sceneLeft(row));
        QVERIFY(sceneRight(chips.last()) < sceneLeft(row));

        // Wide enough for every tag, the strip still starts at the right.
        frame.window()->resize(before);
        QTRY_COMPARE(sceneRight(sort), sceneRight(row));
    }

    // The store's own English description after the Hebrew prefix, sealed
    // in an isolate so its full stop stays at its own end.
    void aFailedLoadShowsTheErrorIsolated()
    {
        seed({{idOf(1), u"One"_s, {}, {}}});
        SongLibrary &songs = AppState::instance().library();
        const auto restore = qScopeGuard([&songs] {
            DatabaseManager::closeAll();
            songs.load();
        });
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"songs"_s); // as a box of another kind
        songs.load();
        QCOMPARE(songs.status(), SongLibrary::Status::Error);

        QQuickItem *line = frame.findItem(u"songListError"_s);
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->property("text").toString(),
                 u"שגיאה: "_s + BidiText::isolate(songs.error()));
        QVERIFY(!songs.error().isEmpty());
    }

    // A dialog's title follows the text scale with everything else, so it
    // is never smaller than its message.
    void dialogTitlesFollowTheTextScale()
    {
        seed({{idOf(1), u"One"_s, {}, {}}});
        ThemeController *theme = ThemeController::instance();
        const double scale = theme->textScale();
        const auto restore = qScopeGuard([theme, scale] { theme->setTextScale(scale); });
        theme->setTextScale(1.4);
        library()->setSelectedIds({idOf(1)});
        QTRY_VERIFY(frame.findItem(u"deleteSelectionButton"_s)->isVisible());
        frame.click(frame.findItem(u"deleteSelectionButton"_s));
        QObject *question = frame.find(u"deleteSelectionDialog"_s);
        QTRY_VERIFY(question->property("opened").toBool());
        QQuickItem *title = FrameHarness::findIn(question, u"dialogTitle"_s);
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), u"מחיקת שירים"_s);
        const QFont titleFont = title->property("font").value<QFont>();
        const QFont bodyFont = question->property("contentItem")
                                   .value<QQuickItem *>()
                                   ->property("font")
                                   .value<QFont>();
        QCOMPARE(titleFont.pixelSize(), 28);
        QVERIFY(titleFont.pixelSize() > bodyFont.pixelSize());
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QTRY_VERIFY(!question->property("visible").toBool());
        QCOMPARE(SongRepository().getAll().size(), 1);
    }
};

QTEST_MAIN(TestLibraryScreen)
#include "tst_library_screen.moc"
