// Every screen as a screen reader and a keyboard meet it, in the real
// frame: each control a user can reach has a name and a role, and Tab
// walks every one of them and comes back round.

#include "FrameHarness.h"
#include "data/records/CustomChord.h"
#include "data/records/Playlist.h"
#include "data/records/Song.h"
#include "data/records/Tag.h"
#include "data/repositories/CustomChordRepository.h"
#include "data/repositories/PlaylistRepository.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "library/LibraryController.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/playlists/PlaylistLibrary.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a user acts on: buttons of every kind (tool, check, radio, tab,
// delegates), text fields, sliders, drop-downs, spin boxes.
bool isControl(const QQuickItem *item)
{
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit") || item->inherits("QQuickSlider")
        || item->inherits("QQuickComboBox") || item->inherits("QQuickSpinBox")
        || item->inherits("QQuickRangeSlider");
}

// Inside a control already counted: a combo box's own field, a spin box's
// editor, the text of a button.
bool insideControl(const QQuickItem *item)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickComboBox") || up->inherits("QQuickSpinBox"))
            return true;
    }
    return false;
}

// Roles a screen reader announces as something to act on.
bool isActionRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

QString describe(const QQuickItem *item)
{
    return u"%1 (%2)"_s.arg(item->objectName().isEmpty() ? u"<unnamed>"_s : item->objectName(),
                            QString::fromLatin1(item->metaObject()->className()));
}

void collectControls(QQuickItem *item, QList<QQuickItem *> &into)
{
    if (!item || !item->isVisible() || item->opacity() == 0.0)
        return;
    if (isControl(item) && !insideControl(item))
        into.append(item);
    for (QQuickItem *child : item->childItems())
        collectControls(child, into);
}

// What a screen reader would miss: a control it cannot see, one without a
// name, one whose role says nothing about acting on it.
QStringList faultsOf(const QList<QQuickItem *> &controls)
{
    QStringList faults;
    for (QQuickItem *control : controls) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        if (!face) {
            faults.append(describe(control) + u": no accessible interface"_s);
            continue;
        }
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            faults.append(describe(control) + u": no name"_s);
        if (!isActionRole(face->role()))
            faults.append(describe(control) + u": role %1"_s.arg(int(face->role())));
    }
    return faults;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    FrameHarness frame;

    static QString kSong() { return u"0000000000000000000000000000000000000001"_s; }
    static QString kSet() { return u"0000000000000000000000000000000000000101"_s; }

    void seed()
    {
        TagRepository().save(Tag(u"t1"_s, u"ערב"_s, u"#ff9800"_s));
        SongRepository().save(
            Song(kSong(), {.title = u"ירושלים של זהב"_s,
                           .artist = u"נעמי שמר"_s,
                           .tags = QStringList{u"t1"_s},
                           .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]אויר [E]הרים"_s},
                                                        {u"אקוסטי"_s, u"[Am]אויר"_s}},
                           .originalKey = u"Am"_s}));
        CustomChordRepository().save(CustomChord(u"c1"_s, u"Am7"_s, 0));
        PlaylistRepository().save(
            Playlist(kSet(), {.name = u"ערב שירה"_s, .songIds = QStringList{kSong()}}));
        AppState::instance().library().load();
        AppState::instance().playlists().load();
    }

    QString screenFor(const QString &row, QString *path)
    {
        const QString song = kSong();
        const QString set = kSet();
        const QHash<QString, std::pair<QString, QString>> routes = {
            {u"library"_s, {u"/"_s, u"LibraryScreen"_s}},
            {u"library, selecting"_s, {u"/"_s, u"LibraryScreen"_s}},
            {u"editor"_s, {u"/editor/"_s + song, u"SongEditorScreen"_s}},
            {u"stage"_s, {u"/performance/"_s + song, u"PerformanceScreen"_s}},
            {u"playlists"_s, {u"/playlists"_s, u"PlaylistListScreen"_s}},
            {u"playlist"_s, {u"/playlists/"_s + set, u"PlaylistDetailScreen"_s}},
            {u"set on stage"_s,
             {u"/playlists/"_s + set + u"/perform"_s, u"SetlistPerformanceScreen"_s}},
            {u"settings"_s, {u"/settings"_s, u"SettingsScreen"_s}},
            {u"shortcuts"_s, {u"/shortcuts"_s, u"ShortcutsSettingsScreen"_s}},
            {u"tags"_s, {u"/tags"_s, u"TagManagementScreen"_s}},
            {u"custom chords"_s, {u"/custom-chords"_s, u"CustomChordsScreen"_s}},
            {u"songbook"_s, {u"/songbook"_s, u"SongbookScreen"_s}},
        };
        *path = routes.value(row).first;
        return routes.value(row).second;
    }

    void open(const QString &row)
    {
        QString path;
        const QString screen = screenFor(row, &path);
        QVERIFY2(!screen.isEmpty(), qPrintable(row));
        if (path != u"/"_s)
            AppRouter::instance()->push(path);
        QTRY_VERIFY(frame.currentScreen() && frame.currentScreen()->objectName() == screen);
        frame.waitUntilSettled();
        if (row == u"library, selecting"_s) {
            LibraryController::instance()->toggleSelection(kSong());
            QTRY_VERIFY(LibraryController::instance()->selectionMode());
        }
        // A stage view's toolbar and side buttons fade while it scrolls;
        // they are what this looks at.
        QTest::qWait(50);
    }

    static void screens()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &row : {u"library"_s, u"library, selecting"_s, u"editor"_s, u"stage"_s,
                                   u"playlists"_s, u"playlist"_s, u"set on stage"_s, u"settings"_s,
                                   u"shortcuts"_s, u"tags"_s, u"custom chords"_s, u"songbook"_s})
            QTest::newRow(qPrintable(row)) << row;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        // As a screen reader does: the controls then publish their roles.
        QAccessible::setActive(true);
        frame.start();
        seed();
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void cleanup()
    {
        if (LibraryController::instance()->selectionMode())
            LibraryController::instance()->clearSelection();
        frame.reset();
    }

    void everyControlHasANameAndARole_data() { screens(); }

    void everyControlHasANameAndARole()
    {
        QFETCH(QString, screen);
        open(screen);
        QList<QQuickItem *> controls;
        collectControls(frame.currentScreen(), controls);
        QVERIFY2(!controls.isEmpty(), qPrintable(screen));
        const QStringList faults = faultsOf(controls);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
    }

    // The dialogs a user meets on the way, opened from their buttons: the
    // same rule inside each.
    void everyDialogControlHasANameAndARole_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("import chooser") << u"library"_s << u"importButton"_s << u"fileChooser"_s;
        QTest::newRow("new playlist")
            << u"playlists"_s << u"newPlaylistButton"_s << u"nameDialog"_s;
        QTest::newRow("add songs") << u"playlist"_s << u"addSongsButton"_s << u"addSongsDialog"_s;
        QTest::newRow("add version")
            << u"editor"_s << u"addVersionButton"_s << u"addVersionDialog"_s;
    }

    void everyDialogControlHasANameAndARole()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        open(screen);
        frame.click(frame.findItem(button));
        QObject *popup = frame.find(dialog);
        QVERIFY2(popup, qPrintable(dialog));
        QTRY_VERIFY(popup->property("opened").toBool());
        // The popup's own item holds its header, content and footer.
        auto *content = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(content && content->parentItem());
        QList<QQuickItem *> controls;
        collectControls(content->parentItem(), controls);
        QVERIFY2(!controls.isEmpty(), qPrintable(dialog));
        const QStringList faults = faultsOf(controls);
        QTest::keyClick(frame.window(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
    }

    // Tab goes round every control that takes the keyboard, each shown with
    // the ring, and comes back to where it began; Shift+Tab goes back. The
    // stage views take no focus by design: their keys work on the page.
    void tabWalksEveryControl_data() { screens(); }

    void tabWalksEveryControl()
    {
        QFETCH(QString, screen);
        if (screen == u"stage"_s || screen == u"set on stage"_s)
            QSKIP("the stage's keys act on the page; no control takes focus there");
        open(screen);
        QList<QQuickItem *> controls;
        collectControls(frame.currentScreen(), controls);
        QList<QQuickItem *> tabbable;
        for (QQuickItem *control : std::as_const(controls)) {
            if (control->activeFocusOnTab() && control->isEnabled())
                tabbable.append(control);
        }
        QVERIFY2(!tabbable.isEmpty(), qPrintable(screen));

        QQuickItem *ring = frame.findItem(u"keyboardFocusRing"_s);
        QVERIFY(ring);
        QList<QQuickItem *> reached;
        QQuickItem *first = nullptr;
        for (int i = 0; i < 4 * tabbable.size() + 8; ++i) {
            frame.tap(Qt::Key_Tab);
            QQuickItem *focused = frame.window()->activeFocusItem();
            QVERIFY2(focused, qPrintable(screen));
            if (focused == first)
                break;
            if (!first)
                first = focused;
            QVERIFY2(focused->isVisible(), qPrintable(describe(focused)));
            if (focused->property("visualFocus").toBool())
                QTRY_VERIFY2(ring->isVisible(), qPrintable(describe(focused)));
            reached.append(focused);
        }
        QCOMPARE(frame.window()->activeFocusItem(), first);
        QStringList missed;
        for (QQuickItem *control : std::as_const(tabbable)) {
            if (!reached.contains(control))
                missed.append(describe(control));
        }
        QVERIFY2(missed.isEmpty(), qPrintable(u"not reached by Tab: "_s + missed.join(u", "_s)));

        // Shift+Tab goes back the same way.
        if (reached.size() > 1) {
            frame.tap(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(frame.window()->activeFocusItem(), reached.last());
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
