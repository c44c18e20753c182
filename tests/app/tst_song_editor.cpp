// The song editor's state without a window, over a temporary data folder:
// what the screen is given to draw, each change stored at once through the
// working copy, the field given text only when the version changes or an
// operation rewrote it, the chord bar's edits, the tag picker, deletion, an
// id without a song, and a write the store refuses.

#include "UserMessages.h"
#include "data/database/DatabaseManager.h"
#include "data/records/CustomChord.h"
#include "data/repositories/SongRepository.h"
#include "data/repositories/TagRepository.h"
#include "editor/SongEditor.h"
#include "router/AppRouter.h"
#include "state/AppState.h"
#include "state/editor/EditedSong.h"
#include "state/library/SongLibrary.h"
#include "state/settings/Settings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
const QString kSong = u"5e000000-0000-4000-8000-000000000001"_s;
const QString kMissing = u"5e000000-0000-4000-8000-000000000099"_s;
const QString kRock = u"7a900000-0000-4000-8000-0000000000aa"_s;
const QString kGone = u"7a900000-0000-4000-8000-0000000000cc"_s;
const QString kPlain = u"רגיל"_s;
const QString kEasy = u"קל"_s;
const qint64 kStart = 1'700'000'000'000'000;
} // namespace

class TestSongEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppState> state;
    std::unique_ptr<AppRouter> router;
    SongRepository songs;
    // Every write a second later than the one before, so a write shows in
    // updatedAt.
    qint64 now = kStart;

    void store(Song::Changes fields, const QString &title = u"שיר"_s)
    {
        if (!fields.title)
            fields.title = title;
        songs.save(Song(kSong, fields));
    }

    // The editor as the screen makes it for "/editor/{id}", shown.
    std::unique_ptr<SongEditor> open(const QString &id = kSong)
    {
        router->push(u"/editor/"_s + id);
        auto editor = std::make_unique<SongEditor>(*state, *router);
        editor->setSongId(id);
        editor->setShown(true);
        state->editedSong(id)->setClock([this] {
            now += 1'000'000;
            return Timestamp::fromMicrosecondsSinceEpoch(now);
        });
        return editor;
    }

    Song stored() const { return *songs.getById(kSong); }
    static std::shared_ptr<const Tag> storedTag(const QString &id)
    {
        for (const auto &tag : TagRepository().getAll())
            if (tag->id == id)
                return tag;
        return nullptr;
    }
    static int keyAt(const QString &key)
    {
        return static_cast<int>(SongEditor::keys().indexOf(key));
    }

    // The store refuses every write of a song from now on.
    static void breakTheSongBox()
    {
        DatabaseManager::closeAll();
        DatabaseManager::openBox(u"songs"_s); // held as a box of another kind
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        DatabaseManager::closeAll();
        DatabaseManager::setDataFolderOverride(dir->path());
        TagRepository().save(Tag(kRock, u"רוק"_s, u"#1E88E5"_s));
        store({.artist = u"אמן"_s,
               .tags = QStringList{kGone, kRock},
               .versions = OrderedStringMap{{kPlain, u"[Am]שלום עולם"_s}, {kEasy, u"[C]שלום"_s}},
               .originalKey = u"Am"_s,
               .scrollSpeed = 4,
               .versionKeys = OrderedStringMap{{kEasy, u"C"_s}}});
        state = std::make_unique<AppState>();
        state->library().load();
        router = std::make_unique<AppRouter>(nullptr);
        now = kStart;
    }

    void cleanup()
    {
        router.reset();
        state.reset();
        DatabaseManager::closeAll();
    }

    // What the screen draws once the song is there, and the field's first
    // text.
    void showsTheSongAndFillsTheField()
    {
        const Timestamp storedAt = stored().updatedAt;
        SongEditor editor(*state, *router);
        QSignalSpy replaced(&editor, &SongEditor::textReplaced);
        editor.setSongId(kSong);

        QVERIFY(editor.isLoaded());
        QCOMPARE(editor.appBarTitle(), u"שיר"_s);
        QCOMPARE(editor.artist(), u"אמן"_s);
        QCOMPARE(editor.versionNames(), (QStringList{kPlain, kEasy}));
        QCOMPARE(editor.currentTab(), 0);
        QCOMPARE(editor.currentVersion(), kPlain);
        QCOMPARE(editor.versionText(), u"[Am]שלום עולם"_s);
        QCOMPARE(editor.keyIndex(), keyAt(u"Am"_s));
        QCOMPARE(editor.keyLabel(), u"Am"_s);
        QCOMPARE(editor.leadingChords(),
                 (QStringList{u"Am"_s, u"Bdim"_s, u"C"_s, u"Dm"_s, u"Em"_s, u"F"_s, u"G"_s}));
        QCOMPARE(editor.scrollSpeedPosition(), 4.0);
        QCOMPARE(editor.scrollSpeedLabel(), u"4"_s);
        QCOMPARE(editor.cursorPosition(), -1);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.at(0).at(0).toString(), u"[Am]שלום עולם"_s);
        QCOMPARE(SongEditor::keys().size(), 24);
        // Opening stores nothing.
        QCOMPARE(stored().updatedAt, storedAt);
    }

    // Each keystroke stores the whole text at once and is never handed back
    // to the field; its second telling (text, then caret) writes nothing
    // more; a caret move alone stores again.
    void typingIsStoredAtOnceAndACaretMoveStoresAgain()
    {
        auto editor = open();
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        QSignalSpy written(&state->library(), &SongLibrary::songChanged);

        editor->editText(u"[Am]שלום עולם!"_s, 14);
        QCOMPARE(stored().versions.value(kPlain), u"[Am]שלום עולם!"_s);
        QCOMPARE(stored().versions.value(kEasy), u"[C]שלום"_s);
        QCOMPARE(editor->cursorPosition(), 14);
        QCOMPARE(editor->versionText(), u"[Am]שלום עולם!"_s);
        QCOMPARE(state->library().song(kSong)->versions.value(kPlain), u"[Am]שלום עולם!"_s);
        QCOMPARE(written.count(), 1);

        editor->editText(u"[Am]שלום עולם!"_s, 14);
        QCOMPARE(written.count(), 1);

        const Timestamp before = stored().updatedAt;
        editor->editText(u"[Am]שלום עולם!"_s, 4);
        QCOMPARE(written.count(), 2);
        QCOMPARE(editor->cursorPosition(), 4);
        QVERIFY(stored().updatedAt.microsecondsSinceEpoch() > before.microsecondsSinceEpoch());
        QCOMPARE(replaced.count(), 0);
    }

    // Another holder of the same working copy storing this version's text
    // does not reach the field being typed in.
    void theFieldIsNotOverwrittenFromTheWorkingCopy()
    {
        auto editor = open();
        SongEditor other(*state, *router);
        other.setSongId(kSong);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        other.editText(u"מבחוץ"_s, 2);
        QCOMPARE(editor->versionText(), u"מבחוץ"_s);
        QCOMPARE(replaced.count(), 0);
    }

    // Another tab loads that version into the field; typing there is stored
    // in it, and its caret is reported afresh.
    void switchingTabsLoadsThatVersion()
    {
        auto editor = open();
        editor->editText(u"[Am]שלום עולם"_s, 3);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        QSignalSpy switched(editor.get(), &SongEditor::currentVersionChanged);

        // What QML shows of the version follows the tab.
        std::vector<std::unique_ptr<QSignalSpy>> notified;
        for (const char *name : {"versionText", "keyIndex", "keyLabel", "leadingChords",
                                 "currentVersion", "currentTab"}) {
            const QMetaObject *meta = editor->metaObject();
            notified.push_back(std::make_unique<QSignalSpy>(
                editor.get(), meta->property(meta->indexOfProperty(name)).notifySignal()));
        }

        editor->setCurrentTab(1);
        for (const auto &spy : notified)
            QVERIFY(spy->count() >= 1);
        QCOMPARE(editor->currentVersion(), kEasy);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.at(0).at(0).toString(), u"[C]שלום"_s);
        QCOMPARE(editor->cursorPosition(), -1);
        QCOMPARE(editor->keyLabel(), u"C"_s);

        editor->editText(u"[C]שלום!"_s, 8);
        QCOMPARE(stored().versions.value(kEasy), u"[C]שלום!"_s);
        QCOMPARE(stored().versions.value(kPlain), u"[Am]שלום עולם"_s);
        QCOMPARE(editor->cursorPosition(), 8);

        // Past the last tab is the last tab.
        editor->setCurrentTab(7);
        QCOMPARE(editor->currentTab(), 1);
        QCOMPARE(replaced.count(), 1);
    }

    void insertChord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret"); // -1: none reported
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");

        QTest::newRow("no caret reported: appended")
            << u"שלום"_s << -1 << u"Am"_s << u"שלום[Am]"_s << 8;
        QTest::newRow("at the caret") << u"abcd"_s << 2 << u"G"_s << u"ab[G]cd"_s << 5;
        QTest::newRow("at the start") << u"שלום"_s << 0 << u"F#m7"_s << u"[F#m7]שלום"_s << 6;
        QTest::newRow("into an empty version") << QString() << -1 << u"C"_s << u"[C]"_s << 3;
    }

    // The chord goes in at the reported caret, is stored, and the field is
    // given the text with the caret after the chord.
    void insertChord()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        store({.versions = OrderedStringMap{{kPlain, text}}});
        auto editor = open();
        if (caret >= 0)
            editor->setCursorPosition(caret);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);

        editor->insertChord(name);
        QCOMPARE(stored().versions.value(kPlain), expected);
        QCOMPARE(editor->cursorPosition(), expectedCaret);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.at(0).at(0).toString(), expected);
        QCOMPARE(replaced.at(0).at(1).toInt(), expectedCaret);
    }

    // Inserting works on what the field holds: text typed a moment ago.
    void insertChordWorksOnTheTypedText()
    {
        auto editor = open();
        editor->editText(u"[Am]שלום עולם"_s, 8);
        editor->insertChord(u"G"_s);
        QCOMPARE(stored().versions.value(kPlain), u"[Am]שלום[G] עולם"_s);
    }

    void nudgeChord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected"); // null: nothing changes
        QTest::addColumn<int>("expectedCaret");

        QTest::newRow("+1 past a letter") << u"א[C]בג"_s << 2 << 1 << u"אב[C]ג"_s << 3;
        QTest::newRow("-1 past a letter") << u"אב[C]ג"_s << 3 << -1 << u"א[C]בג"_s << 2;
        QTest::newRow("-1 at the start") << u"[C]אבג"_s << 1 << -1 << QString() << 1;
        QTest::newRow("+1 over a line break") << u"אב[C]\nגד"_s << 5 << 1 << u"אב\n[C]גד"_s << 6;
        QTest::newRow("-1 over a line break") << u"אב\n[C]גד"_s << 3 << -1 << u"אב[C]\nגד"_s << 2;
        QTest::newRow("between adjacent marks: the first moves")
            << u"[C][G]"_s << 3 << 1 << u"[[C]G]"_s << 4;
        QTest::newRow("+1 at the end") << u"אב[C]"_s << 5 << 1 << QString() << 5;
        QTest::newRow("no mark at the caret") << u"אב [C]"_s << 1 << 1 << QString() << 1;
    }

    void nudgeChord()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        store({.versions = OrderedStringMap{{kPlain, text}}});
        auto editor = open();
        editor->editText(text, caret);
        const Timestamp before = stored().updatedAt;
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);

        editor->nudgeChord(direction);
        QCOMPARE(editor->cursorPosition(), expectedCaret);
        if (expected.isNull()) {
            QCOMPARE(replaced.count(), 0);
            QCOMPARE(stored().updatedAt, before);
            QCOMPARE(stored().versions.value(kPlain), text);
            return;
        }
        QCOMPARE(stored().versions.value(kPlain), expected);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.at(0).at(0).toString(), expected);
        QCOMPARE(replaced.at(0).at(1).toInt(), expectedCaret);
    }

    // The bar's nudges move the mark the way their chevrons point: left is
    // towards the end of a Hebrew line and towards the start of an English
    // one.
    void nudgesGoTheWayTheyPointOnScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("leftwards");
        QTest::addColumn<QString>("expected");

        QTest::newRow("hebrew, left") << u"א[C]בג"_s << 2 << true << u"אב[C]ג"_s;
        QTest::newRow("hebrew, right") << u"א[C]בג"_s << 2 << false << u"[C]אבג"_s;
        QTest::newRow("english, left") << u"a[C]bc"_s << 2 << true << u"[C]abc"_s;
        QTest::newRow("english, right") << u"a[C]bc"_s << 2 << false << u"ab[C]c"_s;
        QTest::newRow("english line under a hebrew one")
            << u"א\nWa[C]lk"_s << 5 << true << u"א\nW[C]alk"_s;
    }
    void nudgesGoTheWayTheyPointOnScreen()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, leftwards);
        QFETCH(QString, expected);
        store({.versions = OrderedStringMap{{kPlain, text}}});
        auto editor = open();
        editor->editText(text, caret);
        if (leftwards)
            editor->nudgeChordLeft();
        else
            editor->nudgeChordRight();
        QCOMPARE(stored().versions.value(kPlain), expected);
    }

    // Without a reported caret there is no mark to move.
    void nudgeWithoutACaretDoesNothing()
    {
        auto editor = open();
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        editor->nudgeChord(1);
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(stored().versions.value(kPlain), u"[Am]שלום עולם"_s);
    }

    // What a keyboard shortcut asks for waits and then runs through the
    // bar's own operations: the bar's chord list is the key's chords, then
    // the custom chords; an index beyond it inserts nothing; a custom chord
    // is found by id after the key's chords (at 0 when there is no key).
    void pendingActions_data()
    {
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<QString>("request"); // "nudge:left", "index:n", "custom:id"
        QTest::addColumn<QString>("expected");

        QTest::newRow("a nudge to the left") << u"Am"_s << u"nudge:left"_s << u"[Am]של[G]ום"_s;
        QTest::newRow("a nudge to the right") << u"Am"_s << u"nudge:right"_s << u"[Am][G]שלום"_s;
        QTest::newRow("the first chord of Am") << u"Am"_s << u"index:0"_s << u"[Am]ש[G][Am]לום"_s;
        QTest::newRow("a custom chord by index")
            << u"Am"_s << u"index:7"_s << u"[Am]ש[G][Dsus4]לום"_s;
        QTest::newRow("beyond the bar") << u"Am"_s << u"index:9"_s << u"[Am]ש[G]לום"_s;
        QTest::newRow("a custom chord by id after Am's seven")
            << u"Am"_s << u"custom:c2"_s << u"[Am]ש[G][Am7]לום"_s;
        QTest::newRow("no key: the text's first chord at index 0")
            << QString() << u"index:0"_s << u"[Am]ש[G][Am]לום"_s;
        QTest::newRow("no key: the first custom chord after the text's two")
            << QString() << u"index:2"_s << u"[Am]ש[G][Dsus4]לום"_s;
        QTest::newRow("no key: a custom chord by id")
            << QString() << u"custom:c2"_s << u"[Am]ש[G][Am7]לום"_s;
        QTest::newRow("an unknown custom chord") << u"Am"_s << u"custom:nope"_s << u"[Am]ש[G]לום"_s;
    }

    void pendingActions()
    {
        QFETCH(QString, originalKey);
        QFETCH(QString, request);
        QFETCH(QString, expected);
        state->library().saveCustomChord(CustomChord(u"c1"_s, u"Dsus4"_s, 0));
        state->library().saveCustomChord(CustomChord(u"c2"_s, u"Am7"_s, 1));
        store({.versions = OrderedStringMap{{kPlain, u"[Am]ש[G]לום"_s}},
               .originalKey = originalKey,
               .versionKeys = OrderedStringMap{}});
        auto editor = open();
        editor->editText(u"[Am]ש[G]לום"_s, 8); // just after "[G]"

        const QString kind = request.section(u':', 0, 0);
        const QString value = request.section(u':', 1);
        if (kind == u"nudge"_s && value == u"left"_s)
            editor->requestNudgeLeft();
        else if (kind == u"nudge"_s)
            editor->requestNudgeRight();
        else if (kind == u"index"_s)
            editor->requestChordAt(value.toInt());
        else
            editor->requestCustomChord(value);
        // Nothing happens before the frame.
        QCOMPARE(stored().versions.value(kPlain), u"[Am]ש[G]לום"_s);

        editor->runPendingActions();
        QCOMPARE(stored().versions.value(kPlain), expected);
        QVERIFY(!editor->hasPendingActions());
        // Carried out once.
        editor->runPendingActions();
        QCOMPARE(stored().versions.value(kPlain), expected);
    }

    // Text and key move together in one write, the key given to the version
    // even though it came from the original key; the field's next store of
    // the text keeps the key.
    void transposingStoresTheTextAndTheKeyOfTheVersion()
    {
        auto editor = open();
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        QSignalSpy written(&state->library(), &SongLibrary::songChanged);

        editor->transpose(1);
        QCOMPARE(written.count(), 1);
        QCOMPARE(stored().versions.value(kPlain), u"[A#m]שלום עולם"_s);
        QCOMPARE(stored().versionKeys.value(kPlain), u"A#m"_s);
        QCOMPARE(stored().versionKeys.value(kEasy), u"C"_s);
        QCOMPARE(stored().versions.value(kEasy), u"[C]שלום"_s);
        QCOMPARE(stored().originalKey, u"Am"_s);
        QCOMPARE(editor->keyLabel(), u"A#m"_s);
        QCOMPARE(editor->keyIndex(), keyAt(u"A#m"_s));
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(replaced.at(0).at(0).toString(), u"[A#m]שלום עולם"_s);
        QCOMPARE(replaced.at(0).at(1).toInt(), 14);
        QCOMPARE(editor->cursorPosition(), 14);

        editor->editText(u"[A#m]שלום עולם."_s, 15);
        QCOMPARE(stored().versions.value(kPlain), u"[A#m]שלום עולם."_s);
        QCOMPARE(stored().versionKeys.value(kPlain), u"A#m"_s);
    }

    // Only a spelling the user chose changes what the transpose writes: by
    // key, Am up one is written Bbm; the key keeps the key list's name.
    void transposingSpellsAsTheUserChose()
    {
        state->settings().setChordSpelling(ChordSpelling::Choice::ByKey);
        auto editor = open();
        editor->transpose(1);
        QCOMPARE(stored().versions.value(kPlain), u"[Bbm]שלום עולם"_s);
        QCOMPARE(stored().versionKeys.value(kPlain), u"A#m"_s);
        QCOMPARE(editor->keyLabel(), u"A#m"_s);
    }

    // No key at all: the bar offers the chords the text uses, "?", and a
    // transposition still moves the chords and stores an empty key of the
    // version's own.
    void withoutAKeyTheTextStillTransposes()
    {
        store({.versions = OrderedStringMap{{kPlain, u"[G]לה"_s}}});
        auto editor = open();
        QCOMPARE(editor->leadingChords(), QStringList{u"G"_s});
        QCOMPARE(editor->keyLabel(), u"?"_s);
        QCOMPARE(editor->keyIndex(), -1);
        editor->transpose(-1);
        QCOMPARE(stored().versions.value(kPlain), u"[F#]לה"_s);
        QVERIFY(stored().versionKeys.contains(kPlain));
        QCOMPARE(stored().versionKeys.value(kPlain), QString());
        QCOMPARE(editor->leadingChords(), QStringList{u"F#"_s});
    }

    void theKeyDropDownAndTheChordBar_data()
    {
        QTest::addColumn<QString>("originalKey");
        QTest::addColumn<QString>("versionKey"); // null: no entry
        QTest::addColumn<QString>("shown");      // "": the hint
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("firstChord"); // "": none

        QTest::newRow("the original key") << u"Am"_s << QString() << u"Am"_s << u"Am"_s << u"Am"_s;
        QTest::newRow("an empty entry: hint, chords of the original")
            << u"Am"_s << u""_s << QString() << u"Am"_s << u"Am"_s;
        QTest::newRow("the version's own key") << u"Am"_s << u"D"_s << u"D"_s << u"D"_s << u"D"_s;
        QTest::newRow("a key not offered: hint, no chords")
            << u"Bb"_s << QString() << QString() << u"Bb"_s << QString();
    }

    void theKeyDropDownAndTheChordBar()
    {
        QFETCH(QString, originalKey);
        QFETCH(QString, versionKey);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        QFETCH(QString, firstChord);
        OrderedStringMap versionKeys;
        if (!versionKey.isNull())
            versionKeys.insert(kPlain, versionKey);
        store({.originalKey = originalKey, .versionKeys = versionKeys});
        auto editor = open();
        QCOMPARE(editor->keyIndex(), shown.isEmpty() ? -1 : keyAt(shown));
        QCOMPARE(editor->keyLabel(), label);
        QCOMPARE(editor->leadingChords().value(0), firstChord);
        QCOMPARE(editor->leadingChords().size(), firstChord.isEmpty() ? 0 : 7);
    }

    // A version is added at the end, copied with its source's key or empty
    // without a key entry; the tab stays on the version it was on; a taken
    // name stores nothing.
    void addingAVersion()
    {
        auto editor = open();
        editor->setCurrentTab(1);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);

        editor->addVersion(u" מלא "_s, 1);
        QCOMPARE(stored().versions.keys(), (QStringList{kPlain, kEasy, u"מלא"_s}));
        QCOMPARE(stored().versions.value(u"מלא"_s), u"[C]שלום"_s);
        QCOMPARE(stored().versionKeys, (OrderedStringMap{{kEasy, u"C"_s}, {u"מלא"_s, u"C"_s}}));
        QCOMPARE(editor->currentVersion(), kEasy);
        QCOMPARE(replaced.count(), 0);

        editor->addVersion(u"ריק"_s, -1);
        QCOMPARE(stored().versions.value(u"ריק"_s), QString());
        QVERIFY(!stored().versionKeys.contains(u"ריק"_s));

        // The copy plays in its source's key, on the bar as in the store.
        editor->setCurrentTab(2);
        QCOMPARE(editor->currentVersion(), u"מלא"_s);
        QCOMPARE(editor->keyLabel(), u"C"_s);
        QCOMPARE(editor->leadingChords().value(0), u"C"_s);

        const Timestamp before = stored().updatedAt;
        editor->addVersion(kPlain, -1);
        editor->addVersion(u"  "_s, 0);
        QCOMPARE(stored().updatedAt, before);
        QCOMPARE(stored().versions.size(), 4);
    }

    // Deleting the last tab selects the one before and loads it; deleting
    // another tab selects the version that followed it. The last version
    // left cannot be deleted. A deleted version's key goes with it: a new
    // version of that name has none.
    void deletingAVersionKeepsTheTabPosition()
    {
        store({.versions = OrderedStringMap{{kPlain, u"א"_s}, {kEasy, u"ב"_s}, {u"מלא"_s, u"ג"_s}},
               .versionKeys = OrderedStringMap{{kEasy, u"C"_s}}});
        auto editor = open();
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);

        editor->setCurrentTab(1);
        editor->deleteVersion(1);
        QCOMPARE(stored().versions.keys(), (QStringList{kPlain, u"מלא"_s}));
        QCOMPARE(stored().versionKeys, OrderedStringMap{});
        QCOMPARE(editor->currentTab(), 1);
        QCOMPARE(editor->currentVersion(), u"מלא"_s);
        QCOMPARE(replaced.last().at(0).toString(), u"ג"_s);
        QVERIFY(editor->canDeleteVersion());

        editor->deleteVersion(1);
        QCOMPARE(editor->currentTab(), 0);
        QCOMPARE(editor->currentVersion(), kPlain);
        QCOMPARE(replaced.last().at(0).toString(), u"א"_s);
        QVERIFY(!editor->canDeleteVersion());

        editor->deleteVersion(0);
        QCOMPARE(stored().versions.keys(), QStringList{kPlain});

        editor->addVersion(kEasy, -1);
        QCOMPARE(stored().versionKeys, OrderedStringMap{});
        editor->setCurrentTab(1);
        QCOMPARE(editor->keyLabel(), u"?"_s);
    }

    // A renamed version keeps its place, its text and its key, and the field
    // keeps its caret.
    void renamingTheCurrentVersion()
    {
        auto editor = open();
        editor->chooseKey(keyAt(u"Em"_s));
        editor->editText(u"[Am]שלום עולם"_s, 5);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        QSignalSpy switched(editor.get(), &SongEditor::currentVersionChanged);

        editor->renameVersion(0, u" מקורי "_s);
        QCOMPARE(stored().versions.keys(), (QStringList{u"מקורי"_s, kEasy}));
        QCOMPARE(stored().versions.value(u"מקורי"_s), u"[Am]שלום עולם"_s);
        QCOMPARE(stored().versionKeys, (OrderedStringMap{{kEasy, u"C"_s}, {u"מקורי"_s, u"Em"_s}}));
        QCOMPARE(editor->currentVersion(), u"מקורי"_s);
        QCOMPARE(editor->keyLabel(), u"Em"_s);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(editor->cursorPosition(), 5);

        // Typing goes on into the renamed version.
        editor->editText(u"[Am]שלום עולם!"_s, 14);
        QCOMPARE(stored().versions.keys(), (QStringList{u"מקורי"_s, kEasy}));
        QCOMPARE(stored().versions.value(u"מקורי"_s), u"[Am]שלום עולם!"_s);

        const Timestamp before = stored().updatedAt;
        editor->renameVersion(1, u"מקורי"_s);
        editor->renameVersion(1, kEasy);
        editor->renameVersion(5, u"חדש"_s);
        QCOMPARE(stored().updatedAt, before);
    }

    // An imported song may have no versions: no tab, no field text, and the
    // first version added becomes the current one.
    void aSongWithoutVersionsGetsOne()
    {
        store({.versions = OrderedStringMap{}});
        auto editor = open();
        QVERIFY(!editor->hasCurrentVersion());
        QVERIFY(!editor->canDeleteVersion());
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);

        editor->addVersion(kPlain, -1);
        QVERIFY(editor->hasCurrentVersion());
        QCOMPARE(editor->currentVersion(), kPlain);
        QCOMPARE(replaced.count(), 1);
        editor->editText(u"[G]חדש"_s, 6);
        QCOMPARE(stored().versions, (OrderedStringMap{{kPlain, u"[G]חדש"_s}}));
    }

    // A choice writes only the current version's key entry.
    void choosingAKeySetsOnlyTheCurrentVersion()
    {
        auto editor = open();
        editor->setCurrentTab(1);
        editor->chooseKey(keyAt(u"Em"_s));
        QCOMPARE(stored().versionKeys, (OrderedStringMap{{kEasy, u"Em"_s}}));
        QCOMPARE(stored().originalKey, u"Am"_s);
        QCOMPARE(editor->keyIndex(), keyAt(u"Em"_s));
        editor->chooseKey(24);
        editor->chooseKey(-1);
        QCOMPARE(stored().versionKeys, (OrderedStringMap{{kEasy, u"Em"_s}}));
    }

    void anEmptiedTitleShowsNewSong()
    {
        auto editor = open();
        QSignalSpy changed(editor.get(), &SongEditor::songChanged);
        editor->changeTitle(QString());
        QCOMPARE(stored().title, u""_s);
        QCOMPARE(editor->appBarTitle(), u"שיר חדש"_s);
        QCOMPARE(changed.count(), 1);
        editor->changeArtist(u"להקה"_s);
        QCOMPARE(stored().artist, u"להקה"_s);
        QCOMPARE(stored().title, u""_s);
    }

    // An imported speed beyond the slider sits at its end with its own
    // value rounded; a move stores the slider's whole value.
    void theScrollSpeedSlider()
    {
        store({.scrollSpeed = 12.5});
        auto editor = open();
        QCOMPARE(editor->scrollSpeedPosition(), 10.0);
        QCOMPARE(editor->scrollSpeedLabel(), u"13"_s);
        editor->changeScrollSpeed(6);
        QCOMPARE(stored().scrollSpeed, 6.0);
        QCOMPARE(editor->scrollSpeedLabel(), u"6"_s);
        editor.reset(); // the next opening reads the store afresh
        store({.scrollSpeed = 0.2});
        QCOMPARE(open()->scrollSpeedPosition(), 1.0);
    }

    // An id without a tag shows as itself and survives the picker, in its
    // place; ticked tags go to the end.
    void theTagPickerKeepsAnIdWithoutATag()
    {
        const QString jazz = u"7a900000-0000-4000-8000-0000000000dd"_s;
        state->library().saveTag(Tag(jazz, u"ג'אז"_s));
        auto editor = open();
        const auto &tags = editor->tags()->entries();
        QCOMPARE(tags.size(), 2);
        QCOMPARE(tags.at(0), (TagListModel::Entry{kGone, kGone, QString()}));
        QCOMPARE(tags.at(1).name, u"רוק"_s);
        QCOMPARE(tags.at(1).color, u"#1E88E5"_s);

        TagPicker *picker = editor->tagPicker();
        picker->start();
        QCOMPARE(picker->pickedTagIds(), (QStringList{kGone, kRock}));
        QCOMPARE(picker->tags()->count(), 2);
        picker->setPicked(kRock, false);
        picker->setPicked(jazz, true);
        picker->setPicked(kRock, true);
        picker->setPicked(jazz, true);
        QCOMPARE(stored().tags, (QStringList{kGone, kRock})); // nothing before the confirmation
        picker->confirm();
        QCOMPARE(stored().tags, (QStringList{kGone, jazz, kRock}));
        QCOMPARE(editor->tags()->entries().at(1).name, u"ג'אז"_s);
    }

    void createTag_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("created"); // null: none

        QTest::newRow("new, trimmed") << u"  שקט "_s << u"שקט"_s;
        QTest::newRow("an existing name") << u"רוק"_s << QString();
        QTest::newRow("an existing name, trimmed") << u" רוק\t"_s << QString();
        QTest::newRow("another case is another name") << u"Rock"_s << u"Rock"_s;
        QTest::newRow("empty") << u"   "_s << QString();
    }

    // A new tag is stored at once and ticked in the picker; an existing
    // name does nothing, not even tick the tag of that name.
    void createTag()
    {
        QFETCH(QString, name);
        QFETCH(QString, created);
        state->library().saveTag(Tag(u"7a900000-0000-4000-8000-0000000000ee"_s, u"rock"_s));
        auto editor = open();
        TagPicker *picker = editor->tagPicker();
        picker->start();
        picker->setPicked(kRock, false);
        const qsizetype tagsBefore = state->library().tags().size();

        const QString id = picker->createTag(name);
        if (created.isNull()) {
            QCOMPARE(id, QString());
            QCOMPARE(state->library().tags().size(), tagsBefore);
            QCOMPARE(picker->pickedTagIds(), QStringList{kGone});
            return;
        }
        QVERIFY(!id.isEmpty());
        const auto tag = storedTag(id);
        QVERIFY(tag);
        QCOMPARE(tag->name, created);
        QVERIFY(!tag->color.has_value());
        QCOMPARE(picker->pickedTagIds(), (QStringList{kGone, id}));
        QCOMPARE(picker->tags()->entries().constLast().name, created);
        picker->confirm();
        QCOMPARE(stored().tags, (QStringList{kGone, id}));
    }

    // Deleting lands on the library from wherever the editor was opened,
    // and nothing the page does afterwards stores the song again.
    void deletingLandsOnTheLibrary()
    {
        router->push(u"/playlists"_s);
        router->push(u"/performance/"_s + kSong);
        auto editor = open();
        editor->deleteSong();
        QVERIFY(!songs.getById(kSong));
        QVERIFY(!state->library().song(kSong));
        QCOMPARE(router->depth(), 1);
        QCOMPARE(router->currentPath(), u"/"_s);
        editor->editText(u"עוד"_s, 3);
        editor->changeTitle(u"עוד"_s);
        QVERIFY(!songs.getById(kSong));
    }

    // A screen no longer shown deletes but does not navigate.
    void deletingFromAScreenNotShownStays()
    {
        auto editor = open();
        router->push(u"/settings"_s);
        editor->setShown(false);
        editor->deleteSong();
        QVERIFY(!songs.getById(kSong));
        QCOMPARE(router->currentPath(), u"/settings"_s);
    }

    // An id without a song: loading for good, and nothing is written.
    void anUnknownIdStaysLoadingAndWritesNothing()
    {
        auto editor = open(kMissing);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        QSignalSpy written(&state->library(), &SongLibrary::songChanged);
        QVERIFY(!editor->isLoaded());
        QVERIFY(!editor->hasCurrentVersion());
        QCOMPARE(editor->keyIndex(), -1);
        editor->editText(u"טקסט"_s, 4);
        editor->changeTitle(u"x"_s);
        editor->insertChord(u"C"_s);
        editor->transpose(1);
        editor->chooseKey(0);
        editor->tagPicker()->start();
        editor->tagPicker()->confirm();
        editor->deleteSong();
        QVERIFY(!editor->isLoaded());
        QCOMPARE(written.count(), 0);
        QCOMPARE(replaced.count(), 0);
        QVERIFY(!songs.getById(kMissing));
        QCOMPARE(router->currentPath(), u"/editor/"_s + kMissing);
    }

    // A song box that cannot be read is not "no song": the failure is told
    // and the editor leaves, instead of loading for good.
    void anUnreadableSongIsReportedAndTheEditorLeaves()
    {
        breakTheSongBox();
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);
        auto editor = open(kSong);

        QVERIFY(!editor->isLoaded());
        QCOMPARE(reported.count(), 1);
        const QString message = reported.at(0).at(0).toString();
        QVERIFY2(message.startsWith(u"שגיאה בקריאת השיר: "_s), qPrintable(message));
        QVERIFY2(message.contains(u"songs"_s), qPrintable(message));
        QTRY_COMPARE(router->currentPath(), u"/"_s);
    }

    // A refused write is reported, and the working copy and the field stay
    // as they were.
    void aRefusedWriteIsReportedAndChangesNothing()
    {
        auto editor = open();
        QSignalSpy reported(UserMessages::instance(), &UserMessages::reported);
        QSignalSpy replaced(editor.get(), &SongEditor::textReplaced);
        breakTheSongBox();

        editor->editText(u"[Am]שלום עולם!"_s, 14);
        QCOMPARE(reported.count(), 1);
        QVERIFY(reported.at(0).at(0).toString().startsWith(u"שגיאה בשמירת השיר: "_s));
        QCOMPARE(editor->versionText(), u"[Am]שלום עולם"_s);
        QCOMPARE(state->library().song(kSong)->versions.value(kPlain), u"[Am]שלום עולם"_s);

        editor->insertChord(u"G"_s);
        editor->transpose(1);
        QCOMPARE(reported.count(), 3);
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(editor->keyLabel(), u"Am"_s);

        editor->deleteSong();
        QCOMPARE(reported.count(), 4);
        QVERIFY(reported.at(3).at(0).toString().startsWith(u"שגיאה במחיקת השיר: "_s));
        QCOMPARE(router->currentPath(), u"/editor/"_s + kSong);
    }
};

QTEST_GUILESS_MAIN(TestSongEditor)
#include "tst_song_editor.moc"
