// The song editor in the real frame, offscreen: songs stored in the frame's
// data folder, the screen opened through the router, typed into with key
// events and driven by clicks. Each keystroke is checked in the store right
// after it was sent, without waiting: storing is part of the keystroke.
// Any QML warning fails a test.

#include "FrameHarness.h"
#include "data/records/LogicalKey.h"
#include "data/repositories/SongRepository.h"
#include "editor/ChordMarkHighlighter.h"
#include "editor/EditorKeyboardHandler.h"
#include "editor/RawEditorDocument.h"
#include "editor/SongEditor.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"
#include "state/shortcuts/ShortcutMap.h"
#include "theme/ThemeController.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kEmpty = u"2b000000-0000-4000-8000-000000000001"_s;
const QString kSung = u"2b000000-0000-4000-8000-000000000002"_s;
const QString kMissing = u"2b000000-0000-4000-8000-000000000099"_s;
const QString kOdd = u"2b000000-0000-4000-8000-000000000003"_s;
const QString kInG = u"2b000000-0000-4000-8000-000000000004"_s;
const QString kInC = u"2b000000-0000-4000-8000-000000000005"_s;
const QString kChordX = u"2b000000-0000-4000-8000-0000000000c1"_s;
const QString kChordY = u"2b000000-0000-4000-8000-0000000000c2"_s;

// Counts the key presses that reach an item.
class KeyPressCounter : public QObject
{
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        return false;
    }
};

} // namespace

class TestSongEditorScreen : public QObject
{
    Q_OBJECT

    FrameHarness frame;
    SongRepository songs;

    static AppRouter *router() { return AppRouter::instance(); }

    QString screenName() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->objectName() : QString();
    }
    SongEditor *editor() const
    {
        QQuickItem *screen = frame.currentScreen();
        return screen ? screen->property("editor").value<SongEditor *>() : nullptr;
    }
    QQuickItem *named(const QString &name) const
    {
        return FrameHarness::findIn(frame.currentScreen(), name);
    }
    QQuickItem *field() const { return named(u"rawEditorField"_s); }
    RawEditorDocument *raw() const { return field()->findChild<RawEditorDocument *>(); }
    // Puts the field's caret at a stored offset, as a click there would.
    void placeCaret(int stored)
    {
        QVERIFY(field()->setProperty("cursorPosition", raw()->displayOffset(stored)));
    }
    // Clicks the field where it draws the caret for a stored offset.
    void clickAtOffset(int stored)
    {
        QRectF rect;
        QVERIFY(QMetaObject::invokeMethod(field(), "positionToRectangle",
                                          Q_RETURN_ARG(QRectF, rect),
                                          Q_ARG(int, raw()->displayOffset(stored))));
        frame.clickAt(field()->mapToScene(rect.center()));
    }
    void undo() { frame.tap(Qt::Key_Z, Qt::ControlModifier); }
    void focusField()
    {
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
    }
    // The labels of a menu's items, separators left out, and which are
    // enabled.
    static QStringList menuItems(QObject *menu)
    {
        QStringList items;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                      Q_ARG(int, i));
            const QString text = item ? item->property("text").toString() : QString();
            if (!text.isEmpty())
                items.append(text + (item->isEnabled() ? QString() : u" (off)"_s));
        }
        return items;
    }
    QString previewText() const { return named(u"previewSheet"_s)->property("text").toString(); }
    QString storedText(const QString &id) const
    {
        return songs.getById(id)->versions.value(Song::defaultVersionName());
    }

    void open(const QString &id)
    {
        router()->push(u"/editor/"_s + id);
        QTRY_COMPARE(screenName(), u"SongEditorScreen"_s);
        QTRY_VERIFY(editor() && editor()->songId() == id && editor()->isLoaded());
        frame.waitUntilSettled();
    }

    // Types as a keyboard with a Hebrew layout does: each key press carries
    // its character.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            const int key = c == u'[' ? Qt::Key_BracketLeft
                          : c == u']' ? Qt::Key_BracketRight
                          : c == u' ' ? Qt::Key_Space
                                      : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(frame.window(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(frame.window(), &release);
        }
    }

    // Picks a key in the header's drop-down with the mouse.
    void chooseKey(const QString &key)
    {
        QQuickItem *choice = named(u"keyChoice"_s);
        frame.click(choice);
        auto *popup = choice->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("opened").toBool());
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        const int index = static_cast<int>(SongEditor::keys().indexOf(key));
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 4)); // ListView.Contain
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, index));
        QVERIFY(row);
        frame.click(row);
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    // The colour the field draws its first chord mark in.
    QRgb markColour() const
    {
        auto *textDocument = field()->property("textDocument").value<QQuickTextDocument *>();
        for (QTextBlock block = textDocument->textDocument()->begin(); block.isValid();
             block = block.next()) {
            const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
            if (!ranges.isEmpty())
                return ranges.constFirst().format.foreground().color().rgba();
        }
        return 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        frame.start();
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        songs.save(Song(kEmpty, {.title = u"שיר חדש"_s}));
        songs.save(Song(kSung, {.title = u"ערב"_s,
                                .artist = u"להקה"_s,
                                .versions = OrderedStringMap{{u"רגיל"_s, u"[Am]ערב [F]יורד"_s},
                                                             {u"קל"_s, u"[C]ערב"_s}},
                                .originalKey = u"Am"_s,
                                .versionKeys = OrderedStringMap{{u"קל"_s, u"D"_s}}}));
        // Written behind the library's back, so read again.
        AppState::instance().library().load();
    }

    void cleanup()
    {
        frame.reset();
        SongLibrary &library = AppState::instance().library();
        for (const QString &id : {kChordX, kChordY})
            library.removeCustomChord(id);
        ShortcutMap &shortcuts = AppState::instance().shortcuts();
        const QList<ShortcutDefinition> all = shortcuts.shortcuts();
        for (const ShortcutDefinition &definition : all)
            shortcuts.reset(definition.id);
    }

    // Hebrew and a chord through the keyboard, another chord through the
    // bar: each keystroke is in the store at once and in the preview, and
    // the chord bar leaves the caret in the field.
    void typingIsStoredAtOnceAndThePreviewFollows()
    {
        open(kEmpty);
        QCOMPARE(named(u"editorAppBar"_s)->property("title").toString(), u"שיר חדש"_s);
        // A new song has no key, and so no chords on the bar until one is
        // chosen.
        QVERIFY(!named(u"chordButton_G"_s));
        chooseKey(u"Am"_s);
        QCOMPARE(songs.getById(kEmpty)->versionKeys.value(u"רגיל"_s), u"Am"_s);
        QTRY_VERIFY(named(u"chordButton_G"_s));
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());

        QSignalSpy written(&AppState::instance().library(), &SongLibrary::songChanged);
        type(u"ש"_s);
        QCOMPARE(storedText(kEmpty), u"ש"_s);
        // One write for the keystroke, although the field tells of both
        // its text and its caret.
        QCOMPARE(written.count(), 1);
        QCOMPARE(previewText(), u"ש"_s);
        type(u"לום [Am]עולם"_s);
        QCOMPARE(storedText(kEmpty), u"שלום [Am]עולם"_s);
        QCOMPARE(AppState::instance().library().song(kEmpty)->versions.value(u"רגיל"_s),
                 u"שלום [Am]עולם"_s);
        QCOMPARE(previewText(), u"שלום [Am]עולם"_s);
        QCOMPARE(editor()->cursorPosition(), 13);

        // A caret move stores the song again; Right moves towards the start.
        const int writes = written.count();
        frame.tap(Qt::Key_Right);
        QCOMPARE(editor()->cursorPosition(), 12);
        QCOMPARE(written.count(), writes + 1);
        frame.tap(Qt::Key_Left);
        QCOMPARE(editor()->cursorPosition(), 13);

        frame.click(named(u"chordButton_G"_s));
        QCOMPARE(storedText(kEmpty), u"שלום [Am]עולם[G]"_s);
        QCOMPARE(previewText(), u"שלום [Am]עולם[G]"_s);
        QVERIFY(field()->hasActiveFocus());

        // The bar's nudge to the right moves the mark before the last
        // letter; typing then goes on after the mark.
        frame.click(named(u"nudgeRightButton"_s));
        QCOMPARE(storedText(kEmpty), u"שלום [Am]עול[G]ם"_s);
        type(u"!"_s);
        QCOMPARE(storedText(kEmpty), u"שלום [Am]עול[G]!ם"_s);
        QCOMPARE(previewText(), u"שלום [Am]עול[G]!ם"_s);
    }

    // As a player writes a line: words typed, each chord from the bar
    // before its word. Typing goes on after each inserted mark.
    void typingAfterEachChordFromTheBar()
    {
        open(kEmpty);
        chooseKey(u"Am"_s);
        QTRY_VERIFY(named(u"chordButton_F"_s));
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        type(u"שלום "_s);
        frame.click(named(u"chordButton_Am"_s));
        type(u"עולם "_s);
        frame.click(named(u"chordButton_F"_s));
        type(u"אני [F#m7/C#]הולך"_s);
        QCOMPARE(storedText(kEmpty), u"שלום [Am]עולם [F]אני [F#m7/C#]הולך"_s);
        QCOMPARE(editor()->cursorPosition(), 34);
    }

    // A shortcut's chord, requested as the keyboard handler will, is put in
    // by the bar once the next frame is drawn, at the field's caret.
    void aPendingChordRunsAfterTheNextFrame()
    {
        open(kSung);
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        frame.tap(Qt::Key_End);
        const QString before = storedText(kSung);
        editor()->requestChordAt(1); // Am's second chord
        QTRY_COMPARE(storedText(kSung), before + u"[Bdim]"_s);
        QVERIFY(!editor()->hasPendingActions());
        type(u"x"_s);
        QCOMPARE(storedText(kSung), before + u"[Bdim]x"_s);
    }

    // Stored text no editor would write: unbalanced brackets, a mark
    // across a line break, 100,000 characters on one line, under a version
    // name of 300 characters. It opens, takes typing and a chord, and
    // stores them.
    void oddStoredTextOpensEditsAndSaves()
    {
        QString longLine;
        while (longLine.size() < 100000)
            longLine += u"[Am]שלום עולם ומלואו "_s;
        const QString name = QString(300, u'ג');
        const QString text = u"[Am שלום ]x [C\n[G\n]עוד\n"_s + longLine;
        songs.save(Song(kOdd, {.title = u"מוזר"_s,
                               .versions = OrderedStringMap{{name, text}},
                               .originalKey = u"Am"_s}));
        AppState::instance().library().load();
        open(kOdd);
        QCOMPARE(editor()->currentVersion(), name);
        field()->forceActiveFocus(); // the field is taller than the window
        QTRY_VERIFY(field()->hasActiveFocus());
        QTest::keyClick(frame.window(), Qt::Key_Home, Qt::ControlModifier);
        type(u"א"_s);
        const QString typed = u"א"_s + text;
        QCOMPARE(songs.getById(kOdd)->versions.value(name), typed);
        frame.click(named(u"chordButton_C"_s));
        QCOMPARE(songs.getById(kOdd)->versions.value(name), u"א[C]"_s + text);
    }

    // The half-tone buttons move the text and the key together; the field
    // shows the new text and typing after it keeps the key.
    void transposingFromTheBar()
    {
        open(kSung);
        QCOMPARE(named(u"keyLabel"_s)->property("text").toString(), u"Am"_s);
        frame.click(named(u"transposeUpButton"_s));
        QCOMPARE(storedText(kSung), u"[A#m]ערב [F#]יורד"_s);
        QCOMPARE(named(u"keyLabel"_s)->property("text").toString(), u"A#m"_s);
        QCOMPARE(named(u"keyChoice"_s)->property("displayText").toString(), u"A#m"_s);
        QCOMPARE(previewText(), u"[A#m]ערב [F#]יורד"_s);

        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u"."_s);
        QCOMPARE(storedText(kSung), u"[A#m]ערב [F#]יורד."_s);
        QCOMPARE(songs.getById(kSung)->versionKeys.value(u"רגיל"_s), u"A#m"_s);
    }

    // Another tab puts that version in the field; typing goes there.
    void anotherTabEditsThatVersion()
    {
        open(kSung);
        frame.click(named(u"versionTab_קל"_s));
        QCOMPARE(editor()->currentVersion(), u"קל"_s);
        QCOMPARE(previewText(), u"[C]ערב"_s);
        // The key and its chords are the version's.
        QCOMPARE(named(u"keyLabel"_s)->property("text").toString(), u"D"_s);
        QCOMPARE(named(u"keyChoice"_s)->property("displayText").toString(), u"D"_s);
        QTRY_VERIFY(named(u"chordButton_F#m"_s));
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u" טוב"_s);
        QCOMPARE(songs.getById(kSung)->versions.value(u"קל"_s), u"[C]ערב טוב"_s);
        QCOMPARE(storedText(kSung), u"[Am]ערב [F]יורד"_s);
    }

    // A version added as a copy, renamed by a long press, and deleted after
    // the question: each through its dialog, each stored at once; the tab
    // the user was on stays selected until its version goes.
    void versionsAreAddedRenamedAndDeleted()
    {
        open(kSung);
        frame.click(named(u"versionTab_קל"_s));
        QQuickItem *bin = named(u"deleteVersionButton"_s);
        QVERIFY(bin->isEnabled());

        frame.click(named(u"addVersionButton"_s));
        QObject *add = frame.find(u"addVersionDialog"_s);
        QTRY_VERIFY(add->property("opened").toBool());
        QTRY_VERIFY(FrameHarness::findIn(add, u"versionNameField"_s)->hasActiveFocus());
        type(u" מלא "_s);
        FrameHarness::findIn(add, u"copySourceChoice"_s)->setProperty("currentIndex", 1);
        frame.click(FrameHarness::findIn(add, u"confirmAddVersionButton"_s));
        QTRY_VERIFY(!add->property("visible").toBool());
        const auto versions = [this] { return songs.getById(kSung)->versions; };
        QCOMPARE(versions().keys(), (QStringList{u"רגיל"_s, u"קל"_s, u"מלא"_s}));
        QCOMPARE(versions().value(u"מלא"_s), u"[Am]ערב [F]יורד"_s);
        QTRY_VERIFY(named(u"versionTab_מלא"_s));
        QCOMPARE(editor()->currentVersion(), u"קל"_s);
        QCOMPARE(named(u"versionTabs"_s)->property("currentIndex").toInt(), 1);

        QMetaObject::invokeMethod(named(u"versionTab_מלא"_s), "pressAndHold");
        QObject *rename = frame.find(u"renameVersionDialog"_s);
        QTRY_VERIFY(rename->property("opened").toBool());
        QQuickItem *nameField = FrameHarness::findIn(rename, u"renameVersionField"_s);
        QCOMPARE(nameField->property("text").toString(), u"מלא"_s);
        QTRY_VERIFY(nameField->hasActiveFocus());
        type(u"מלא לגמרי"_s); // the old name is selected, so typing replaces it
        frame.tap(Qt::Key_Return);
        QTRY_VERIFY(!rename->property("visible").toBool());
        QCOMPARE(versions().keys(), (QStringList{u"רגיל"_s, u"קל"_s, u"מלא לגמרי"_s}));
        QTRY_VERIFY(named(u"versionTab_מלא לגמרי"_s));

        // The selected version is the one deleted; the one after it takes
        // its place and its text reaches the field.
        frame.click(bin);
        QObject *question = frame.find(u"deleteVersionDialog"_s);
        QTRY_VERIFY(question->property("opened").toBool());
        QCOMPARE(question->property("message").toString(), u"האם למחוק את הגרסה \"קל\"?"_s);
        frame.click(FrameHarness::findIn(question, u"confirmButton"_s));
        QTRY_VERIFY(!question->property("visible").toBool());
        QCOMPARE(versions().keys(), (QStringList{u"רגיל"_s, u"מלא לגמרי"_s}));
        QCOMPARE(editor()->currentVersion(), u"מלא לגמרי"_s);
        QCOMPARE(previewText(), u"[Am]ערב [F]יורד"_s);
        QCOMPARE(named(u"versionTabs"_s)->property("currentIndex").toInt(), 1);

        frame.click(bin);
        QTRY_VERIFY(question->property("opened").toBool());
        frame.click(FrameHarness::findIn(question, u"cancelButton"_s));
        QTRY_VERIFY(!question->property("visible").toBool());
        QCOMPARE(versions().size(), 2);
    }

    // Adding a version remakes every tab: each must still be drawn inside
    // the tab row afterwards, and a click on each must choose it.
    void everyTabShowsAfterAVersionIsAdded_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("names"); // after the new one was added

        QTest::newRow("the first copy of a new song")
            << kEmpty << QStringList{u"רגיל"_s, u"אקוסטי"_s};
        QTest::newRow("a third version") << kSung << QStringList{u"רגיל"_s, u"קל"_s, u"אקוסטי"_s};
    }

    void everyTabShowsAfterAVersionIsAdded()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, names);
        open(id);
        frame.click(named(u"addVersionButton"_s));
        QObject *add = frame.find(u"addVersionDialog"_s);
        QTRY_VERIFY(add->property("opened").toBool());
        QTRY_VERIFY(FrameHarness::findIn(add, u"versionNameField"_s)->hasActiveFocus());
        type(u"אקוסטי"_s);
        FrameHarness::findIn(add, u"copySourceChoice"_s)->setProperty("currentIndex", 1);
        frame.click(FrameHarness::findIn(add, u"confirmAddVersionButton"_s));
        QTRY_VERIFY(!add->property("visible").toBool());
        QCOMPARE(songs.getById(id)->versions.keys(), names);
        frame.waitUntilSettled();

        QQuickItem *bar = named(u"versionTabs"_s);
        QVERIFY(bar->isVisible());
        const QRectF row = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        for (qsizetype at = 0; at < names.size(); ++at) {
            QQuickItem *tab = named(u"versionTab_"_s + names.at(at));
            QVERIFY2(tab && tab->isVisible(), qPrintable(names.at(at)));
            const QRectF drawn = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            QVERIFY2(drawn.width() > 0 && row.contains(drawn),
                     qPrintable(names.at(at) + u" drawn at "_s + QString::number(drawn.x())
                                + u", row from "_s + QString::number(row.x()) + u" to "_s
                                + QString::number(row.right())));
        }
        for (qsizetype at = names.size() - 1; at >= 0; --at) {
            frame.click(named(u"versionTab_"_s + names.at(at)));
            QTRY_COMPARE(editor()->currentVersion(), names.at(at));
        }
    }

    // Without a key the bar offers the chords the version already uses, and
    // one of them goes in at the caret.
    void aVersionWithoutAKeyOffersItsOwnChords()
    {
        songs.save(
            Song(kOdd, {.title = u"בלי סולם"_s,
                        .versions = OrderedStringMap{{u"רגיל"_s, u"[G]ערב [Verse][D]יורד"_s}}}));
        AppState::instance().library().load();
        open(kOdd);
        QCOMPARE(named(u"keyLabel"_s)->property("text").toString(), u"?"_s);
        for (const QString &chord : {u"G"_s, u"D"_s})
            QVERIFY2(named(u"chordButton_"_s + chord)
                         && named(u"chordButton_"_s + chord)->isVisible(),
                     qPrintable(chord));
        QVERIFY(!named(u"chordButton_Verse"_s));
        focusField();
        placeCaret(0);
        frame.click(named(u"chordButton_D"_s));
        QCOMPARE(songs.getById(kOdd)->versions.value(u"רגיל"_s), u"[D][G]ערב [Verse][D]יורד"_s);
    }

    // A song with no versions (an import can give one) shows no tabs and a
    // disabled bin; its first version becomes the current one.
    void aSongWithoutVersionsGetsItsFirst()
    {
        songs.save(Song(kEmpty, {.title = u"ריק"_s, .versions = OrderedStringMap{}}));
        AppState::instance().library().load();
        open(kEmpty);
        const auto tabsShow = [this] {
            QQuickItem *tabs = named(u"versionTabs"_s);
            return tabs && tabs->isVisible();
        };
        QVERIFY(!tabsShow());
        QVERIFY(!named(u"deleteVersionButton"_s)->isEnabled());
        QVERIFY(named(u"addVersionButton"_s)->isVisible());

        frame.click(named(u"addVersionButton"_s));
        QObject *add = frame.find(u"addVersionDialog"_s);
        QTRY_VERIFY(add->property("opened").toBool());
        QTRY_VERIFY(FrameHarness::findIn(add, u"versionNameField"_s)->hasActiveFocus());
        type(u"רגיל"_s);
        frame.tap(Qt::Key_Return);
        QTRY_VERIFY(!add->property("visible").toBool());
        QTRY_VERIFY(tabsShow());
        QCOMPARE(editor()->currentVersion(), u"רגיל"_s);
        QVERIFY(named(u"chordBar"_s)->isVisible());
    }

    // The title field stores each keystroke; emptied, the bar says "שיר חדש".
    void theTitleFieldAndTheAppBar()
    {
        open(kSung);
        QQuickItem *title = named(u"titleField"_s);
        QCOMPARE(title->property("text").toString(), u"ערב"_s);
        frame.click(title);
        QTRY_VERIFY(title->hasActiveFocus());
        frame.tap(Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            frame.tap(Qt::Key_Backspace);
        QCOMPARE(songs.getById(kSung)->title, u""_s);
        QCOMPARE(named(u"editorAppBar"_s)->property("title").toString(), u"שיר חדש"_s);
        // Backspace in a field edits; it never leaves the screen.
        QCOMPARE(screenName(), u"SongEditorScreen"_s);
        type(u"לילה"_s);
        QCOMPARE(songs.getById(kSung)->title, u"לילה"_s);
        QCOMPARE(named(u"editorAppBar"_s)->property("title").toString(), u"לילה"_s);
    }

    // The new version's name field starts at the right, hint and caret
    // alike, where a Hebrew name is written; a Latin name reads from the
    // left.
    void theVersionNameStartsWhereItIsWritten()
    {
        open(kSung);
        frame.click(named(u"addVersionButton"_s));
        QObject *add = frame.find(u"addVersionDialog"_s);
        QTRY_VERIFY(add->property("opened").toBool());
        QQuickItem *field = FrameHarness::findIn(add, u"versionNameField"_s);
        QQuickItem *hint = nullptr;
        for (QQuickItem *child : field->childItems()) {
            if (child->property("text") == field->property("placeholderText"))
                hint = child;
        }
        QVERIFY(hint);
        const auto side = [](QQuickItem *item) {
            return Qt::Alignment(item->property("effectiveHorizontalAlignment").toInt());
        };
        QCOMPARE(side(hint), Qt::AlignRight);
        QCOMPARE(side(field), Qt::AlignRight);
        // The caret too, not only the text's alignment: it was left at the
        // left edge until the first keystroke.
        QVERIFY2(
            field->property("cursorRectangle").toRectF().x() > field->width() / 2,
            qPrintable(u"caret at %1 of %2"_s.arg(field->property("cursorRectangle").toRectF().x())
                           .arg(field->width())));
        field->setProperty("text", u"Acoustic"_s);
        QCOMPARE(side(field), Qt::AlignLeft);
        field->setProperty("text", u"אקוסטי"_s);
        QCOMPARE(side(field), Qt::AlignRight);
        frame.tap(Qt::Key_Escape);
        QTRY_VERIFY(!add->property("visible").toBool());
    }

    // A tag made in the picker is ticked there and stored with the song on
    // "אישור".
    void aNewTagFromThePicker()
    {
        open(kSung);
        QVERIFY(named(u"noTagsHint"_s)->isVisible());
        frame.click(named(u"tagsSelectorArea"_s));
        QObject *picker = frame.find(u"tagPicker"_s);
        QTRY_VERIFY(picker->property("opened").toBool());
        frame.click(FrameHarness::findIn(picker, u"newTagButton"_s));
        QObject *ask = frame.find(u"newTagDialog"_s);
        QTRY_VERIFY(ask->property("opened").toBool());
        QQuickItem *name = FrameHarness::findIn(ask, u"newTagName"_s);
        QTRY_VERIFY(name->hasActiveFocus());
        type(u" שקט "_s);
        frame.click(FrameHarness::findIn(ask, u"createTagButton"_s));
        QTRY_VERIFY(!ask->property("visible").toBool());
        QCOMPARE(editor()->tagPicker()->pickedTagIds().size(), 1);
        QCOMPARE(songs.getById(kSung)->tags, QStringList()); // not before the confirmation

        frame.click(FrameHarness::findIn(picker, u"confirmTagsButton"_s));
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(songs.getById(kSung)->tags, editor()->tagPicker()->pickedTagIds());
        QCOMPARE(editor()->tags()->entries().constFirst().name, u"שקט"_s);
        QVERIFY(!named(u"noTagsHint"_s)->isVisible());
    }

    // The marks change colour with the theme at once, without a keystroke.
    void theThemeSwitchRecoloursTheMarks()
    {
        open(kSung);
        QCOMPARE(markColour(), ChordMarkHighlighter::kDarkText);
        AppState::instance().settings().setThemeMode(Settings::ThemeMode::Light);
        QCOMPARE(markColour(), ChordMarkHighlighter::kLightText);
    }

    // Deleting, after the question, lands on the library even from a stage
    // view; the song is gone.
    void deletingLandsOnTheLibrary()
    {
        router()->push(u"/performance/"_s + kSung);
        QTRY_COMPARE(screenName(), u"PerformanceScreen"_s);
        frame.waitUntilSettled();
        open(kSung);
        QCOMPARE(router()->depth(), 3);

        frame.click(named(u"deleteSongButton"_s));
        // The stage view underneath has a dialog of that name too.
        QObject *dialog = frame.currentScreen()->findChild<QObject *>(u"deleteSongDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        frame.click(FrameHarness::findIn(dialog, u"confirmButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        QCOMPARE(router()->depth(), 1);
        QVERIFY(!songs.getById(kSung));
        QVERIFY(!AppState::instance().library().song(kSung));
    }

    // From the stage view's pencil to the editor and back: the stage view
    // shows what was typed.
    void editedFromTheStageAndBack()
    {
        router()->push(u"/performance/"_s + kSung);
        QTRY_COMPARE(screenName(), u"PerformanceScreen"_s);
        frame.click(named(u"editSongButton"_s));
        QTRY_COMPARE(screenName(), u"SongEditorScreen"_s);
        QTRY_VERIFY(editor() && editor()->isLoaded());
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u" [G]לילה"_s);
        frame.click(named(u"doneButton"_s));
        QTRY_COMPARE(screenName(), u"PerformanceScreen"_s);
        QCOMPARE(named(u"songSheet"_s)->property("text").toString(), u"[Am]ערב [F]יורד [G]לילה"_s);
    }

    // The library's "+" stores a new song at once; left without a change
    // (by back or by done) it is not kept, while one typed into
    // stays, and so does an old song nobody changed whatever its title.
    void aNewSongNobodyChangedIsNotKept_data()
    {
        QTest::addColumn<QString>("way");   // "back", "done"
        QTest::addColumn<QString>("typed"); // "" for nothing
        QTest::addColumn<bool>("kept");

        QTest::newRow("back, untouched") << u"back"_s << QString() << false;
        QTest::newRow("done, untouched") << u"done"_s << QString() << false;
        QTest::newRow("back after typing") << u"back"_s << u"א"_s << true;
        QTest::newRow("done after typing") << u"done"_s << u"[C]"_s << true;
    }

    void aNewSongNobodyChangedIsNotKept()
    {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        SongLibrary &library = AppState::instance().library();

        frame.click(frame.findItem(u"addSongButton"_s));
        QTRY_COMPARE(screenName(), u"SongEditorScreen"_s);
        QTRY_VERIFY(editor() && editor()->isLoaded());
        frame.waitUntilSettled();
        const QString id = editor()->songId();
        QVERIFY(id != kEmpty && id != kSung);
        QVERIFY(songs.getById(id)); // stored at once
        if (!typed.isEmpty()) {
            focusField();
            type(typed);
        }

        if (way == u"back"_s)
            frame.click(named(u"backButton"_s));
        else
            frame.click(named(u"doneButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        frame.waitUntilSettled();
        QCOMPARE(bool(songs.getById(id)), kept);
        QCOMPARE(bool(library.song(id)), kept);
        if (kept)
            QCOMPARE(songs.getById(id)->versions.value(u"רגיל"_s), typed);
    }

    void anOldUntouchedSongIsKept()
    {
        open(kEmpty); // titled "שיר חדש", never changed
        frame.click(named(u"backButton"_s));
        QTRY_COMPARE(screenName(), u"LibraryScreen"_s);
        frame.waitUntilSettled();
        QVERIFY(songs.getById(kEmpty));
    }

    // The ✓ says what it does: everything is stored already, so it is
    // "done", in its tooltip and in the text a screen reader reads for a
    // button.
    void theDoneButtonSaysWhatItDoes()
    {
        open(kSung);
        QQuickItem *done = named(u"doneButton"_s);
        QCOMPARE(done->property("tooltip").toString(), u"סיום"_s);
        QCOMPARE(done->property("text").toString(), u"סיום"_s);
        QCOMPARE(QQmlProperty(done, u"Accessible.name"_s, qmlContext(done)).read().toString(),
                 u"סיום"_s);
    }

    // An id without a song: only the progress indicator, no app bar.
    void anUnknownIdShowsLoading()
    {
        router()->push(u"/editor/"_s + kMissing);
        QTRY_COMPARE(screenName(), u"SongEditorScreen"_s);
        frame.waitUntilSettled();
        QVERIFY(named(u"editorLoading"_s)->isVisible());
        QVERIFY(!named(u"editorAppBar"_s)->isVisible());
        QVERIFY(!named(u"editorBody"_s)->isVisible());
        QVERIFY(!songs.getById(kMissing));
    }

    // The default Ctrl+3 in key G puts in the bar's third chord at the caret
    // and goes no further; Ctrl+Shift+3 is no shortcut and reaches the field.
    void aChordShortcutInsertsTheBarsChord()
    {
        songs.save(Song(kInG, {.title = u"סול"_s,
                               .versions = OrderedStringMap{{u"רגיל"_s, u"שלום"_s}},
                               .originalKey = u"G"_s}));
        AppState::instance().library().load();
        open(kInG);
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        frame.tap(Qt::Key_End);
        KeyPressCounter reached;
        field()->installEventFilter(&reached);

        frame.tap(Qt::Key_3, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kInG), u"שלום[Bm]"_s);
        QVERIFY(!reached.keys.contains(Qt::Key_3));
        QCOMPARE(editor()->cursorPosition(), 8);
        QVERIFY(field()->hasActiveFocus());

        // As xcb gives it: Shift turns 3 into #.
        QKeyEvent shifted(QEvent::KeyPress, Qt::Key_NumberSign,
                          Qt::ControlModifier | Qt::ShiftModifier, 12, 0x23, 0, u"#"_s);
        QGuiApplication::sendEvent(frame.window(), &shifted);
        QCOMPARE(reached.keys, QList<int>{Qt::Key_NumberSign});
        QVERIFY(!editor()->hasPendingActions());
        QCOMPARE(storedText(kInG), u"שלום[Bm]"_s);
        field()->removeEventFilter(&reached);
    }

    // Holding Ctrl+Arrow Left nudges once: the repeats are not shortcuts.
    void aHeldNudgeMovesTheMarkOnce()
    {
        songs.save(Song(kInG, {.title = u"סול"_s,
                               .versions = OrderedStringMap{{u"רגיל"_s, u"א[C]בג"_s}},
                               .originalKey = u"G"_s}));
        AppState::instance().library().load();
        open(kInG);
        focusField();
        placeCaret(2);
        QCOMPARE(editor()->cursorPosition(), 2);

        frame.press(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(editor()->hasPendingActions());
        QTRY_COMPARE(storedText(kInG), u"אב[C]ג"_s);
        for (int i = 0; i < 3; ++i)
            frame.pressRepeated(Qt::Key_Left, Qt::ControlModifier);
        frame.release(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(!editor()->hasPendingActions());
        QCOMPARE(storedText(kInG), u"אב[C]ג"_s);

        // And Ctrl+Arrow Right back (the repeats went to the field, which
        // moved its caret by words).
        placeCaret(3);
        frame.tap(Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kInG), u"א[C]בג"_s);
    }

    // In a text field of the editor the keys the field needs stay its own;
    // everything else may be a shortcut.
    void textFieldKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fields");

        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << true;
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << true;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << int(Qt::ControlModifier) << false;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << false;
    }
    void textFieldKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fields);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(EditorKeyboardHandler::isTextFieldKey(event), fields);
    }

    // A shortcut without Ctrl works from the title field as from the song
    // text, while the keys a field needs stay the field's.
    void aShortcutWorksFromTheTitleField()
    {
        QVERIFY(!AppState::instance().shortcuts().update(
            {u"nudge_left"_s, u"הזז אקורד שמאלה"_s, LogicalKey::kArrowLeft, false, true}));
        songs.save(Song(kInG, {.title = u"סול"_s,
                               .versions = OrderedStringMap{{u"רגיל"_s, u"א[C]בג"_s}},
                               .originalKey = u"G"_s}));
        AppState::instance().library().load();
        open(kInG);
        focusField();
        placeCaret(2);
        QQuickItem *title = named(u"titleField"_s);
        frame.click(title);
        QTRY_VERIFY(title->hasActiveFocus());

        frame.tap(Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(storedText(kInG), u"אב[C]ג"_s);
        frame.tap(Qt::Key_End);
        type(u"ם"_s);
        QCOMPARE(songs.getById(kInG)->title, u"סולם"_s);
        QCOMPARE(storedText(kInG), u"אב[C]ג"_s);
    }

    // On the Hebrew layout the bracket keys give "]" and "[" the other way
    // round; a chord typed between them on the Latin layout still becomes
    // the mark "[Am]" in the store and on screen.
    void bracketsOfTheHebrewLayoutMakeAMark()
    {
        open(kEmpty);
        focusField();
        type(u"ערב ]Am["_s);
        QCOMPARE(storedText(kEmpty), u"ערב [Am]"_s);
        QCOMPARE(raw()->storedText(), u"ערב [Am]"_s);
        QCOMPARE(raw()->storedCaret(), 8);
        type(u"יורד ]G]"_s);
        QCOMPARE(storedText(kEmpty), u"ערב [Am]יורד [G]"_s);
        QCOMPARE(markColour(), ChordMarkHighlighter::kDarkText);
        // Like any correction made while typing, the first undo takes it
        // back and leaves what the keys gave.
        undo();
        QCOMPARE(storedText(kEmpty), u"ערב [Am]יורד ]G]"_s);
    }

    // Ctrl+Z takes back a step of the song text and Ctrl+Shift+Z or Ctrl+Y
    // makes it again, each stored at once and shown: typing in word-sized
    // steps, a chord from the bar, its nudge and a transposition each a
    // step of its own.
    void undoAndRedoInTheSongText()
    {
        open(kSung);
        const QString base = u"[Am]ערב [F]יורד"_s;
        focusField();
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u" xyz abc"_s);
        QCOMPARE(storedText(kSung), base + u" xyz abc"_s);

        undo();
        QCOMPARE(storedText(kSung), base + u" xyz "_s);
        QCOMPARE(raw()->storedText(), base + u" xyz "_s);
        QCOMPARE(previewText(), base + u" xyz "_s);
        QCOMPARE(editor()->cursorPosition(), int(base.size()) + 5);
        QCOMPARE(raw()->storedCaret(), int(base.size()) + 5);
        undo();
        QCOMPARE(storedText(kSung), base);
        frame.tap(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(storedText(kSung), base + u" xyz "_s);
        frame.tap(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(storedText(kSung), base + u" xyz abc"_s);
        QCOMPARE(raw()->storedText(), base + u" xyz abc"_s);

        // A chord and its nudge (to the right: towards the start of this
        // Hebrew line), taken back one at a time.
        frame.click(named(u"chordButton_G"_s));
        frame.click(named(u"nudgeRightButton"_s));
        QCOMPARE(storedText(kSung), base + u" xyz ab[G]c"_s);
        undo();
        QCOMPARE(storedText(kSung), base + u" xyz abc[G]"_s);
        undo();
        QCOMPARE(storedText(kSung), base + u" xyz abc"_s);
        QVERIFY(field()->hasActiveFocus());
        // Typing goes on where the undo left the caret.
        type(u"!"_s);
        QCOMPARE(storedText(kSung), base + u" xyz abc!"_s);

        // A transposition takes its key back with it.
        frame.click(named(u"transposeUpButton"_s));
        QCOMPARE(songs.getById(kSung)->versionKeys.value(u"רגיל"_s), u"A#m"_s);
        undo();
        QCOMPARE(storedText(kSung), base + u" xyz abc!"_s);
        QVERIFY(!songs.getById(kSung)->versionKeys.contains(u"רגיל"_s));
        QCOMPARE(named(u"keyLabel"_s)->property("text").toString(), u"Am"_s);
    }

    // Each version keeps its own history while the editor is open.
    void eachVersionHasItsOwnHistory()
    {
        open(kSung);
        focusField();
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u" א"_s);
        frame.click(named(u"versionTab_קל"_s));
        focusField();
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u" ב"_s);
        frame.click(named(u"versionTab_רגיל"_s));
        focusField();
        undo();
        QCOMPARE(storedText(kSung), u"[Am]ערב [F]יורד"_s);
        QCOMPARE(songs.getById(kSung)->versions.value(u"קל"_s), u"[C]ערב ב"_s);
        frame.click(named(u"versionTab_קל"_s));
        focusField();
        undo();
        QCOMPARE(songs.getById(kSung)->versions.value(u"קל"_s), u"[C]ערב"_s);
    }

    // The caret the field shows is the one a chord goes to: after opening,
    // a click at the very start, a tab switch and a shortcut's chord.
    void aChordGoesWhereTheCaretIsShown()
    {
        open(kSung);
        QCOMPARE(editor()->cursorPosition(), raw()->storedCaret());
        clickAtOffset(0);
        QTRY_VERIFY(field()->hasActiveFocus());
        QCOMPARE(raw()->storedCaret(), 0);
        frame.click(named(u"chordButton_G"_s));
        QCOMPARE(storedText(kSung), u"[G][Am]ערב [F]יורד"_s);

        frame.click(named(u"versionTab_קל"_s));
        frame.click(named(u"versionTab_רגיל"_s));
        QCOMPARE(editor()->cursorPosition(), raw()->storedCaret());
        const int caret = raw()->storedCaret();
        frame.tap(Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kSung), u"[G][Am]ערב [F]יורד"_s.insert(caret, u"[Am]"_s));
        frame.tap(Qt::Key_2, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kSung), u"[G][Am]ערב [F]יורד"_s.insert(caret, u"[Am][Bdim]"_s));
        QCOMPARE(editor()->cursorPosition(), raw()->storedCaret());
        QCOMPARE(editor()->cursorPosition(), caret + 10);
    }

    // The arrows move the caret the way they point on screen, on Hebrew,
    // English and mixed lines; Shift with an arrow, Home or End selects;
    // Ctrl+A selects everything.
    void arrowsAndSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("selected");

        const int left = Qt::Key_Left;
        const int right = Qt::Key_Right;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("hebrew, left") << u"ערב יורד"_s << 2 << left << 0 << 3 << QString();
        QTest::newRow("hebrew, right") << u"ערב יורד"_s << 2 << right << 0 << 1 << QString();
        QTest::newRow("english, left") << u"Walking down"_s << 3 << left << 0 << 2 << QString();
        QTest::newRow("english, right") << u"Walking down"_s << 3 << right << 0 << 4 << QString();
        QTest::newRow("english under hebrew")
            << u"[Am]ערב\n[C]Walking"_s << 13 << left << 0 << 12 << QString();
        QTest::newRow("english word in a hebrew line")
            << u"ערב Walking יורד"_s << 6 << left << 0 << 5 << QString();
        QTest::newRow("shift+left, english")
            << u"Walking down"_s << 3 << left << shift << 2 << u"l"_s;
        QTest::newRow("shift+left, hebrew") << u"ערב יורד"_s << 2 << left << shift << 3 << u"ב"_s;
        QTest::newRow("shift+home")
            << u"Walking down"_s << 3 << int(Qt::Key_Home) << shift << 0 << u"Wal"_s;
        QTest::newRow("shift+end")
            << u"ערב יורד"_s << 4 << int(Qt::Key_End) << shift << 8 << u"יורד"_s;
        QTest::newRow("ctrl+a") << u"ערב\nWalking"_s << 2 << int(Qt::Key_A)
                                << int(Qt::ControlModifier) << 11 << u"ערב\nWalking"_s;
    }
    void arrowsAndSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        QFETCH(QString, selected);
        songs.save(Song(kInG, {.title = u"סול"_s,
                               .versions = OrderedStringMap{{u"רגיל"_s, text}},
                               .originalKey = u"G"_s}));
        AppState::instance().library().load();
        open(kInG);
        focusField();
        placeCaret(caret);
        frame.tap(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(raw()->storedCaret(), expected);
        QCOMPARE(field()
                     ->property("selectedText")
                     .toString()
                     .remove(QRegularExpression(u"[\u2066-\u2069]"_s)),
                 selected);
        QCOMPARE(storedText(kInG), text);
    }

    // Right click and the menu key open the text's menu in Hebrew; its
    // items do what their keys do.
    void theContextMenu()
    {
        open(kSung);
        const QString base = u"[Am]ערב [F]יורד"_s;
        focusField();
        frame.tap(Qt::Key_End, Qt::ControlModifier);
        type(u" xyz"_s);
        QGuiApplication::clipboard()->setText(u"[G]"_s);
        QObject *menu = frame.find(u"rawEditorMenu"_s);
        QVERIFY(menu);

        QTest::mouseClick(frame.window(), Qt::RightButton, Qt::NoModifier,
                          field()->mapToScene(QPointF(field()->width() / 2, 20)).toPoint());
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menuItems(menu), (QStringList{u"בטל"_s, u"בצע שוב (off)"_s, u"גזור (off)"_s,
                                               u"העתק (off)"_s, u"הדבק"_s, u"בחר הכל"_s}));
        frame.click(FrameHarness::findIn(menu, u"undoMenuItem"_s));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(storedText(kSung), base);
        QTRY_VERIFY(field()->hasActiveFocus());

        frame.tap(Qt::Key_Menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        frame.click(FrameHarness::findIn(menu, u"redoMenuItem"_s));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(storedText(kSung), base + u" xyz"_s);

        frame.tap(Qt::Key_Menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        frame.click(FrameHarness::findIn(menu, u"selectAllMenuItem"_s));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(field()->property("selectionStart").toInt(), 0);
        QCOMPARE(field()->property("selectionEnd").toInt(), field()->property("length").toInt());

        // Cut from the menu takes the stored text, and paste puts it back.
        QMetaObject::invokeMethod(field(), "select", Q_ARG(int, raw()->displayOffset(15)),
                                  Q_ARG(int, raw()->displayOffset(19)));
        frame.tap(Qt::Key_Menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        frame.click(FrameHarness::findIn(menu, u"cutMenuItem"_s));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(QGuiApplication::clipboard()->text(), u" xyz"_s);
        QCOMPARE(storedText(kSung), base);
        frame.tap(Qt::Key_Menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        frame.click(FrameHarness::findIn(menu, u"pasteMenuItem"_s));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(storedText(kSung), base + u" xyz"_s);
    }

    // A sheet of chords over lyrics pasted into the text lands with its
    // chords inline, one step to undo; the snack bar's action puts it in
    // as it was written instead, still one step. Plain text goes in as it
    // is.
    void aPastedSheetLandsInline()
    {
        open(kEmpty);
        focusField();
        const QString sheet = u"Am      F\nWalking down the road\n"_s;
        const QString inlined = u"[Am]Walking [F]down the road\n"_s;
        QGuiApplication::clipboard()->setText(sheet);
        frame.tap(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(storedText(kEmpty), inlined);
        QCOMPARE(raw()->storedText(), inlined);
        QObject *bar = frame.find(u"sheetPasteSnackBar"_s);
        QTRY_VERIFY(bar->property("opened").toBool());
        undo();
        QCOMPARE(storedText(kEmpty), QString());
        frame.tap(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(storedText(kEmpty), inlined);

        frame.tap(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(storedText(kEmpty), inlined + inlined);
        frame.click(FrameHarness::findIn(bar, u"snackBarAction"_s));
        QCOMPARE(storedText(kEmpty), inlined + sheet);
        QTRY_VERIFY(!bar->property("visible").toBool());
        undo();
        QCOMPARE(storedText(kEmpty), inlined);

        QGuiApplication::clipboard()->setText(u"שלום\r\nעולם"_s);
        frame.tap(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(storedText(kEmpty), inlined + u"שלום\nעולם"_s);
    }

    // Custom chords follow the key's seven chords on the bar: Y's shortcut
    // inserts Y; with no key Ctrl+1 is the first custom chord. A Hebrew
    // layout reaches the same shortcut through the same physical key.
    void customChordShortcuts()
    {
        SongLibrary &library = AppState::instance().library();
        library.saveCustomChord(CustomChord(kChordX, u"X"_s, 0));
        library.saveCustomChord(CustomChord(kChordY, u"Y7"_s, 1));
        ShortcutMap &shortcuts = AppState::instance().shortcuts();
        QVERIFY(!shortcuts.update({u"custom_chord_"_s + kChordY, u"אקורד מותאם: Y7"_s,
                                   LogicalKey::forCharacter(U'y'), false, true}));
        QVERIFY(!shortcuts.update({u"custom_chord_"_s + kChordX, u"אקורד מותאם: X"_s,
                                   LogicalKey::forCharacter(U'f'), false, true}));
        songs.save(Song(kInC, {.title = u"דו"_s,
                               .versions = OrderedStringMap{{u"רגיל"_s, QString()}},
                               .originalKey = u"C"_s}));
        library.load();
        open(kInC);
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());

        frame.tap(Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(storedText(kInC), u"[Y7]"_s);
        // Alt and the key of "כ" on a Hebrew layout, as xcb gives it: that
        // is the F key.
        QKeyEvent kaph(QEvent::KeyPress, 0x05DB, Qt::AltModifier, 41, 0xceb, 0, u"כ"_s);
        QGuiApplication::sendEvent(frame.window(), &kaph);
        QTRY_COMPARE(storedText(kInC), u"[Y7][X]"_s);
        // Ctrl+1 is the key's first chord.
        frame.tap(Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kInC), u"[Y7][X][C]"_s);

        open(kEmpty);
        frame.click(field());
        QTRY_VERIFY(field()->hasActiveFocus());
        frame.tap(Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kEmpty), u"[X]"_s);
        frame.tap(Qt::Key_2, Qt::ControlModifier);
        QTRY_COMPARE(storedText(kEmpty), u"[X][Y7]"_s);
        // Past the bar's chords: nothing.
        frame.tap(Qt::Key_3, Qt::ControlModifier);
        QTRY_VERIFY(!editor()->hasPendingActions());
        QCOMPARE(storedText(kEmpty), u"[X][Y7]"_s);
    }
};

QTEST_MAIN(TestSongEditorScreen)
#include "tst_song_editor_screen.moc"
